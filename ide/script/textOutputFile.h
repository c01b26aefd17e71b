// An output file in the IDE's default text mode: UTF-16 little-endian
// after a byte-order mark. What is written is held until `flush`, which
// hands it to the system; `close` flushes and ends the file.
#pragma once

#include <string>
#include <string_view>

#include "foundation/program/outputStream.h"
#include "platform/fileHandle.h"

namespace zrk::ide::script {

class textOutputFile : public program::outputStream {
 public:
  // Creates the file (text form of its name), or empties an existing one,
  // and writes the byte-order mark. Raises zrk::Exception
  // "outputStream_file::cannotCreate" with "Filename" when it cannot.
  explicit textOutputFile(std::u16string_view name);
  // Closes the file if still open; errors are lost here: call close to see
  // them.
  ~textOutputFile() override;
  textOutputFile(const textOutputFile&) = delete;
  textOutputFile& operator=(const textOutputFile&) = delete;

  void write(std::u16string_view text) override;
  // Writes what is held; raises "outputStream_file::cannotWrite" (with
  // "Filename") when the system takes less.
  void flush() override;
  // Flushes and closes; raises as flush does, the file closed all the same.
  void close();

 private:
  std::u16string name_;
  platform::FileHandle file_;
  std::string pending_;  // UTF-16LE bytes not yet written
};

}  // namespace zrk::ide::script
