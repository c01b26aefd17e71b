#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/ustring.h"

namespace zrk::platform {
namespace {

int descriptor(ConsoleStream stream) { return stream == ConsoleStream::output ? STDOUT_FILENO : STDERR_FILENO; }

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a closed console loses output, nothing else
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

const char* colourSequence(ConsoleColour colour) {
  switch (colour) {
    case ConsoleColour::red: return "\x1b[31m";
    case ConsoleColour::yellow: return "\x1b[33m";
    case ConsoleColour::green: return "\x1b[32m";
    case ConsoleColour::cyan: return "\x1b[36m";
    default: return "";
  }
}

}  // namespace

bool isTerminal(ConsoleStream stream) { return ::isatty(descriptor(stream)) == 1; }

bool usesColour(ConsoleStream stream) {
  if (!isTerminal(stream)) return false;
  if (const char* noColour = std::getenv("NO_COLOR"); noColour && *noColour) return false;
  const char* term = std::getenv("TERM");
  return !(term && std::strcmp(term, "dumb") == 0);
}

void writeConsole(ConsoleStream stream, std::u16string_view text, ConsoleColour colour) {
  std::string bytes = toUtf8Lossy(text);
  if (colour != ConsoleColour::none && usesColour(stream)) bytes = colourSequence(colour) + bytes + "\x1b[0m";
  writeAll(descriptor(stream), bytes);
}

}  // namespace zrk::platform
