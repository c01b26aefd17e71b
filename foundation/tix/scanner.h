// The tix scanner: a text becomes tokens with their positions.
//
// A name begins with a small letter and may hold letters, digits,
// underscores and "::" joints ("ide::debug::getArgInt"); the scanner gives
// it lower-cased whole. A word that begins with a capital letter or an
// underscore is a variable and keeps its case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zrk::tix {

enum class tokenKind { name, variable, integer, real, str, character, symbol, end };

struct token {
  tokenKind kind = tokenKind::end;
  std::u16string text;  // name (lower-cased), variable, str or char contents, symbol
  int64_t integer = 0;
  double real = 0;
  size_t offset = 0;  // of the first unit, 0-based
  size_t line = 1, column = 1;
  bool spaceBefore = false;  // white space or a comment comes before it
};

class scanner {
 public:
  explicit scanner(std::u16string_view text) : text_(text) {}

  // The next token; at the end, tokens of kind end. Raises syntaxError for
  // an unknown character, an unterminated string, character or comment, a
  // bad escape or a number out of range.
  token next();

 private:
  bool skipBlanks();  // true when something was skipped
  char16_t peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0'; }
  bool atEnd() const { return pos_ >= text_.size(); }
  void advance();
  // Raises syntaxError at the current position, or at the start of the
  // token being read.
  [[noreturn]] void fail(std::u16string_view description) const;
  [[noreturn]] void failAtStart(std::u16string_view description) const;
  char16_t escaped();
  void number(token& t);
  void quoted(token& t, char16_t quote);

  std::u16string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1, column_ = 1;
  size_t startOffset_ = 0, startLine_ = 1, startColumn_ = 1;
};

}  // namespace zrk::tix
