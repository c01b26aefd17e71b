// A lexer over UTF-16 text with the language's own token rules, for
// programs that tokenise text in the language's syntax.
//
// The caller owns the state: it sets current and cursor before the first
// call; each call of stringLexerGetNextToken records the token's start and
// moves current past the token (a few tokens 15 do not move, so that the
// caller can consume an expected punctuation with stringLexerTryMatch). The
// text must end with a zero character; scanning never passes it.
//
// The cursor is packed as line << 12 | column. A line feed with a directly
// following carriage return, or a carriage return with a directly following
// line feed, ends a line (next line, column 1); any other character adds 1,
// so a column past 4095 carries into the line.
#pragma once

#include <cstdint>
#include <string_view>

namespace ZRK::RunTime {

struct stringLexerState {
  const char16_t* tokenStart = nullptr;
  const char16_t* current = nullptr;
  uint32_t tokenStartCursor = 0;
  uint32_t cursor = 0;
  uint32_t badEscapeStart = 0;  // 0, or the cursor at the first invalid escape of the last literal
  uint32_t badEscapeEnd = 0;    // the cursor after that escape
};

enum class token : int {
  hashName = 1,         // "#" and identifier characters
  atName = 2,           // "@" and identifier characters
  lowerIdentifier = 3,  // begins with a lower-case letter
  upperIdentifier = 4,  // begins with an upper-case letter or "_"
  integer = 5,          // decimal, "0x" hexadecimal or "0o" octal
  real = 6,
  literal = 7,  // quoted or raw, closed
  whiteSpace = 8,
  lineComment = 9,
  blockComment = 10,
  unclosedBlockComment = 11,
  unclosedLiteral = 12,
  badOctal = 13,  // octal digits followed by 8 or 9
  exponentWithoutDigits = 14,
  other = 15,  // anything else, including the end of the text
};

token stringLexerGetNextToken(stringLexerState& state);

// True when the text starting at the token start equals the whole of text;
// then current and cursor move to just after it. False leaves the state as
// it was.
bool stringLexerTryMatch(stringLexerState& state, std::u16string_view text);

}  // namespace ZRK::RunTime
