#include "platform/jui/driver/driverCommand.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI::driver {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

constexpr std::array<std::pair<std::string_view, unsigned>, 14> namedKeys{{
    {"up", 0x26},
    {"down", 0x28},
    {"left", 0x25},
    {"right", 0x27},
    {"pgup", 0x21},
    {"pgdown", 0x22},
    {"home", 0x24},
    {"end", 0x23},
    {"insert", 0x2D},
    {"del", 0x2E},
    {"enter", 0x0D},
    {"escape", 0x1B},
    {"tab", 0x09},
    {"space", 0x20},
}};
constexpr unsigned altKey = 0x12;
constexpr unsigned f1Key = 0x70;

}  // namespace

std::optional<Command> parseCommand(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  if (words.empty()) return std::nullopt;
  Command command{words.front(), {words.begin() + 1, words.end()}};
  return command;
}

std::optional<unsigned> virtualKeyOfName(std::string_view name) {
  for (auto [key, code] : namedKeys)
    if (sameName(name, key)) return code;
  if (sameName(name, "alt")) return altKey;
  if (name.size() >= 2 && name.size() <= 3 && lower(name[0]) == 'f') {
    std::optional<long long> number = numberOf(name.substr(1));
    if (number && *number >= 1 && *number <= 12) return f1Key + static_cast<unsigned>(*number - 1);
  }
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<unsigned>(c);
  }
  return std::nullopt;
}

std::optional<int> modifiersOfName(std::string_view names) {
  int modifiers = 0;
  if (names.empty() || sameName(names, "none")) return modifiers;
  while (!names.empty()) {
    size_t plus = names.find('+');
    std::string_view name = names.substr(0, plus);
    if (sameName(name, "shift"))
      modifiers |= modifier::c_Shift;
    else if (sameName(name, "ctrl"))
      modifiers |= modifier::c_Control;
    else if (sameName(name, "alt"))
      modifiers |= modifier::c_Alt;
    else
      return std::nullopt;
    if (plus == std::string_view::npos) break;
    names.remove_prefix(plus + 1);
    if (names.empty()) return std::nullopt;
  }
  return modifiers;
}

std::optional<long long> numberOf(std::string_view text) {
  int base = 10;
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.size() > 2 && text[0] == '0' && lower(text[1]) == 'x') {
    base = 16;
    text.remove_prefix(2);
  }
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace ZRK_JUI::driver
