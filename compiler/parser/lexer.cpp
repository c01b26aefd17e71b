#include "compiler/parser/lexer.h"

#include <algorithm>

#include "compiler/parser/lexerTables.h"
#include "platform/charClass.h"

namespace zrk::compilerC {

namespace {

using syntax::packCursor;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0xA0; }
bool isIdentChar(char16_t c) {
  if (c < 127)
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
  return platform::isAlpha(c) || platform::isDigit(c);
}
bool isUpperLetter(char16_t c) { return c < 127 ? (c >= u'A' && c <= u'Z') : platform::isUpper(c); }
bool isLowerLetter(char16_t c) { return c < 127 ? (c >= u'a' && c <= u'z') : platform::isLower(c); }
bool isLetter(char16_t c) { return isUpperLetter(c) || isLowerLetter(c); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool isOctDigit(char16_t c) { return c >= u'0' && c <= u'7'; }

// Characters that cannot open a verbatim literal.
bool isDisabledAsSharpSequenceBegin(char16_t c) {
  return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u',' || c == u'.' || c == u';' || c == u'_' ||
         c == 0xA0 || isIdentChar(c);
}
char16_t sharpSequenceEndBound(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u'<': return u'>';
    case u'[': return u']';
    case u'{': return u'}';
    case u')': return u'(';
    case u'>': return u'<';
    case u']': return u'[';
    case u'}': return u'{';
    default: return c;
  }
}

// Interned fixed texts, made once per process.
struct FixedSymbols {
  Symbol keyword[std::size(keywordTable)];
  Symbol directive[std::size(directiveTable)];
  Symbol operatorText[std::size(operatorTable)];
  FixedSymbols() {
    for (std::size_t i = 0; i < std::size(keywordTable); ++i) keyword[i] = intern(keywordTable[i].text);
    for (std::size_t i = 0; i < std::size(directiveTable); ++i) directive[i] = intern(directiveTable[i].word);
    for (std::size_t i = 0; i < std::size(operatorTable); ++i) operatorText[i] = intern(operatorTable[i].text);
    // Words the grammar actions compare names with.
    intern(u"to");
    intern(u"in");
    intern(u"in$");
  }
};
const FixedSymbols& fixedSymbols() {
  static const FixedSymbols symbols;
  return symbols;
}

// Each raw kind's place in the directive and in the operator table (-1:
// none), so that a token finds its entry with one look-up, not a search.
constexpr int rawKindBound = 128;
struct KindPlaces {
  int8_t directive[rawKindBound];
  int8_t operatorText[rawKindBound];
};
constexpr KindPlaces kindPlaces = [] {
  KindPlaces places{};
  for (int8_t& place : places.directive) place = -1;
  for (int8_t& place : places.operatorText) place = -1;
  for (std::size_t i = 0; i < std::size(directiveTable); ++i)
    places.directive[directiveTable[i].kind] = static_cast<int8_t>(i);
  for (std::size_t i = 0; i < std::size(operatorTable); ++i)
    places.operatorText[operatorTable[i].kind] = static_cast<int8_t>(i);
  return places;
}();

template <class Entry, std::size_t n>
const Entry* entryOfKind(const Entry (&table)[n], const int8_t (&places)[rawKindBound], int kind, std::size_t* index) {
  int place = kind >= 0 && kind < rawKindBound ? places[kind] : -1;
  if (place < 0) return nullptr;
  *index = static_cast<std::size_t>(place);
  return &table[place];
}
const OperatorEntry* operatorOfKind(int kind, std::size_t* index) {
  return entryOfKind(operatorTable, kindPlaces.operatorText, kind, index);
}
const DirectiveEntry* directiveOfKind(int kind, std::size_t* index) {
  return entryOfKind(directiveTable, kindPlaces.directive, kind, index);
}

uint32_t columnAt(const ParseContext& c, const char16_t* p) { return static_cast<uint32_t>(p - c.lineStart) + 1; }
packedCursor here(const ParseContext& c, const char16_t* p) { return packCursor(c.line, columnAt(c, p)); }

// A line break inside a block comment or a verbatim literal: a line feed,
// or a carriage return followed by a line feed. Advances the line counter.
bool takeInnerLineBreak(ParseContext& c, const char16_t*& p) {
  if (*p == u'\n') {
    ++p;
  } else if (*p == u'\r' && p + 1 < c.end && p[1] == u'\n') {
    p += 2;
  } else {
    return false;
  }
  ++c.line;
  c.lineStart = p;
  return true;
}

class Scanner {
 public:
  explicit Scanner(ParseContext& c) : c_(c) {}

