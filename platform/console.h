// Console output: UTF-16 texts written as UTF-8, in colour only when the
// stream is a terminal (and NO_COLOR is not set, and TERM is not "dumb").
#pragma once

#include <string_view>

namespace zrk::platform {

enum class ConsoleStream { output, error };
enum class ConsoleColour { none, red, yellow, green, cyan };

bool isTerminal(ConsoleStream stream);
bool usesColour(ConsoleStream stream);

// Writes text as it stands (no line end added); colour wraps it in the
// terminal's colour sequences when usesColour(stream).
void writeConsole(ConsoleStream stream, std::u16string_view text, ConsoleColour colour = ConsoleColour::none);

}  // namespace zrk::platform
