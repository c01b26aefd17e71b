// The file bookkeeping of a compilation.
//
// Per main file: the files taken up (processedFiles) and the include queue
// (search name -> name as written), taken in search-name order. For the
// whole compilation: the first name each full name was listed under, the
// files each file includes (for the duplicate-inclusion warning), and,
// through the recycle stock, what earlier main files processed, so that a
// file already processed is recycled into the unit instead of being queued
// again.
//
// A file is queued at most once per main file, which also ends include
// cycles. The main file itself is never in processedFiles. One per
// compilation (Compilation::fileList).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler/fileRoutines.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class Compilation;

class compiledFileList {
 public:
  struct NextFile {
    std::u16string searchName;    // the current source name while it is compiled
    std::u16string originalName;  // as the include directive wrote it
    std::u16string fullName;      // as found on disk, for reading it
  };

  explicit compiledFileList(Compilation& compilation) : c_(compilation) {}
  compiledFileList(const compiledFileList&) = delete;
  compiledFileList& operator=(const compiledFileList&) = delete;

  bool isNotEmpty() const { return !notProcessedFiles_.empty(); }
  // Takes the queue entry with the smallest search name; nullopt when empty.
  std::optional<NextFile> tryGetNextFile();
  // One include directive met by the translation of the current file.
  void addIncludeFile(const syntax::shortCursor& cursor, std::u16string_view fileName, unit::eCompilationUnit& unit);
  void reportAboutFileInclusion_IfNeed(const syntax::shortCursor& cursor, std::u16string_view fileName,
                                       const fileRoutines::inclusionFileExistCheckResult& result, bool isBinary);
  // Start of a main file.
  void refresh();
  // The previous main file is finished: its new declaration scopes go to the
  // recycle stock with the state its declaration step earned.
  void storeRecycleData(unit::eCompilationUnit& unit, bool withoutErrors);
  // The name fullName was first listed under, or fullName itself.
  std::u16string _getOriginalFileNameByFullName(std::u16string_view fullName) const;
  // The name as found on disk for a search name, or the search name itself.
  std::u16string realFileName(std::u16string_view searchName) const;

 private:
  struct IncludedAt {
    std::u16string included;  // lower-cased normalised full name
    syntax::shortCursor cursor;
  };

  bool _checkDuplicatedFileInclusion(const syntax::shortCursor& cursor, std::u16string_view name,
                                     const fileRoutines::inclusionFileExistCheckResult& result, bool isBinary);
  void updateIncludesDB(const syntax::shortCursor& cursor, std::u16string_view fullName);
  void updateOriginAndFullNamesDB(std::u16string_view fullName, std::u16string_view name);
  bool isFileProcessedInLastBuilds(std::u16string_view fullName) const;
  void _getTransitiveIncludes(const std::u16string& file, std::set<std::u16string>& visited,
                              const std::function<void(const std::u16string&)>& produce) const;
  void recycleOrAddToList(const std::u16string& fullName, std::u16string_view originalName,
                          unit::eCompilationUnit& unit);
  void addIncludeFile_internal(std::u16string_view name, const syntax::shortCursor& cursor,
                               const fileRoutines::inclusionFileExistCheckResult& result, unit::eCompilationUnit& unit);

  Compilation& c_;
  // Per main file.
  std::set<std::u16string> processedFiles_;
  std::map<std::u16string, std::u16string> notProcessedFiles_;  // the queue
  // Whole compilation.
  std::map<std::u16string, std::u16string> mapFullFileName2originalName_;
  std::map<std::u16string, std::u16string> searchName2fullName_;
  std::map<std::u16string, std::vector<IncludedAt>> includesMap_;  // newest first
};

}  // namespace zrk::compiler
