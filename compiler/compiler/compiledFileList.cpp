#include "compiler/compiler/compiledFileList.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "compiler/Support/compilerState.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerDriver.h"
#include "compiler/compiler/recycleStock.h"

namespace zrk::compiler::compiledFileList {
namespace {

struct IncludedAt {
  std::u16string included;  // lower-cased normalised full name
  syntax::shortCursor cursor;
};

struct FileList {
  std::set<std::u16string> processedFiles;
  std::map<std::u16string, std::u16string> notProcessedFiles;  // the queue
  // Whole run.
  std::map<std::u16string, std::u16string> mapFullFileName2originalName;
  std::map<std::u16string, std::u16string> searchName2fullName;
  std::map<std::u16string, std::vector<IncludedAt>> includesMap;  // newest first
};

FileList& list() {
  static FileList l;
  return l;
}

std::u16string searchName(std::u16string_view name) { return recycleStock::_fileName2SearchName(name); }

std::u16string sourceFileNameOf(const syntax::shortCursor& cursor) {
  return cursor.file ? cursor.file->fileName() : u"";
}

bool _checkDuplicatedFileInclusion(const syntax::shortCursor& cursor, std::u16string_view name,
                                   const fileRoutines::inclusionFileExistCheckResult& result, bool isBinary) {
  using Kind = fileRoutines::inclusionFileExistCheckResult::Kind;
  if (isBinary || result.kind == Kind::notExist) return false;
  std::u16string includer = searchName(fileRoutines::_normalizeFileName(driver::currentSourceName()));
  std::u16string included = searchName(fileRoutines::_normalizeFileName(result.name));
  auto& entries = list().includesMap[includer];
  auto previous = std::find_if(entries.begin(), entries.end(), [&](const IncludedAt& e) { return e.included == included; });
  if (previous != entries.end()) {
    messageMgr().warning(cursor, message(MessageKind::duplicatedFileInclusion, {std::u16string(name)}));
    messageMgr().seeAlso(previous->cursor);
    return true;
  }
  entries.insert(entries.begin(), IncludedAt{included, cursor});
  return false;
}

void updateIncludesDB(const syntax::shortCursor& cursor, std::u16string_view fullName) {
  recycleStock::setFile2includes(sourceFileNameOf(cursor), fullName, cursor);
}

void updateOriginAndFullNamesDB(std::u16string_view fullName, std::u16string_view name) {
  list().mapFullFileName2originalName.try_emplace(searchName(fullName), name);
  list().searchName2fullName.try_emplace(searchName(fullName), fullName);
}

bool isFileProcessedInLastBuilds(std::u16string_view fullName) {
  return !recycleStock::_file2includes_nd(fullName).empty() || !recycleStock::_file2scopes_nd(fullName).empty();
}

// Depth-first pre-order over file and what it includes, each file once.
void _getTransitiveIncludes(const std::u16string& file, std::set<std::u16string>& visited,
                            const std::function<void(const std::u16string&)>& produce) {
  visited.insert(file);
  produce(file);
  for (const recycleStock::fileCursor& included : recycleStock::_file2includes_nd(file))
    if (!visited.count(included.fileName)) _getTransitiveIncludes(included.fileName, visited, produce);
}

void recycleOrAddToList(const std::u16string& fullName, std::u16string_view originalName, eCompilationUnit& unit) {
  if (!isFileProcessedInLastBuilds(fullName)) {
    list().notProcessedFiles[searchName(fullName)] = originalName;
    return;
  }
  std::set<std::u16string> visited;
  _getTransitiveIncludes(fullName, visited, [&](const std::u16string& file) {
    if (!list().processedFiles.insert(searchName(file)).second) return;
    for (const auto& scope : recycleStock::_file2scopes_nd(file)) unit.refreshRecycledScope(scope);
  });
}

void addIncludeFile_internal(std::u16string_view name, const syntax::shortCursor& cursor,
                             const fileRoutines::inclusionFileExistCheckResult& result, eCompilationUnit& unit) {
  using Kind = fileRoutines::inclusionFileExistCheckResult::Kind;
  if (result.kind == Kind::notExist) return;
  if (result.kind == Kind::alreadyProcessed) {
    updateIncludesDB(cursor, result.name);
    return;
  }
  updateOriginAndFullNamesDB(result.name, name);
  updateIncludesDB(cursor, result.name);
  std::u16string key = searchName(result.name);
  if (list().processedFiles.count(key) || list().notProcessedFiles.count(key)) return;
  recycleOrAddToList(result.name, name, unit);
}

}  // namespace

bool isNotEmpty() { return !list().notProcessedFiles.empty(); }

std::optional<NextFile> tryGetNextFile() {
  auto& queue = list().notProcessedFiles;
  if (queue.empty()) return std::nullopt;
  auto first = queue.begin();
  NextFile next{first->first, first->second, realFileName(first->first)};
  queue.erase(first);
  list().processedFiles.insert(next.searchName);
  return next;
}

void addIncludeFile(const syntax::shortCursor& cursor, std::u16string_view fileName, eCompilationUnit& unit) {
  std::u16string name = fileRoutines::_normalizeFileName(fileName);
  auto result = fileRoutines::_checkExistInclusionFile(name, cursor);
  reportAboutFileInclusion_IfNeed(cursor, name, result, false);
  addIncludeFile_internal(name, cursor, result, unit);
}

void reportAboutFileInclusion_IfNeed(const syntax::shortCursor& cursor, std::u16string_view fileName,
                                     const fileRoutines::inclusionFileExistCheckResult& result, bool isBinary) {
  if (_checkDuplicatedFileInclusion(cursor, fileName, result, isBinary)) return;
  const CompilerOptions& options = compilerState::options();
  // The development environment's listing has no include records yet.
  if (!options.isListingInclude() || options.isHxwlisting()) return;
  if (result.kind == fileRoutines::inclusionFileExistCheckResult::Kind::fullName)
    messageMgr().information(cursor, message(MessageKind::includeInformation, {result.name}));
}

void refresh() {
  list().processedFiles.clear();
  list().notProcessedFiles.clear();
}

void storeRecycleData(eCompilationUnit& unit, bool withoutErrors) {
  list().processedFiles.clear();
  recyclingState state = withoutErrors ? recyclingState::rs_processedOK : recyclingState::rs_processedMayBeWithErrors;
  unit._getScopeDeclarationNew_nd([&](const std::shared_ptr<eScope>& scope) {
    scope->state = state;
    if (scope->isEmbeddedScopeOrPredefinedObjectInterface()) return;
    std::u16string file = sourceFileNameOf(scope->cursor);
    const auto& known = recycleStock::_file2scopes_nd(file);
    if (std::find(known.begin(), known.end(), scope) == known.end()) recycleStock::setFile2scopes(file, scope);
  });
}

std::u16string _getOriginalFileNameByFullName(std::u16string_view fullName) {
  auto it = list().mapFullFileName2originalName.find(searchName(fullName));
  return it == list().mapFullFileName2originalName.end() ? std::u16string(fullName) : it->second;
}

std::u16string realFileName(std::u16string_view name) {
  auto it = list().searchName2fullName.find(searchName(name));
  return it == list().searchName2fullName.end() ? std::u16string(name) : it->second;
}

}  // namespace zrk::compiler::compiledFileList
