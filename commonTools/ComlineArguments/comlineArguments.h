// Command-line texts into arguments: taking one argument off the front of
// a text (plain, or between double quotation marks), splitting a text into
// argument texts, parsing a command line into positional arguments and
// options ("/" or "-" first, name up to ":" or a blank, values split at
// ","), and looking an option up by name without regard to case.
//
// No state: every operation works on its arguments; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zrk::comlineArguments {

// One parsed argument: a positional text (kind `arg`, in `text`), or an
// option (kind `key`) with its name as written and its values (empty when
// the option has no separator).
struct arg {
  enum class kind { arg, key };
  kind which = kind::arg;
  std::u16string text;  // the positional text, or the option's name
  std::vector<std::u16string> values;

  static arg positional(std::u16string text) { return {kind::arg, std::move(text), {}}; }
  static arg key(std::u16string name, std::vector<std::u16string> values) {
    return {kind::key, std::move(name), std::move(values)};
  }
  bool operator==(const arg&) const = default;
};

// An argument taken off a text and the rest that follows it.
struct taken {
  std::u16string argument;
  std::u16string rest;
  bool operator==(const taken&) const = default;
};

// Parses a command line (program name already removed): split, empty
// texts dropped, each converted. Never fails.
std::vector<arg> _parse(std::u16string_view commandLine);
// The values of the first option of that name (compared without case);
// nullopt when there is none.
std::optional<std::vector<std::u16string>> _findOption(std::u16string_view name, const std::vector<arg>& arguments);
// The argument texts in order, quotation marks removed, empty quotations
// kept; the empty list for a blank text.
std::vector<std::u16string> _splitToArguments(std::u16string_view text);

// The first argument after leading white space, and the rest without its
// leading white space.
taken getArgument(std::u16string_view text);
// As getArgument; nullopt when the argument is empty.
std::optional<taken> tryGetArgument(std::u16string_view text);
// The argument that begins the text itself (quoted when the first
// character is a quotation mark); the rest untrimmed.
taken getArgumentStripped(std::u16string_view text);
// Up to the first space; the rest after it.
taken getArgumentNoQuote(std::u16string_view text);
// Given the text after an opening quotation mark: up to the next one (the
// whole text when unclosed); the rest after it.
taken getArgumentForQuote(std::u16string_view text);
// One argument text to an arg. Raises the library's internal error with
// "Invalid options" for the empty text.
arg _string2arg(std::u16string_view text);
// The position of the first c in text, or the text's length.
size_t _getPosition(std::u16string_view text, char16_t c);
// Whether the arg is an option whose lower-cased name is lowerName.
bool cmp(std::u16string_view lowerName, const arg& argument);

}  // namespace zrk::comlineArguments