  RawToken scan() {
    const char16_t*& p = c_.pos;
    for (;;) {
      while (p < c_.end && isBlank(*p)) ++p;
      RawToken t;
      t.start = p;
      t.line = c_.line;
      t.column = columnAt(c_, p);
      if (p >= c_.end) {
        t.kind = raw::endOfText;
        return t;
      }
      char16_t ch = *p;
      if (ch == u'%') {
        lineComment();
        continue;
      }
      if (ch == u'/' && p + 1 < c_.end && p[1] == u'*') {
        blockComment();
        continue;
      }
      if (ch == u'\n' || ch == u'\r') {
        p += (ch == u'\r' && p + 1 < c_.end && p[1] == u'\n') ? 2 : 1;
        ++c_.line;
        c_.lineStart = p;
        t.kind = raw::lineBreak;
        t.length = 0;
        return t;
      }
      if (!token(t)) {
        // Skipped: an unexpected character, or an unknown directive after
        // which resynchronization may have pushed the token to resume at.
        if (!c_.pushedBack.empty()) {
          RawToken resumed = std::move(c_.pushedBack.front());
          c_.pushedBack.pop_front();
          return resumed;
        }
        continue;
      }
      capLength(t);
      return t;
    }
  }

 private:
  // Scans the token at c_.pos into t; false when the character was
  // unexpected (reported and skipped).
  bool token(RawToken& t) {
    const char16_t*& p = c_.pos;
    char16_t ch = *p;
    auto op = [&](int kind, int length) {
      t.kind = kind;
      t.length = length;
      p += length;
      return true;
    };
    auto next = [&](std::size_t k) -> char16_t { return p + k < c_.end ? p[k] : 0; };
    switch (ch) {
      case u'!': return op(28, 1);
      case u'"': return quoted(t);
      case u'\'': return quoted(t);
      case u'#': return directive(t);
      case u'$': return op(35, 1);
      case u'(': return op(31, 1);
      case u')': return op(32, 1);
      case u'*': return op(7, 1);
      case u'+': return op(14, 1);
      case u',': return op(26, 1);
      case u'-': return next(1) == u'>' ? op(39, 2) : op(15, 1);
      case u'.':
        if (next(1) == u'.') return next(2) == u'.' ? op(38, 3) : op(37, 2);
        return op(36, 1);
      case u'/': return op(9, 1);
      case u':':
        if (next(1) == u'-') return op(24, 2);
        if (next(1) == u'=') return op(23, 2);
        if (next(1) == u':') return op(30, 2);
        return op(29, 1);
      case u';': return op(25, 1);
      case u'<':
        if (next(1) == u'=') return op(22, 2);
        if (next(1) == u'>') return op(17, 2);
        return op(20, 1);
      case u'=': return next(1) == u'=' ? op(112, 2) : op(16, 1);
      case u'>':
        if (next(1) == u'=') return op(21, 2);
        if (next(1) == u'<') return op(18, 2);
        return op(19, 1);
      case u'@':
        if (isUpperLetter(next(1))) {
          ++p;
          t.start = p;
          word(t, raw::globalVariable);
          return true;
        }
        return verbatim(t);
      case u'[': return op(33, 1);
      case u']': return op(34, 1);
      case u'\\': return op(40, 1);
      case u'^': return op(8, 1);
      case u'{': return op(raw::leftBrace, 1);
      case u'}': return op(raw::rightBrace, 1);
      case u'|': return next(1) == u'|' ? op(102, 2) : op(27, 1);
      case u'_':
        if (isIdentChar(next(1))) return word(t, raw::variable);
        return op(raw::anonymous, 1);
      default: break;
    }
    if (isDigit(ch)) return number(t);
    if (isUpperLetter(ch)) return word(t, raw::variable);
    if (isLowerLetter(ch)) return word(t, raw::name);
    std::u16string extra(1, ch);
    c_.report(117, c_.pointCursor(here(c_, p)), u"Unexpected character", extra);
    ++p;
    while (p < c_.end && isIdentChar(*p)) ++p;
    return false;
  }

  bool word(RawToken& t, int kind) {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    ++p;
    while (p < c_.end && isIdentChar(*p)) ++p;
    t.kind = kind;
    t.length = static_cast<uint32_t>(p - s);
    return true;
  }

