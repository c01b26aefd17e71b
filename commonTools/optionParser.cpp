// Parsing of option texts: the command line, option files and the
// parameters they hold, strictly from left to right.
#include <algorithm>

#include "commonTools/compilerOptions.h"
#include "commonTools/optionTokens.h"
#include "commonTools/textFileReader.h"
#include "platform/charClass.h"

namespace zrk::compiler {
namespace {

std::u16string_view trimBlanks(std::u16string_view text) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::u16string_view recursiveRedirection = u" Fatal error: recursive redirection during options parsing";

}  // namespace

void CompilerOptions::parse(std::u16string_view commandLine) {
  commandLine_ = std::u16string(commandLine);
  std::u16string_view trimmed = trimBlanks(commandLine);
  if (!trimmed.empty()) parseText(trimmed);
}

void CompilerOptions::parseText(std::u16string_view text) {
  OptionTokens tokens(text);
  while (auto parameter = tokens.next()) {
    try {
      processParameter(parameter->kind == FirstSymbolKind::options       ? u'/'
                       : parameter->kind == FirstSymbolKind::redirection ? u'@'
                                                                         : 0,
                       parameter->text);
    } catch (...) {
      // An option file that cannot be read, or anything else a handler
      // raised: the whole parameter is reported and parsing goes on.
      reportOptionError(parameter->text);
    }
  }
}

void CompilerOptions::processParameter(char16_t kind, std::u16string_view text) {
  if (kind == u'/') {
    processOptionParameter(text);
  } else if (kind == u'@') {
    processRedirectParameter(text);
  } else if (ideCheckMode_) {
    reportOptionError(text);
  } else {
    ++filesCount_;
    files_.push_back(removeQuotesIfAny(text));
  }
}

void CompilerOptions::processRedirectParameter(std::u16string_view name) {
  std::u16string file(name);
  while (file.size() >= 3 && file.front() == u'"' && file.back() == u'"') file = file.substr(1, file.size() - 2);
  std::u16string lower = platform::toLower(file);
  if (std::find(alreadyUsedIndirectFile_.begin(), alreadyUsedIndirectFile_.end(), lower) !=
      alreadyUsedIndirectFile_.end()) {
    reportOptionError(file + std::u16string(recursiveRedirection));
    return;
  }
  std::u16string text = readTextFile(file);
  alreadyUsedIndirectFile_.push_back(std::move(lower));
  parseText(text);
}

}  // namespace zrk::compiler
