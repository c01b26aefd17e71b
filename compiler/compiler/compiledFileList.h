// The file bookkeeping of a compiler run.
//
// Per main file: the files taken up (processedFiles) and the include queue
// (search name -> name as written), taken in search-name order. For the
// whole run: the first name each full name was listed under, the files each
// file includes (for the duplicate-inclusion warning), and, through the
// recycle stock, what earlier main files processed, so that a file already
// processed is recycled into the unit instead of being queued again.
//
// A file is queued at most once per main file, which also ends include
// cycles. The main file itself is never in processedFiles.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "compiler/compiler/fileRoutines.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::compiledFileList {

struct NextFile {
  std::u16string searchName;    // the current source name while it is compiled
  std::u16string originalName;  // as the include directive wrote it
  std::u16string fullName;      // as found on disk, for reading it
};

bool isNotEmpty();
// Takes the queue entry with the smallest search name; nullopt when empty.
std::optional<NextFile> tryGetNextFile();
// One include directive met by the translation of the current file.
void addIncludeFile(const syntax::shortCursor& cursor, std::u16string_view fileName, eCompilationUnit& unit);
void reportAboutFileInclusion_IfNeed(const syntax::shortCursor& cursor, std::u16string_view fileName,
                                     const fileRoutines::inclusionFileExistCheckResult& result, bool isBinary);
// Start of a main file.
void refresh();
// The previous main file is finished: its new declaration scopes go to the
// recycle stock with the state its declaration step earned.
void storeRecycleData(eCompilationUnit& unit, bool withoutErrors);
// The name fullName was first listed under, or fullName itself.
std::u16string _getOriginalFileNameByFullName(std::u16string_view fullName);
// The name as found on disk for a search name, or the search name itself.
std::u16string realFileName(std::u16string_view searchName);

}  // namespace zrk::compiler::compiledFileList