  void capLength(RawToken& t) {
    if (t.kind == raw::lineBreak || t.kind == raw::endOfText) return;
    if (t.length > maxTokenLength) {
      c_.report(150, c_.pointCursor(packCursor(t.line, t.column)), u"Syntax error", u"");
      t.length = maxTokenLength;
      if (t.decoded.size() > maxTokenLength) t.decoded.resize(maxTokenLength);
    }
  }

  bool number(RawToken& t) {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    auto at = [&](const char16_t* q) -> char16_t { return q < c_.end ? *q : 0; };
    t.kind = raw::integer;
    if (*p == u'0' && (at(p + 1) == u'o' || at(p + 1) == u'O' || at(p + 1) == u'x' || at(p + 1) == u'X')) {
      bool hex = at(p + 1) == u'x' || at(p + 1) == u'X';
      auto digit = hex ? isHexDigit : isOctDigit;
      const char16_t* q = p + 2;
      if (!digit(at(q))) {
        c_.report(110, c_.stretchCursor(here(c_, s), here(c_, q)), u"Invalid integer literal format", u"");
        p = q;
        while (p < c_.end && isIdentChar(*p)) ++p;
        t.start = s;
        t.length = 1;  // the single "0"
        return true;
      }
      while (digit(at(q))) ++q;
      p = q;
      t.length = static_cast<uint32_t>(p - s);
      return true;
    }
    while (isDigit(at(p))) ++p;
    if (at(p) == u'.' && isDigit(at(p + 1))) {
      t.kind = raw::real;
      ++p;
      while (isDigit(at(p))) ++p;
    }
    if (at(p) == u'e' || at(p) == u'E') {
      const char16_t* mark = p;
      const char16_t* q = p + 1;
      if (at(q) == u'+' || at(q) == u'-') ++q;
      if (!isDigit(at(q))) {
        c_.report(111, c_.stretchCursor(here(c_, s), here(c_, q)), u"Invalid floating literal format", u"");
        t.length = static_cast<uint32_t>(mark - s);
        p = q;
        return true;
      }
      t.kind = raw::real;
      while (isDigit(at(q))) ++q;
      p = q;
    }
    t.length = static_cast<uint32_t>(p - s);
    return true;
  }

  // A literal between double or single quotes, decoded into t.decoded.
  bool quoted(RawToken& t) {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    char16_t quote = *p++;
    std::u16string& out = t.decoded;
    for (;;) {
      if (p >= c_.end || *p == u'\n') {
        c_.report(115, c_.stretchCursor(here(c_, s), here(c_, p)), u"Unterminated literal", u"");
        break;
      }
      char16_t ch = *p;
      if (ch == quote) {
        ++p;
        break;
      }
      if (ch != u'\\') {
        out += ch;
        ++p;
        continue;
      }
      const char16_t* escape = p;
      char16_t e = p + 1 < c_.end ? p[1] : 0;
      bool valid = true;
      char16_t value = u'?';
      std::size_t length = 2;
      switch (e) {
        case u'"': case u'\'': case u'\\': value = e; break;
        case u'n': value = u'\n'; break;
        case u'r': value = u'\r'; break;
        case u't': value = u'\t'; break;
        case u'u': {
          unsigned v = 0, k = 0;
          while (k < 4 && p + 2 + k < c_.end && isHexDigit(p[2 + k])) {
            char16_t h = p[2 + k];
            v = v * 16 + (isDigit(h) ? h - u'0' : (h | 0x20) - u'a' + 10);
            ++k;
          }
          length = 2 + k;
          valid = k == 4 && (v != 0 || quote == u'\'');
          if (valid) value = static_cast<char16_t>(v);
          break;
        }
        case u'\n':
          // The literal then ends unterminated at that line feed.
          length = 1;
          valid = false;
          break;
        default:
          valid = false;
          if (p + 1 >= c_.end) length = 1;
          break;
      }
      p += length;
      if (!valid) c_.report(113, c_.stretchCursor(here(c_, escape), here(c_, p)), u"Invalid escape sequence", u"");
      out += value;
    }
    t.kind = quote == u'\'' && out.size() == 1 ? raw::character : raw::string;
    t.length = static_cast<uint32_t>(out.size());
    return true;
  }

