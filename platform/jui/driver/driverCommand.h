// The test driver's command lines: a command name and its words, and the
// key names and modifier sets of its key command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRK_JUI::driver {

struct Command {
  std::string name;
  std::vector<std::string> words;
};

// Splits a line into words at blanks; a word in double quotes may hold
// blanks, and two double quotes in it stand for one. Gives nothing for an
// empty line or an unclosed quote.
std::optional<Command> parseCommand(std::string_view line);

// The virtual key of a key name: "up", "down", "left", "right", "pgup",
// "pgdown", "home", "end", "insert", "del", "enter", "escape", "tab",
// "space", "alt", "f1" to "f12" (any case), or one letter or digit.
std::optional<unsigned> virtualKeyOfName(std::string_view name);

// The key modifiers of a set such as "ctrl+shift" ("shift", "ctrl", "alt";
// "none" or "" for none).
std::optional<int> modifiersOfName(std::string_view names);

// A number written in decimal or, after "0x", in hexadecimal.
std::optional<long long> numberOf(std::string_view text);

}  // namespace ZRK_JUI::driver
