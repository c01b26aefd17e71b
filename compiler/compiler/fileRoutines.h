// The compiler's file-name services: the include look-up with its
// per-main-file caches, file fingerprints, the names of the object and
// browse files, reduced and normalised names, output directories and the
// time stamps of output files. Names are texts in the backslash form and
// compare without case; they become host paths only when a file is opened.
//
// One per compilation (Compilation::files); it reads the compilation's
// options, main source name and start time, and reports through its
// messages and log.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commonTools/compilerOptions.h"
#include "compiler/compiler/fileRoutinesSupport.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler {

class Compilation;

class fileRoutines {
 public:
  // The answer of an include look-up.
  struct inclusionFileExistCheckResult {
    enum class Kind { notExist, alreadyProcessed, fullName };
    Kind kind = Kind::notExist;
    std::u16string name;  // the full name for alreadyProcessed and fullName
  };

  // currentDirectory: the start-up directory, against which relative names
  // are completed; the caches start empty.
  fileRoutines(Compilation& compilation, std::u16string currentDirectory);
  fileRoutines(const fileRoutines&) = delete;
  fileRoutines& operator=(const fileRoutines&) = delete;

  // The process's current directory in the text form.
  static std::u16string processCurrentDirectory();

  // Empties both caches (once per main file); the start-up directory and
  // the directory index stay.
  void reset();
  const std::u16string& currentDirectory() const { return currentDirectory_; }

  // Resolves an include name: alreadyProcessed when this main file has met
  // the name, or the same file (fingerprint and short name) under another
  // name; fullName when found for the first time; notExist after reporting
  // fileNotFound at cursor.
  inclusionFileExistCheckResult _checkExistInclusionFile(std::u16string_view name, const syntax::shortCursor& cursor);
  // The look-up order: an existing absolute name; without include
  // directories the name under the start-up directory; else each candidate
  // include directory in turn. Empty when nothing exists.
  std::u16string _tryGetExistedFullFileName(std::u16string_view name);
  static bool existExactFile(std::u16string_view name);
  std::u16string _getFullName(std::u16string_view name) const;
  // (creation, last write, size, hashed short name) folded into 64 bits.
  // Raises zrk::Exception with "Filename" and "ErrorDescription" when the
  // file's properties cannot be read.
  static uint64_t _getFileFingerprint(std::u16string_view name);
  static uint64_t fingerprintOf(uint64_t creationTime, uint64_t lastWriteTime, uint64_t size,
                                std::u16string_view name);

  std::u16string _getMaybeMangledShortFileName(const CompilerOptions& options, std::u16string_view extension,
                                               std::u16string_view name);
  std::u16string _getObjectFileName();
  std::u16string _getDebFileName();
  // Creates directory (relative to the start-up directory) with its parents.
  // Raises "fileRoutines::ensureDirectory" ("!!! ensureDirectory", extra
  // values "currentDirectory" and "Path") when that fails.
  void ensureDirectory(std::u16string_view directory) const;
  std::u16string _getReducedFileName(std::u16string_view name) const;
  static std::u16string _getReducedFileNameEx(std::u16string_view name, std::u16string_view directory);
  static std::u16string _getFileNameForSymbolAtlas(std::u16string_view name);
  static std::u16string _normalizeFileName(std::u16string_view name);
  // Gives file the compiler's start time as access and write time (Linux
  // keeps no settable creation time). A failure only goes to the compiler log.
  void setFileTimes2compilerStartTime(std::u16string_view file);

 private:
  // The include directories to try for name, built into the index at the
  // first request of the compilation.
  void forEachCandidateDirectory(std::u16string_view name, const std::function<void(const std::u16string&)>& produce);

  Compilation& c_;
  std::u16string currentDirectory_;
  fileRoutinesSupport::fileNameExpansionCache expansionCache_;
  fileRoutinesSupport::timeStampWithShortName2FullNameCache fingerprintCache_;
  std::optional<fileRoutinesSupport::dirTree> dirprefix_;
};

}  // namespace zrk::compiler
