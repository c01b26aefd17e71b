#include "foundation/program/outputStream.h"

#include "platform/console.h"

namespace zrk::program {

void consoleOutputStream::write(std::u16string_view text) {
  platform::writeConsole(stream_ == which::output ? platform::ConsoleStream::output : platform::ConsoleStream::error,
                         text);
}

}  // namespace zrk::program
