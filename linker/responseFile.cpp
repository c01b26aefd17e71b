#include "linker/responseFile.h"

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "linker/inputFiles.h"
#include "platform/fileIdentity.h"
#include "platform/wholeFile.h"

namespace zrk::link {
namespace {

constexpr size_t longestArgument = 511;

bool isWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }
bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

bool isResponseFileArgument(std::u16string_view argument) {
  return argument.size() > 2 && (argument[1] == u'F' || argument[1] == u'f') && isOptionArgument(argument);
}

}  // namespace

bool isOptionArgument(std::u16string_view argument) {
  if (argument.empty()) return false;
  if (argument[0] == u'-') return true;
  if (argument[0] != u'/') return false;
  size_t slash = argument.find(u'/', 1);
  if (slash != std::u16string_view::npos && slash < argument.find(u':')) return false;  // a path, found or not
  return !platform::fileExists(path::hostPath(argument));
}

std::u16string decodeResponseBytes(std::string_view bytes) {
  auto unitsFrom = [&](size_t start, bool littleEndian) {
    std::u16string text;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
      auto lo = static_cast<unsigned char>(bytes[i + (littleEndian ? 0 : 1)]);
      auto hi = static_cast<unsigned char>(bytes[i + (littleEndian ? 1 : 0)]);
      text.push_back(static_cast<char16_t>(lo | hi << 8));
    }
    return text;
  };
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return unitsFrom(2, true);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return unitsFrom(2, false);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  return fromUtf8Lossy(bytes);
}

std::vector<std::u16string> splitResponseText(std::u16string_view text, std::u16string_view fileName,
                                              Reporter& reporter) {
  std::vector<std::u16string> arguments;
  size_t i = 0;
  bool afterLineBreak = true;  // the start of the file counts as one
  while (i < text.size()) {
    char16_t c = text[i];
    if (isWhitespace(c)) {
      afterLineBreak = isLineBreak(c);
      ++i;
      continue;
    }
    if (c == u'#' && afterLineBreak) {
      while (i < text.size() && !isLineBreak(text[i])) ++i;
      continue;
    }
    std::u16string argument;
    while (i < text.size() && !isWhitespace(text[i])) {
      char16_t mark = text[i];
      if (mark == u'"' || mark == u'\'') {
        size_t end = i + 1;
        while (end < text.size() && text[end] != mark && !isLineBreak(text[end])) ++end;
        if (end >= text.size() || text[end] != mark) reporter.linkFatal(2554, fileName);
        argument.append(text.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        argument.push_back(mark);
        ++i;
      }
    }
    if (argument.size() > longestArgument) reporter.linkFatal(2508, fileName);
    arguments.push_back(std::move(argument));
    afterLineBreak = false;
  }
  return arguments;
}

std::vector<std::u16string> expandArguments(const std::vector<std::u16string>& arguments, Reporter& reporter) {
  std::vector<std::u16string> expanded;
  auto keep = [&](const std::u16string& argument) {
    if (argument.size() >= 2 && argument[0] == u'-' && (argument[1] == u'q' || argument[1] == u'Q')) {
      reporter.setQuiet();
      return;
    }
    expanded.push_back(argument);
  };
  for (const std::u16string& argument : arguments) {
    if (!isResponseFileArgument(argument)) {
      keep(argument);
      continue;
    }
    std::u16string fileName = argument.substr(2);
    std::string bytes = readInputBytes(fileName, platform::largestTextFile, reporter);
    for (const std::u16string& inner : splitResponseText(decodeResponseBytes(bytes), fileName, reporter))
      keep(inner);
  }
  return expanded;
}

}  // namespace zrk::link
