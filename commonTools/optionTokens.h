// The tokeniser of option texts: cuts a command line or an option file
// into parameters.
//
// Blanks (space, tab, line feed) separate parameters; a '#' that starts a
// parameter comments out the rest of its line; '/' or '-' starts an option
// and '@' an option file, any other character a source file. Double quotes
// group blanks into one parameter and stay in its text; a line feed ends a
// parameter even inside quotes; a tab inside a parameter does not end it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zrk::compiler {

enum class FirstSymbolKind { arg, options, redirection };

struct OptionParameter {
  FirstSymbolKind kind;
  std::u16string text;  // never empty; without the kind character
};

class OptionTokens {
 public:
  explicit OptionTokens(std::u16string_view text) : text_(text) {}
  // The next parameter; fails when the text holds no further one.
  std::optional<OptionParameter> next();

 private:
  std::u16string_view text_;
  size_t pos_ = 0;
};

}  // namespace zrk::compiler