  // An at sign and a delimiter: the text up to the closing delimiter,
  // doubled closing delimiters standing for one. An unterminated literal is
  // reported from the at sign (taken before the text's line breaks move
  // the line) to the end of the text.
  bool verbatim(RawToken& t) {
    const char16_t*& p = c_.pos;
    packedCursor start = here(c_, p);
    ++p;
    t.kind = raw::string;
    if (p >= c_.end) {
      c_.report(115, c_.stretchCursor(start, here(c_, p)), u"Unterminated literal", u"");
      return true;
    }
    char16_t open = *p;
    if (isDisabledAsSharpSequenceBegin(open)) {
      c_.report(161, c_.stretchCursor(start, here(c_, p + 1)), u"Syntax error: token is expected",
                u"\" or another legal begin limiter");
      ++p;
      return true;
    }
    ++p;
    char16_t close = sharpSequenceEndBound(open);
    std::u16string& out = t.decoded;
    for (;;) {
      if (p >= c_.end) {
        c_.report(115, c_.stretchCursor(start, here(c_, p)), u"Unterminated literal", u"");
        break;
      }
      const char16_t* before = p;
      if (takeInnerLineBreak(c_, p)) {
        out.append(before, p);
        continue;
      }
      if (*p == close) {
        if (p + 1 < c_.end && p[1] == close) {
          out += close;
          p += 2;
          continue;
        }
        ++p;
        break;
      }
      out += *p++;
    }
    t.length = static_cast<uint32_t>(out.size());
    return true;
  }

  bool directive(RawToken& t) {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    ++p;
    const char16_t* w = p;
    if (p < c_.end && isLowerLetter(*p))
      while (p < c_.end && isLetter(*p)) ++p;
    std::u16string_view word(w, p - w);
    for (auto& d : directiveTable) {
      if (word.size() == d.word.size() && platform::compareNoCase(word, d.word) == 0) {
        t.kind = d.kind;
        t.start = s;
        t.length = static_cast<uint32_t>(p - s);
        if (std::any_of(word.begin(), word.end(), isUpperLetter))
          c_.report(153, c_.stretchCursor(here(c_, s), here(c_, p)),
                    u"The keyword or compiler directive must be in lower case", word);
        return true;
      }
    }
    // Not a directive: report, skip to the next section-level token.
    const char16_t* wordEnd = w;
    while (wordEnd < c_.end && isIdentChar(*wordEnd)) ++wordEnd;
    c_.report(161, c_.stretchCursor(here(c_, w), here(c_, wordEnd)), u"Syntax error: token is expected",
              u"preprocessor directive");
    p = wordEnd;
    resynchronize(c_);
    return false;
  }

  void lineComment() {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    packedCursor start = here(c_, s);
    // Up to the line feed: on a line ending in a carriage return and a line
    // feed the carriage return belongs to the comment, as written.
    while (p < c_.end && *p != u'\n') ++p;
    const char16_t* last = p - 1;
    collect(start, packCursor(c_.line, columnAt(c_, last)), std::u16string_view(s, p - s), false);
  }

  void blockComment() {
    const char16_t*& p = c_.pos;
    const char16_t* s = p;
    packedCursor start = here(c_, s);
    int depth = 1;
    p += 2;
    while (depth > 0) {
      if (p >= c_.end) {
        c_.report(116, c_.stretchCursor(start, here(c_, p)), u"Unexpected end of file - unterminated comment", u"");
        break;
      }
      if (takeInnerLineBreak(c_, p)) continue;
      char16_t ch = *p;
      if (ch == u'/' && p + 1 < c_.end && p[1] == u'*') {
        ++depth;
        p += 2;
      } else if (ch == u'*' && p + 1 < c_.end && p[1] == u'/') {
        --depth;
        p += 2;
      } else if (ch == u'"' || ch == u'\'') {
        skipQuotedInComment();
      } else if (ch == u'@' && p + 1 < c_.end && !isDisabledAsSharpSequenceBegin(p[1])) {
        skipVerbatimInComment();
      } else {
        ++p;
      }
    }
    const char16_t* last = p > s ? p - 1 : s;
    collect(start, packCursor(c_.line, columnAt(c_, last)), std::u16string_view(s, p - s), true);
  }

  void skipQuotedInComment() {
    const char16_t*& p = c_.pos;
    char16_t quote = *p++;
    while (p < c_.end && *p != u'\n') {
      if (*p == quote) {
        ++p;
        return;
      }
      if (*p == u'\\') {
        ++p;
        if (p < c_.end && *p == u'u') {
          ++p;
          for (int k = 0; k < 4 && p < c_.end && isHexDigit(*p); ++k) ++p;
          continue;
        }
        if (p < c_.end && *p != u'\n') ++p;
        continue;
      }
      ++p;
    }
  }

