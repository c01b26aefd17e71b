#include "compiler/compiler/compiledFileList.h"

#include <algorithm>

#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"

namespace zrk::compiler {
namespace {

std::u16string searchName(std::u16string_view name) { return recycleStock::_fileName2SearchName(name); }

std::u16string sourceFileNameOf(const syntax::shortCursor& cursor) {
  return cursor.file ? cursor.file->fileName() : u"";
}

}  // namespace

bool compiledFileList::_checkDuplicatedFileInclusion(const syntax::shortCursor& cursor, std::u16string_view name,
                                                     const fileRoutines::inclusionFileExistCheckResult& result,
                                                     bool isBinary) {
  using Kind = fileRoutines::inclusionFileExistCheckResult::Kind;
  if (isBinary || result.kind == Kind::notExist) return false;
  std::u16string includer = searchName(fileRoutines::_normalizeFileName(c_.driver.currentSourceName));
  std::u16string included = searchName(fileRoutines::_normalizeFileName(result.name));
  auto& entries = includesMap_[includer];
  auto previous =
      std::find_if(entries.begin(), entries.end(), [&](const IncludedAt& e) { return e.included == included; });
  if (previous != entries.end()) {
    c_.messages.warning(cursor, message(MessageKind::duplicatedFileInclusion, {std::u16string(name)}));
    c_.messages.seeAlso(previous->cursor);
    return true;
  }
  entries.insert(entries.begin(), IncludedAt{included, cursor});
  return false;
}

void compiledFileList::updateIncludesDB(const syntax::shortCursor& cursor, std::u16string_view fullName) {
  c_.recycling.setFile2includes(sourceFileNameOf(cursor), fullName, cursor);
}

void compiledFileList::updateOriginAndFullNamesDB(std::u16string_view fullName, std::u16string_view name) {
  mapFullFileName2originalName_.try_emplace(searchName(fullName), name);
  searchName2fullName_.try_emplace(searchName(fullName), fullName);
}

bool compiledFileList::isFileProcessedInLastBuilds(std::u16string_view fullName) const {
  return !c_.recycling._file2includes_nd(fullName).empty() || !c_.recycling._file2scopes_nd(fullName).empty();
}

// Depth-first pre-order over file and what it includes, each file once.
void compiledFileList::_getTransitiveIncludes(const std::u16string& file, std::set<std::u16string>& visited,
                                              const std::function<void(const std::u16string&)>& produce) const {
  visited.insert(file);
  produce(file);
  for (const recycleStock::fileCursor& included : c_.recycling._file2includes_nd(file))
    if (!visited.count(included.fileName)) _getTransitiveIncludes(included.fileName, visited, produce);
}

void compiledFileList::recycleOrAddToList(const std::u16string& fullName, std::u16string_view originalName,
                                          unit::eCompilationUnit& unit) {
  if (!isFileProcessedInLastBuilds(fullName)) {
    notProcessedFiles_[searchName(fullName)] = originalName;
    return;
  }
  std::set<std::u16string> visited;
  _getTransitiveIncludes(fullName, visited, [&](const std::u16string& file) {
    if (!processedFiles_.insert(searchName(file)).second) return;
    for (eScopeSupport* scope : c_.recycling._file2scopes_nd(file)) unit.refreshRecycledScope(*scope);
  });
}

void compiledFileList::addIncludeFile_internal(std::u16string_view name, const syntax::shortCursor& cursor,
                                               const fileRoutines::inclusionFileExistCheckResult& result,
                                               unit::eCompilationUnit& unit) {
  using Kind = fileRoutines::inclusionFileExistCheckResult::Kind;
  if (result.kind == Kind::notExist) return;
  if (result.kind == Kind::alreadyProcessed) {
    updateIncludesDB(cursor, result.name);
    return;
  }
  updateOriginAndFullNamesDB(result.name, name);
  updateIncludesDB(cursor, result.name);
  std::u16string key = searchName(result.name);
  if (processedFiles_.count(key) || notProcessedFiles_.count(key)) return;
  recycleOrAddToList(result.name, name, unit);
}

std::optional<compiledFileList::NextFile> compiledFileList::tryGetNextFile() {
  if (notProcessedFiles_.empty()) return std::nullopt;
  auto first = notProcessedFiles_.begin();
  NextFile next{first->first, first->second, realFileName(first->first)};
  notProcessedFiles_.erase(first);
  processedFiles_.insert(next.searchName);
  return next;
}

void compiledFileList::addIncludeFile(const syntax::shortCursor& cursor, std::u16string_view fileName,
                                      unit::eCompilationUnit& unit) {
  std::u16string name = fileRoutines::_normalizeFileName(fileName);
  auto result = c_.files._checkExistInclusionFile(name, cursor);
  reportAboutFileInclusion_IfNeed(cursor, name, result, false);
  addIncludeFile_internal(name, cursor, result, unit);
}

void compiledFileList::reportAboutFileInclusion_IfNeed(const syntax::shortCursor& cursor, std::u16string_view fileName,
                                                       const fileRoutines::inclusionFileExistCheckResult& result,
                                                       bool isBinary) {
  if (_checkDuplicatedFileInclusion(cursor, fileName, result, isBinary)) return;
  CompilerOptions& options = c_.state.options();
  if (!options.isListingInclude()) return;
  if (options.isHxwlisting()) {
    bool found = result.kind != fileRoutines::inclusionFileExistCheckResult::Kind::notExist;
    options.hxwListing_setInclude(cursor, found ? std::u16string_view(result.name) : fileName, isBinary);
    return;
  }
  if (result.kind == fileRoutines::inclusionFileExistCheckResult::Kind::fullName)
    c_.messages.information(cursor, message(MessageKind::includeInformation, {result.name}));
}

void compiledFileList::refresh() {
  processedFiles_.clear();
  notProcessedFiles_.clear();
}

void compiledFileList::storeRecycleData(unit::eCompilationUnit& unit, bool withoutErrors) {
  processedFiles_.clear();
  recyclingState state = withoutErrors ? recyclingState::rs_processedOK : recyclingState::rs_processedMayBeWithErrors;
  for (eScopeSupport* scope : unit._getScopeDeclarationNew_nd()) {
    scope->recyclingState(state);
    if (embeddedScopesBuilder::isEmbeddedScopeOrPredefinedObjectInterface(*scope)) continue;
    std::u16string file = sourceFileNameOf(scope->getCursor().where);
    const auto& known = c_.recycling._file2scopes_nd(file);
    if (std::find(known.begin(), known.end(), scope) == known.end()) c_.recycling.setFile2scopes(file, *scope);
  }
}

std::u16string compiledFileList::_getOriginalFileNameByFullName(std::u16string_view fullName) const {
  auto it = mapFullFileName2originalName_.find(searchName(fullName));
  return it == mapFullFileName2originalName_.end() ? std::u16string(fullName) : it->second;
}

std::u16string compiledFileList::realFileName(std::u16string_view name) const {
  auto it = searchName2fullName_.find(searchName(name));
  return it == searchName2fullName_.end() ? std::u16string(name) : it->second;
}

}  // namespace zrk::compiler
