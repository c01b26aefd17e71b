#include "platform/console.h"

#include <cstdlib>

#include "foundation/ustring.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

HANDLE handleOf(ConsoleStream stream) {
  return GetStdHandle(stream == ConsoleStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

WORD attributeOf(ConsoleColour colour) {
  switch (colour) {
    case ConsoleColour::red: return FOREGROUND_RED | FOREGROUND_INTENSITY;
    case ConsoleColour::yellow: return FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_INTENSITY;
    case ConsoleColour::green: return FOREGROUND_GREEN | FOREGROUND_INTENSITY;
    case ConsoleColour::cyan: return FOREGROUND_GREEN | FOREGROUND_BLUE | FOREGROUND_INTENSITY;
    default: return 0;
  }
}

// A console takes UTF-16 as it is; a file or pipe gets UTF-8. A closed
// stream loses output, nothing else.
void writeAll(HANDLE handle, std::u16string_view text) {
  DWORD mode;
  if (GetConsoleMode(handle, &mode)) {
    while (!text.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written == 0)
        return;
      text.remove_prefix(written);
    }
    return;
  }
  std::string bytes = toUtf8Lossy(text);
  std::string_view left = bytes;
  while (!left.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, left.data(), static_cast<DWORD>(left.size()), &written, nullptr) || written == 0) return;
    left.remove_prefix(written);
  }
}

}  // namespace

bool isTerminal(ConsoleStream stream) {
  DWORD mode;
  return GetConsoleMode(handleOf(stream), &mode) != 0;
}

bool usesColour(ConsoleStream stream) {
  if (!isTerminal(stream)) return false;
  const char* noColour = std::getenv("NO_COLOR");
  return !(noColour && *noColour);
}

void writeConsole(ConsoleStream stream, std::u16string_view text, ConsoleColour colour) {
  HANDLE handle = handleOf(stream);
  CONSOLE_SCREEN_BUFFER_INFO before{};
  bool coloured = colour != ConsoleColour::none && usesColour(stream) && GetConsoleScreenBufferInfo(handle, &before);
  if (coloured) SetConsoleTextAttribute(handle, (before.wAttributes & 0xFFF0) | attributeOf(colour));
  writeAll(handle, text);
  if (coloured) SetConsoleTextAttribute(handle, before.wAttributes);
}

}  // namespace zrk::platform