  void skipVerbatimInComment() {
    const char16_t*& p = c_.pos;
    char16_t close = sharpSequenceEndBound(p[1]);
    p += 2;
    while (p < c_.end) {
      if (takeInnerLineBreak(c_, p)) continue;
      if (*p == close) {
        if (p + 1 < c_.end && p[1] == close) {
          p += 2;
          continue;
        }
        ++p;
        return;
      }
      ++p;
    }
  }

  void collect(packedCursor start, packedCursor end, std::u16string_view text, bool block) {
    if (!c_.collectingComments) return;
    auto* b = c_.builder;
    auto* k = b->mk_comment(b->mk_shortCursor(c_.source, start, end), c_.tree().copy(text), block);
    if (c_.lastCommentCursor)
      b->addComment2cursor(c_.lastCommentCursor, k, false);
    else
      c_.pendingComments = concat(c_.tree(), c_.pendingComments, makeList(c_.tree(), {k}));
  }

  ParseContext& c_;
};

RawToken takeRaw(ParseContext& c) {
  if (!c.pushedBack.empty()) {
    RawToken t = std::move(c.pushedBack.front());
    c.pushedBack.pop_front();
    return t;
  }
  return Scanner(c).scan();
}

std::u16string_view sourceText(const RawToken& t) { return {t.start, t.length}; }

}  // namespace

void prepareLexer(ParseContext& c) {
  const auto& symbols = fixedSymbols();
  c.keywords.clear();
  for (std::size_t i = 0; i < std::size(keywordTable); ++i)
    c.keywords.emplace(symbols.keyword[i].identity(), &keywordTable[i]);
}

const KeywordEntry* lookUpKeyword(const ParseContext& c, Symbol symbol, uint32_t mask) {
  auto it = c.keywords.find(symbol.identity());
  if (it == c.keywords.end()) return nullptr;
  if (it->second->flags != 0 && (it->second->flags & mask) == 0) return nullptr;
  return it->second;
}

bool isSectionLevelToken(int token) {
  switch (token) {
    case TK_INTERFACE: case TK_CLASS: case TK_IMPLEMENT: case TK_END: case TK_INHERITS: case TK_SUPPORTS:
    case TK_OPEN: case TK_CONSTANTS: case TK_CLAUSES: case TK_RESOLVE: case TK_PREDICATES: case TK_DOMAINS:
    case TK_FACTS: case TK_CONSTRUCTORS: case TK_SINGLE: case TK_PROCEDURE: case TK_ERRONEOUS: case TK_FAILURE:
    case TK_DETERM: case TK_NONDETERM: case TK_MULTI: case TK_DELEGATE: case TK_PROPERTIES: case TK_MONITOR:
      return true;
    default:
      for (auto& d : directiveTable)
        if (d.token == token) return true;
      return false;
  }
}

namespace {

// The symbol of word lower-cased, made in a buffer on the stack (words longer
// than the buffer, which are rare, go through a string); changed tells
// whether lower-casing changed any character.
Symbol lowerCaseSymbol(std::u16string_view word, bool& changed) {
  char16_t buffer[128];
  if (word.size() > std::size(buffer)) {
    std::u16string lowered = platform::toLower(word);
    changed = lowered != word;
    return intern(lowered);
  }
  char16_t difference = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char16_t ch = word[i];
    char16_t lower = ch < 127 ? (ch >= u'A' && ch <= u'Z' ? ch + (u'a' - u'A') : ch) : platform::toLower(ch);
    difference |= lower ^ ch;
    buffer[i] = lower;
  }
  changed = difference != 0;
  return intern({buffer, word.size()});
}

// The token's symbol (the lower-cased word) and its text as written; a word
// already in lower case shares the symbol's text, any other is interned
// too, so repeated names take no new memory.
void setNameOf(TokenNode& node, std::u16string_view word) {
  bool changed = false;
  node.symbol = lowerCaseSymbol(word, changed);
  node.text = changed ? intern(word).text() : node.symbol.text();
}

// The text of a numeric literal lower-cased, in the tree's arena.
std::u16string_view lowerCaseCopy(Arena& arena, std::u16string_view text) {
  std::u16string_view copy = arena.copy(text);
  auto* p = const_cast<char16_t*>(copy.data());
  for (std::size_t i = 0; i < copy.size(); ++i) p[i] = platform::toLower(p[i]);
  return copy;
}

