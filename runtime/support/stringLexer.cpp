#include "runtime/support/stringLexer.h"

#include "platform/charClass.h"

namespace ZRK::RunTime {
namespace {

namespace cc = zrk::platform;

constexpr uint32_t columnBits = 0xFFF;
constexpr uint32_t nextLineColumn1 = 0x1001;

bool isIdentifierChar(char16_t c) { return cc::isAlpha(c) || cc::isDigit(c) || c == u'_'; }
bool isHexDigit(char16_t c) { return cc::charType(c) & cc::charClass::xdigit; }
bool isOctalDigit(char16_t c) { return c >= u'0' && c <= u'7'; }

// The closing partner of a bracket that opens a raw literal, or 0.
char16_t bracketPartner(char16_t c) {
  constexpr std::u16string_view pairs = u"()<>[]{}";
  size_t at = pairs.find(c);
  if (at == std::u16string_view::npos) return 0;
  return pairs[at ^ 1];
}

class Scanner {
 public:
  explicit Scanner(stringLexerState& s) : s_(s) {}

  char16_t peek(size_t ahead = 0) const {
    for (size_t i = 0; i < ahead; ++i)
      if (s_.current[i] == 0) return 0;
    return s_.current[ahead];
  }

  void advance() {
    char16_t c = *s_.current;
    if (c == 0) return;
    ++s_.current;
    if (c == u'\n' || c == u'\r') {
      char16_t partner = c == u'\n' ? u'\r' : u'\n';
      if (*s_.current == partner) ++s_.current;
      s_.cursor = (s_.cursor & ~columnBits) + nextLineColumn1;
    } else {
      ++s_.cursor;
    }
  }

  void skipWhile(bool (*belongs)(char16_t)) {
    while (peek() != 0 && belongs(peek())) advance();
  }

  token quoted(char16_t quote) {
    advance();
    bool badSeen = false;
    for (;;) {
      char16_t c = peek();
      if (c == 0) return token::unclosedLiteral;
      if (c == quote) {
        advance();
        return token::literal;
      }
      if (c != u'\\') {
        advance();
        continue;
      }
      uint32_t escapeStart = s_.cursor;
      advance();
      if (badSeen) {
        advance();
        continue;
      }
      char16_t e = peek();
      if (e == u'"' || e == u'\'' || e == u'\\' || e == u'n' || e == u'r' || e == u't') {
        advance();
      } else if (e == u'u' && isHexDigit(peek(1)) && isHexDigit(peek(2)) && isHexDigit(peek(3)) &&
                 isHexDigit(peek(4))) {
        for (int i = 0; i < 5; ++i) advance();
      } else {
        advance();
        s_.badEscapeStart = escapeStart;
        s_.badEscapeEnd = s_.cursor;
        badSeen = true;
      }
    }
  }

  // A raw literal closed by close, in which close written twice stands
  // for itself; current is at the opening character.
  token raw(char16_t close) {
    advance();
    for (;;) {
      char16_t c = peek();
      if (c == 0) return token::unclosedLiteral;
      advance();
      if (c != close) continue;
      if (peek() != close) return token::literal;
      advance();
    }
  }

  token blockComment() {
    advance();
    advance();
    int depth = 1;
    for (;;) {
      char16_t c = peek();
      if (c == 0) return token::unclosedBlockComment;
      if (c == u'/' && peek(1) == u'*') {
        advance();
        advance();
        ++depth;
      } else if (c == u'*' && peek(1) == u'/') {
        advance();
        advance();
        if (--depth == 0) return token::blockComment;
      } else {
        advance();
      }
    }
  }

  // Fraction and exponent after the integer part of a decimal number.
  token decimalTail(bool isReal) {
    if (peek() == u'.' && cc::isDigit(peek(1))) {
      isReal = true;
      advance();
      skipWhile(cc::isDigit);
    }
    if (peek() == u'e' || peek() == u'E') {
      advance();
      while (peek() == u'+' || peek() == u'-') advance();
      if (!cc::isDigit(peek())) return token::exponentWithoutDigits;
      skipWhile(cc::isDigit);
      isReal = true;
    }
    return isReal ? token::real : token::integer;
  }

  token number() {
    if (peek() == u'0') {
      char16_t base = peek(1);
      if (base == u'x' || base == u'X') {
        advance();
        advance();
        skipWhile(isHexDigit);
        return token::integer;
      }
      if (base == u'o' || base == u'O') {
        advance();
        advance();
        skipWhile(isOctalDigit);
        if (peek() != u'8' && peek() != u'9') return token::integer;
        skipWhile(cc::isDigit);
        return token::badOctal;
      }
    }
    skipWhile(cc::isDigit);
    return decimalTail(false);
  }

  token next() {
    char16_t c = peek();
    switch (c) {
      case 0:
        return token::other;
      case u'"':
      case u'\'':
        return quoted(c);
      case u'#':
        advance();
        skipWhile(isIdentifierChar);
        return token::hashName;
      case u'%':
        while (peek() != 0 && peek() != u'\n' && peek() != u'\r') advance();
        return token::lineComment;
      case u'.':
        if (!cc::isDigit(peek(1))) return token::other;
        advance();
        skipWhile(cc::isDigit);
        return decimalTail(true);
      case u'/':
        if (peek(1) != u'*') return token::other;
        return blockComment();
      case u'@': {
        char16_t n = peek(1);
        advance();
        if (char16_t close = bracketPartner(n)) return raw(close);
        if (n != 0 && !isIdentifierChar(n)) return raw(n);
        skipWhile(isIdentifierChar);
        return token::atName;
      }
      default:
        break;
    }
    if (cc::isDigit(c)) return number();
    if (cc::isUpper(c) || c == u'_') {
      skipWhile(isIdentifierChar);
      return token::upperIdentifier;
    }
    if (cc::isLower(c)) {
      skipWhile(isIdentifierChar);
      return token::lowerIdentifier;
    }
    if (cc::isSpace(c)) {
      skipWhile(cc::isSpace);
      return token::whiteSpace;
    }
    advance();
    return token::other;
  }

 private:
  stringLexerState& s_;
};

}  // namespace

token stringLexerGetNextToken(stringLexerState& state) {
  state.tokenStart = state.current;
  state.tokenStartCursor = state.cursor;
  state.badEscapeStart = 0;
  state.badEscapeEnd = 0;
  return Scanner(state).next();
}

bool stringLexerTryMatch(stringLexerState& state, std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = state.tokenStart[i];
    if (c == 0 || c != text[i]) return false;
  }
  state.current = state.tokenStart + text.size();
  state.cursor = state.tokenStartCursor + static_cast<uint32_t>(text.size());
  return true;
}

}  // namespace ZRK::RunTime
