#include "commonTools/ComlineArguments/comlineArguments.h"

#include "foundation/exception.h"
#include "platform/charClass.h"
#include "runtime/support/stringFunctions.h"

namespace zrk::comlineArguments {
namespace {

constexpr char16_t quote = u'"';

std::u16string_view trimFront(std::u16string_view text) { return ZRK::RunTime::trimFront(text); }

}  // namespace

size_t _getPosition(std::u16string_view text, char16_t c) {
  size_t at = text.find(c);
  return at == std::u16string_view::npos ? text.size() : at;
}

taken getArgumentNoQuote(std::u16string_view text) {
  size_t at = text.find(u' ');
  if (at == std::u16string_view::npos) return {std::u16string(text), {}};
  return {std::u16string(text.substr(0, at)), std::u16string(text.substr(at + 1))};
}

taken getArgumentForQuote(std::u16string_view text) {
  size_t at = text.find(quote);
  if (at == std::u16string_view::npos) return {std::u16string(text), {}};
  return {std::u16string(text.substr(0, at)), std::u16string(text.substr(at + 1))};
}

taken getArgumentStripped(std::u16string_view text) {
  if (!text.empty() && text[0] == quote) return getArgumentForQuote(text.substr(1));
  return getArgumentNoQuote(text);
}

taken getArgument(std::u16string_view text) {
  taken t = getArgumentStripped(trimFront(text));
  t.rest = std::u16string(trimFront(t.rest));
  return t;
}

std::optional<taken> tryGetArgument(std::u16string_view text) {
  taken t = getArgument(text);
  if (t.argument.empty()) return std::nullopt;
  return t;
}

std::vector<std::u16string> _splitToArguments(std::u16string_view text) {
  std::vector<std::u16string> arguments;
  std::u16string rest(text);
  // Each step consumes at least the first character that is not white
  // space, so the loop ends.
  while (!ZRK::RunTime::trimLast(trimFront(rest)).empty()) {
    taken t = getArgument(rest);
    arguments.push_back(std::move(t.argument));
    rest = std::move(t.rest);
  }
  return arguments;
}

arg _string2arg(std::u16string_view text) {
  if (text.empty()) throw internalException(u"Invalid options");
  if (text[0] != u'/' && text[0] != u'-') return arg::positional(std::u16string(text));
  std::u16string_view s = text.substr(1);
  size_t m = std::min(_getPosition(s, u':'), _getPosition(s, u' '));
  if (m >= s.size()) return arg::key(std::u16string(s), {});
  std::vector<std::u16string> values;
  std::u16string_view valueText = s.substr(m + 1);
  for (;;) {
    size_t comma = valueText.find(u',');
    values.emplace_back(valueText.substr(0, comma));
    if (comma == std::u16string_view::npos) break;
    valueText = valueText.substr(comma + 1);
  }
  return arg::key(std::u16string(s.substr(0, m)), std::move(values));
}

std::vector<arg> _parse(std::u16string_view commandLine) {
  std::vector<arg> arguments;
  for (const std::u16string& text : _splitToArguments(commandLine))
    if (!text.empty()) arguments.push_back(_string2arg(text));
  return arguments;
}

bool cmp(std::u16string_view lowerName, const arg& argument) {
  return argument.which == arg::kind::key && platform::toLower(argument.text) == lowerName;
}

std::optional<std::vector<std::u16string>> _findOption(std::u16string_view name, const std::vector<arg>& arguments) {
  std::u16string lowerName = platform::toLower(name);
  for (const arg& a : arguments)
    if (cmp(lowerName, a)) return a.values;
  return std::nullopt;
}

}  // namespace zrk::comlineArguments
