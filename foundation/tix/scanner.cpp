#include "foundation/tix/scanner.h"

#include "foundation/tix/tixError.h"
#include "platform/charClass.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace zrk::tix {

namespace {

bool isWordUnit(char16_t c) { return c == u'_' || platform::isAlpha(c) || platform::isDigit(c); }
bool isDecimal(char16_t c) { return c >= u'0' && c <= u'9'; }

// Symbols, longest first where one begins another.
constexpr std::array<std::u16string_view, 25> symbols = {
    u"\\==", u":-", u"->", u"\\=", u"\\+", u"==", u"=<", u">=", u"<>", u"=", u"<", u">", u"+",
    u"-",    u"*",  u"/",  u"(",   u")",   u"[",  u"]",  u"|",  u",",  u";", u"!", u".",
};

}  // namespace

void scanner::advance() {
  if (text_[pos_] == u'\n') {
    ++line_;
    column_ = 1;
  } else {
    ++column_;
  }
  ++pos_;
}

void scanner::fail(std::u16string_view description) const {
  throw syntaxError(description, line_, column_, pos_);
}

void scanner::failAtStart(std::u16string_view description) const {
  throw syntaxError(description, startLine_, startColumn_, startOffset_);
}

bool scanner::skipBlanks() {
  size_t start = pos_;
  for (;;) {
    if (!atEnd() && platform::isSpace(peek())) {
      advance();
    } else if (peek() == u'%') {
      while (!atEnd() && peek() != u'\n') advance();
    } else if (peek() == u'/' && peek(1) == u'*') {
      startOffset_ = pos_;
      startLine_ = line_;
      startColumn_ = column_;
      advance();
      advance();
      while (!(peek() == u'*' && peek(1) == u'/')) {
        if (atEnd()) failAtStart(u"Comment not closed");
        advance();
      }
      advance();
      advance();
    } else {
      return pos_ != start;
    }
  }
}

char16_t scanner::escaped() {
  scanner atBackslash = *this;
  advance();  // the backslash
  if (atEnd()) atBackslash.fail(u"Escape sequence not complete");
  char16_t c = peek();
  advance();
  switch (c) {
    case u'n': return u'\n';
    case u't': return u'\t';
    case u'r': return u'\r';
    case u'0': return u'\0';
    case u'\\':
    case u'"':
    case u'\'': return c;
    case u'u': {
      char16_t value = 0;
      for (int i = 0; i < 4; ++i) {
        char16_t h = peek();
        int digit = isDecimal(h) ? h - u'0' : (h >= u'a' && h <= u'f') ? h - u'a' + 10 : (h >= u'A' && h <= u'F') ? h - u'A' + 10 : -1;
        if (digit < 0) atBackslash.fail(u"\\u needs four hexadecimal digits");
        value = static_cast<char16_t>(value * 16 + digit);
        advance();
      }
      return value;
    }
    default: atBackslash.fail(u"Unknown escape sequence");
  }
}

void scanner::quoted(token& t, char16_t quote) {
  advance();
  for (;;) {
    if (atEnd()) failAtStart(quote == u'"' ? u"String not closed" : u"Character not closed");
    char16_t c = peek();
    if (c == quote) break;
    if (c == u'\\') {
      t.text.push_back(escaped());
    } else {
      t.text.push_back(c);
      advance();
    }
  }
  advance();
  if (quote == u'\'' && t.text.size() != 1) failAtStart(u"A character literal holds one character");
}

void scanner::number(token& t) {
  constexpr int64_t limit = std::numeric_limits<int64_t>::max();
  if (peek() == u'0' && (peek(1) == u'x' || peek(1) == u'X')) {
    advance();
    advance();
    bool any = false;
    uint64_t value = 0;
    for (;;) {
      char16_t h = peek();
      int digit = isDecimal(h) ? h - u'0' : (h >= u'a' && h <= u'f') ? h - u'a' + 10 : (h >= u'A' && h <= u'F') ? h - u'A' + 10 : -1;
      if (digit < 0) break;
      if (value > (static_cast<uint64_t>(limit) - digit) / 16) failAtStart(u"Integer too large");
      value = value * 16 + digit;
      any = true;
      advance();
    }
    if (!any) failAtStart(u"Hexadecimal digits expected");
    t.kind = tokenKind::integer;
    t.integer = static_cast<int64_t>(value);
    return;
  }
  std::string digits;
  while (isDecimal(peek())) {
    digits.push_back(static_cast<char>(peek()));
    advance();
  }
  bool isReal = false;
  if (peek() == u'.' && isDecimal(peek(1))) {
    isReal = true;
    digits.push_back('.');
    advance();
    while (isDecimal(peek())) {
      digits.push_back(static_cast<char>(peek()));
      advance();
    }
  }
  if ((peek() == u'e' || peek() == u'E') &&
      (isDecimal(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && isDecimal(peek(2))))) {
    isReal = true;
    digits.push_back('e');
    advance();
    if (!isDecimal(peek())) {
      digits.push_back(static_cast<char>(peek()));
      advance();
    }
    while (isDecimal(peek())) {
      digits.push_back(static_cast<char>(peek()));
      advance();
    }
  }
  if (isReal) {
    t.kind = tokenKind::real;
    t.real = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(t.real)) failAtStart(u"Real number out of range");
    return;
  }
  int64_t value = 0;
  for (char d : digits) {
    if (value > (limit - (d - '0')) / 10) failAtStart(u"Integer too large");
    value = value * 10 + (d - '0');
  }
  t.kind = tokenKind::integer;
  t.integer = value;
}

token scanner::next() {
  token t;
  t.spaceBefore = skipBlanks();
  t.offset = startOffset_ = pos_;
  t.line = startLine_ = line_;
  t.column = startColumn_ = column_;
  if (atEnd()) return t;
  char16_t c = peek();
  if (isDecimal(c)) {
    number(t);
  } else if (c == u'"') {
    t.kind = tokenKind::str;
    quoted(t, u'"');
  } else if (c == u'\'') {
    t.kind = tokenKind::character;
    quoted(t, u'\'');
  } else if (c == u'_' || platform::isAlpha(c)) {
    bool variable = c == u'_' || platform::isUpper(c);
    t.kind = variable ? tokenKind::variable : tokenKind::name;
    for (;;) {
      while (isWordUnit(peek())) {
        t.text.push_back(peek());
        advance();
      }
      if (variable || !(peek() == u':' && peek(1) == u':' && isWordUnit(peek(2)))) break;
      t.text += u"::";
      advance();
      advance();
    }
    if (!variable) t.text = platform::toLower(t.text);
  } else {
    for (std::u16string_view symbol : symbols) {
      if (text_.substr(pos_, symbol.size()) == symbol) {
        t.kind = tokenKind::symbol;
        t.text = symbol;
        for (size_t i = 0; i < symbol.size(); ++i) advance();
        return t;
      }
    }
    fail(u"Unexpected character");
  }
  return t;
}

}  // namespace zrk::tix
