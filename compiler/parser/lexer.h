// The lexer of zrkcompilerC: a scanner that cuts the text into raw tokens
// (white space, line breaks, comments, literals, directives) and the token
// reader that makes token nodes and cursors, decides keywords by the context
// mask and joins adjacent string literals. Lexical errors are reported
// through the parse's callback and scanning goes on.
#pragma once

#include "compiler/parser/parseContext.h"

namespace zrk::compilerC {

inline constexpr uint32_t maxTokenLength = 4096;

// Interns the fixed texts (once per process) and builds the keyword table
// of the parse.
void prepareLexer(ParseContext& c);

// The next token number (0 at the end of the text); value and location get
// the token's record and its location.
int readToken(ParseContext& c, TokenNode& value, Location& location);

// Skips to the next section-level token after a syntax error (see the
// engine); false only at the end of the text.
bool resynchronize(ParseContext& c);

// The keyword entry of symbol under mask, or null.
const KeywordEntry* lookUpKeyword(const ParseContext& c, Symbol symbol, uint32_t mask);

}  // namespace zrk::compilerC
