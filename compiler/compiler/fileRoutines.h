// The compiler's file-name services: the include look-up with its
// per-main-file caches, file fingerprints, the names of the object and
// browse files, reduced and normalised names, output directories and the
// time stamps of output files. Names are texts in the backslash form and
// compare without case; they become host paths only when a file is opened.
//
// Process-wide state of the compiling thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::fileRoutines {

// The answer of an include look-up.
struct inclusionFileExistCheckResult {
  enum class Kind { notExist, alreadyProcessed, fullName };
  Kind kind = Kind::notExist;
  std::u16string name;  // the full name for alreadyProcessed and fullName
};

// Fixes the start-up directory and creates empty caches (once per run).
void init();
// Empties both caches (once per main file); the start-up directory and
// the directory index stay.
void reset();
const std::u16string& currentDirectory();

// Resolves an include name: alreadyProcessed when this main file has met
// the name, or the same file (fingerprint and short name) under another
// name; fullName when found for the first time; notExist after reporting
// fileNotFound at cursor.
inclusionFileExistCheckResult _checkExistInclusionFile(std::u16string_view name, const syntax::shortCursor& cursor);
// The look-up order: an existing absolute name; without include
// directories the name under the start-up directory; else each candidate
// include directory in turn. Empty when nothing exists.
std::u16string _tryGetExistedFullFileName(std::u16string_view name);
bool existExactFile(std::u16string_view name);
std::u16string _getFullName(std::u16string_view name);
// (creation, last write, size, hashed short name) folded into 64 bits.
// Raises zrk::Exception with "Filename" and "ErrorDescription" when the
// file's properties cannot be read.
uint64_t _getFileFingerprint(std::u16string_view name);
uint64_t fingerprintOf(uint64_t creationTime, uint64_t lastWriteTime, uint64_t size, std::u16string_view name);

std::u16string _getMaybeMangledShortFileName(const CompilerOptions& options, std::u16string_view extension,
                                             std::u16string_view name);
std::u16string _getObjectFileName();
std::u16string _getDebFileName();
// Creates directory (relative to the start-up directory) with its parents.
// Raises "fileRoutines::ensureDirectory" ("!!! ensureDirectory", extra
// values "currentDirectory" and "Path") when that fails.
void ensureDirectory(std::u16string_view directory);
std::u16string _getReducedFileName(std::u16string_view name);
std::u16string _getReducedFileNameEx(std::u16string_view name, std::u16string_view directory);
std::u16string _getFileNameForSymbolAtlas(std::u16string_view name);
std::u16string _normalizeFileName(std::u16string_view name);
// Gives file the compiler's start time as access and write time (Linux
// keeps no settable creation time). A failure only goes to the compiler log.
void setFileTimes2compilerStartTime(std::u16string_view file);

}  // namespace zrk::compiler::fileRoutines

namespace zrk::compiler::driver {
// Records the fingerprint of the (redirected) file under name.
void browse_setFingerprint(std::u16string_view name);
// The recorded fingerprint, 0 when none.
uint64_t _browse_getFileFingerprint(std::u16string_view name);
// The compiler program's own fingerprint / 1000000, low 32 bits; cached.
uint32_t _compactFingerprint();
}  // namespace zrk::compiler::driver
