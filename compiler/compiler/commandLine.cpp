#include "compiler/compiler/commandLine.h"

namespace zrk::compiler {
namespace {

bool looksLikePath(std::u16string_view argument) {
  if (argument.empty() || argument.front() != u'/') return false;
  size_t slash = argument.find(u'/', 1);
  return slash != std::u16string_view::npos && slash < argument.find(u':');
}

}  // namespace

std::u16string joinCommandLine(const std::vector<std::u16string>& arguments) {
  std::u16string line;
  for (const std::u16string& argument : arguments) {
    if (!line.empty()) line += u' ';
    bool quote = argument.empty() || argument.find_first_of(u" \t") != std::u16string::npos || looksLikePath(argument);
    if (quote)
      line += u"\"" + argument + u"\"";
    else
      line += argument;
  }
  return line;
}

}  // namespace zrk::compiler
