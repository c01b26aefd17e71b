#include "compiler/compiler/commandLine.h"

namespace zrk::compiler {
namespace {

bool looksLikePath(std::u16string_view argument) {
  if (argument.empty() || argument.front() != u'/') return false;
  size_t slash = argument.find(u'/', 1);
  return slash != std::u16string_view::npos && slash < argument.find(u':');
}

std::u16string quoted(std::u16string_view text) { return u"\"" + std::u16string(text) + u"\""; }

// One argument as the parser must read it: the quotes go where the parser
// removes them again, around an option's value or an option file's name.
std::u16string commandLineForm(std::u16string_view argument) {
  if (looksLikePath(argument)) return quoted(argument);
  if (!argument.empty() && argument.find_first_of(u" \t") == std::u16string_view::npos) return std::u16string(argument);
  if (!argument.empty() && argument.front() == u'@') return u"@" + quoted(argument.substr(1));
  if (!argument.empty() && (argument.front() == u'/' || argument.front() == u'-')) {
    size_t colon = argument.find(u':');
    if (colon != std::u16string_view::npos)
      return std::u16string(argument.substr(0, colon + 1)) + quoted(argument.substr(colon + 1));
  }
  return quoted(argument);
}

}  // namespace

std::u16string joinCommandLine(const std::vector<std::u16string>& arguments) {
  std::u16string line;
  for (const std::u16string& argument : arguments) {
    if (!line.empty()) line += u' ';
    line += commandLineForm(argument);
  }
  return line;
}

}  // namespace zrk::compiler
