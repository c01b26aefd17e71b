// A document's file on disk: reading its bytes, and replacing them safely.
//
// A save never writes into the file in place: the new bytes go to a
// temporary file beside it ("<name>.tmp"), which is then renamed over it, so
// the file holds either its old bytes or all of the new ones. A failure is
// reported to the caller as a file error. And a file that exists but could
// not be read as its document keeps its bytes: before the first save
// replaces them they are copied to "<name>.unreadable" (or, when that name
// is taken, "<name>.unreadable-2", "-3", ...).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"

namespace storage {

// The file error: kind ("fileSystem::cannotOpen", "fileSystem::cannotWrite")
// with the system's description of errno and the file's name.
zrk::Exception fileError(std::u16string_view kind, std::u16string_view fileName);

// The whole file; raises "fileSystem::cannotOpen" when it is missing, a
// folder, or cannot be read.
std::string readFileBytes(std::u16string_view fileName);

class documentFile {
 public:
  explicit documentFile(std::u16string name) : name_(std::move(name)) {}

  const std::u16string& name() const { return name_; }

  // Asks that the file's present bytes be kept (keptName) before a write
  // first replaces them: for a file that exists but did not load.
  void keepBeforeReplacing() { keep_ = true; }
  bool keepsBeforeReplacing() const { return keep_; }

  // Makes bytes the whole file, unless the file holds them already (then it
  // is not touched and the answer is false). A read-only file, a file that
  // cannot be read for the comparison, and every failure to write, keep or
  // rename raise "fileSystem::cannotWrite" (or "cannotOpen"); the file then
  // holds its old bytes.
  bool write(std::string_view bytes);

  // The first of "<name>.unreadable", "<name>.unreadable-2", ... that names
  // no file.
  static std::u16string keptName(std::u16string_view name);

 private:
  std::u16string name_;
  bool keep_ = false;
};

}  // namespace storage