// readToken's work: the token goes into c.lastToken.
int readNextToken(ParseContext& c, Location& location) {
  if (c.redeliver) {
    c.redeliver = false;
    location = c.savedLocation;
    return c.redeliverToken;
  }
  for (;;) {
    RawToken t = takeRaw(c);
    if (t.kind == raw::lineBreak) continue;
    uint32_t endColumn = t.column + t.length + (t.kind == raw::string ? 2 : 0);
    packedCursor start = packCursor(t.line, t.column);
    packedCursor end = packCursor(t.line, endColumn);
    Location look = c.location(start, end);
    if (c.collectingComments && t.kind != raw::endOfText) c.lastCommentCursor = look.made;
    TokenNode& node = c.lastToken;
    node = TokenNode{t.kind, Symbol(), std::u16string_view(), start, end, look.made};
    c.current = &node;
    c.lastTokenLocation = look;
    c.savedLocation = look;
    location = look;
    Arena& tree = c.tree();
    const auto& symbols = fixedSymbols();
    switch (t.kind) {
      case raw::endOfText: return 0;
      case raw::integer:
      case raw::real:
        node.text = lowerCaseCopy(tree, sourceText(t));
        return t.kind == raw::integer ? TK_INTEGER : TK_REAL;
      case raw::string: {
        std::u16string joined = std::move(t.decoded);
        for (;;) {
          RawToken n = takeRaw(c);
          if (n.kind == raw::lineBreak) continue;
          if (n.kind != raw::string) {
            c.pushedBack.push_back(std::move(n));
            break;
          }
          joined += n.decoded;
        }
        node.text = tree.copy(joined);
        return TK_STRING;
      }
      case raw::character:
        node.text = tree.copy(t.decoded);
        return TK_CHAR;
      case raw::name: {
        auto word = sourceText(t);
        setNameOf(node, word);
        if (auto* k = lookUpKeyword(c, node.symbol, c.mask)) {
          node.kind = k->kind;
          if (std::any_of(word.begin(), word.end(), isUpperLetter))
            c.report(153, c.stretchCursor(start, end), u"The keyword or compiler directive must be in lower case",
                     word);
          return k->token;
        }
        return TK_NAME;
      }
      case raw::variable:
      case raw::globalVariable:
        setNameOf(node, sourceText(t));
        return t.kind == raw::variable ? TK_VARIABLE : TK_GLOBALVAR;
      case raw::leftBrace: return TK_LBRACE;
      case raw::rightBrace: return TK_RBRACE;
      default: {
        std::size_t index = 0;
        if (auto* d = directiveOfKind(t.kind, &index)) {
          node.symbol = symbols.directive[index];
          node.text = node.symbol.text();
          return d->token;
        }
        if (auto* o = operatorOfKind(t.kind, &index)) {
          node.symbol = symbols.operatorText[index];
          node.text = node.symbol.text();
          return o->token;
        }
        c.report(98, c.pointCursor(start), u"yylex(): invalid token", u"");
        return 0;
      }
    }
  }
}

}  // namespace

int readToken(ParseContext& c, TokenNode& value, Location& location) {
  int token = readNextToken(c, location);
  value = c.lastToken;
  return token;
}

bool resynchronize(ParseContext& c) {
  if (c.redeliver) {
    // The token that raised the error is redelivered when it can restart a
    // section; the saved look-ahead is its value.
    int token = 0;
    if (c.current) {
      int kind = c.current->kind;
      for (auto& k : keywordTable)
        if (k.kind == kind) token = k.token;
      std::size_t index = 0;
      if (auto* d = directiveOfKind(kind, &index)) token = d->token;
    }
    if (token != 0 && isSectionLevelToken(token)) {
      c.redeliverToken = token;
      return true;
    }
  }
  c.redeliver = false;
  for (;;) {
    RawToken t = takeRaw(c);
    switch (t.kind) {
      case raw::lineBreak: continue;
      case raw::endOfText:
        c.pushedBack.push_back(std::move(t));
        return false;
      case raw::name: {
        bool changed = false;
        auto* k = lookUpKeyword(c, lowerCaseSymbol(sourceText(t), changed), 0);
        if (k && k->flags == 0) {
          c.pushedBack.push_back(std::move(t));
          return true;
        }
        continue;
      }
      case 36: {  // "."
        uint32_t m = c.mask;
        if (m == 2 || m == 4 || m == 0x10 || m == 0x20 || m == 0x40 || m == 0x200) return true;
        continue;
      }
      default: {
        std::size_t index = 0;
        if (directiveOfKind(t.kind, &index)) {
          c.pushedBack.push_back(std::move(t));
          return true;
        }
        continue;
      }
    }
  }
}

}  // namespace zrk::compilerC
