// The pieces the grammar actions are made of: list building, names made
// from tokens, span cursors, the checks of expected token texts and the
// syntax error report. Used by grammar.y only.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "compiler/parser/lexer.h"
#include "compiler/parser/lexerTables.h"

namespace zrk::compilerC {

inline yTree::yTreeBuilder_interface& B(ParseContext& c) { return *c.builder; }

// Lists: a value that is absent (after an error production) adds nothing.
inline RawList emptyList() { return {nullptr, nullptr}; }
inline RawList append(ParseContext& c, RawList list, const void* value) {
  if (!value) return list;
  auto* cell = c.tree().make<ListCell>(value, nullptr);
  if (list.last) list.last->next = cell; else list.first = cell;
  list.last = cell;
  return list;
}
inline RawList single(ParseContext& c, const void* value) { return append(c, emptyList(), value); }
// value followed by the cells of list (which are shared).
inline RawList prepend(ParseContext& c, const void* value, RawList list) {
  if (!value) return list;
  auto* cell = c.tree().make<ListCell>(value, list.first);
  return {cell, list.last ? list.last : cell};
}
template <class T>
List<T> list(RawList l) { return List<T>(l.first); }

// The token's cursor: the one made with it (comments on), else a new one.
inline cursor* tokenCursor(ParseContext& c, const TokenNode* t) {
  return t->tokenCursor ? t->tokenCursor : B(c).mk_Cursor_noComments(c.source, t->start, t->end);
}
inline cursor* cursorOfTerm(ParseContext& c, const yTree::yTerm* t) { return B(c).getCursor_yTerm(t); }
template <class T>
T firstOf(RawList l) { return l.first ? static_cast<T>(l.first->value) : nullptr; }

// Comment bookkeeping (only while comments are collected): post(T), the
// comments the lexer attached after token T, move to the front of the
// target's pre-comments or the end of its post-comments, once. An action
// whose target exists only after it has built a name from T takes post(T)
// first, so that the name does not carry the comments as well.
inline List<const syntax::comment*> takePost(ParseContext& c, const TokenNode* t) {
  if (!c.collectingComments || !t || !t->tokenCursor) return {};
  auto taken = B(c).getCommentList(t->tokenCursor, false);
  B(c).clearCommentList(t->tokenCursor, false);
  return taken;
}
inline void addComments(ParseContext& c, cursor* target, List<const syntax::comment*> comments, bool toPre) {
  if (target) B(c).addCommentList2cursor(target, comments, toPre);
}
inline void movePost(ParseContext& c, const TokenNode* t, cursor* target, bool toPre) {
  if (target) addComments(c, target, takePost(c, t), toPre);
}
// The cursor that the comments read next attach to.
inline void setLastCursor(ParseContext& c, cursor* last) {
  if (c.collectingComments && last) c.lastCommentCursor = last;
}
inline void setLastCursor(ParseContext& c, const Location& last) {
  if (c.collectingComments) setLastCursor(c, last.get());
}
inline void moveToFirstScope(ParseContext& c, const TokenNode* keyword, RawList scopes) {
  if (auto* first = firstOf<const yTree::yScopeExpr*>(scopes))
    movePost(c, keyword, B(c).getCursor_yScopeExpr(first), true);
}
// post("(" or "[") to the first element; the last element's cursor becomes
// the last cursor. False for an empty list.
inline bool moveToFirstTerm(ParseContext& c, const TokenNode* open, RawList terms) {
  auto* first = firstOf<const yTree::yTerm*>(terms);
  if (!first) return false;
  movePost(c, open, cursorOfTerm(c, first), true);
  setLastCursor(c, cursorOfTerm(c, static_cast<const yTree::yTerm*>(terms.last->value)));
  return true;
}

// The cursor of a name made from token T, carrying post: its own, since
// with comments on comments move between it and the token's.
inline cursor* nameCursor(ParseContext& c, const TokenNode* t, List<const syntax::comment*> post) {
  return B(c).mk_Cursor(c.source, t->start, t->end, {}, post);
}

// name(T): a cursor over the token with the comments the lexer attached
// after it, the token's symbol and its text as written.
inline const yTree::yName* nameOf(ParseContext& c, const TokenNode* t) {
  auto post = t->tokenCursor ? t->tokenCursor->postComments : List<const syntax::comment*>();
  return B(c).mk_Name(nameCursor(c, t, post), t->symbol, t->text);
}

// A name the grammar makes itself ("\" of a namespace path).
inline const yTree::yName* madeName(ParseContext& c, cursor* at, std::u16string_view text) {
  Symbol s = intern(text);
  return B(c).mk_Name(at, s, s.text());
}

// An upper-case word where a lower-case name is required: reported, then
// taken as the name whose text is its lower-cased symbol.
inline const yTree::yName* upperCaseName(ParseContext& c, const TokenNode* t) {
  c.report(155, tokenCursor(c, t), u"The identifier must start with a lowercase letter", t->text);
  return B(c).mk_Name(nameCursor(c, t, {}), t->symbol, t->symbol.text());
}

inline void expected(ParseContext& c, const TokenNode* t, std::u16string_view text) {
  c.report(161, tokenCursor(c, t), u"Syntax error: token is expected", text);
}
// The token must have the text; otherwise reported, and taken as if it had.
inline void mustBe(ParseContext& c, const TokenNode* t, std::u16string_view text) {
  if (t->text != text) expected(c, t, text);
}
inline void mustBeWord(ParseContext& c, const TokenNode* t, std::u16string_view word) {
  if (t->symbol != intern(word)) expected(c, t, word);
}
inline void syntaxErrorAt(ParseContext& c, cursor* at) { c.report(150, at, u"Syntax error", u""); }

// An operator use: the application of the operator's name to its operands
// (one for the unary forms); the infix name "in" is the symbol "in$". The
// comments after the operator go before its (right) operand.
inline bool isInfixIn(const TokenNode* t) {
  static const Symbol in = intern(u"in");
  return t->symbol == in;
}
inline const yTree::yTerm* operatorApplication(ParseContext& c, cursor* span, const TokenNode* op,
                                               const yTree::yTerm* left, const yTree::yTerm* right) {
  movePost(c, op, cursorOfTerm(c, right ? right : left), true);
  setLastCursor(c, right ? span : cursorOfTerm(c, left));
  static const Symbol inFunctor = intern(u"in$");
  Symbol symbol = isInfixIn(op) ? inFunctor : op->symbol;
  auto* functor = B(c).mk_NamedTerm(B(c).mk_Name(nameCursor(c, op, {}), symbol, op->text));
  RawList operands = right ? append(c, single(c, left), right) : single(c, left);
  return B(c).mk_TermApplication(span, functor, list<const yTree::yTerm*>(operands));
}

inline NumericDefinition integralDefinition(ParseContext& c, cursor* span, const yTree::yTypeExpression* base,
                                            const yTree::yRange* range, const yTree::yTerm* size,
                                            RawList attributes) {
  auto* type = B(c).mk_IntegralTypeExpression(span, base, B(c).mk_NumericProperty(range, size));
  return {B(c).mk_TypeExprDomainDefinition(type), attributes};
}
inline NumericDefinition floatDefinition(ParseContext& c, cursor* span, const yTree::yTypeExpression* base,
                                         const yTree::yRange* range, const yTree::yTerm* size, RawList attributes) {
  auto* type = B(c).mk_FloatTypeExpression(span, base, B(c).mk_NumericProperty(range, size));
  return {B(c).mk_TypeExprDomainDefinition(type), attributes};
}

// An arity: "/" (checked), the digits or not, an ellipsis or not, "->" for
// a function.
inline const yTree::yPredicateResolutionProperties* resolutionProperties(ParseContext& c, cursor* span,
                                                                         const TokenNode* slash,
                                                                         const TokenNode* digits, bool ellipsis,
                                                                         bool function) {
  mustBe(c, slash, u"/");
  auto* arity = digits ? B(c).mk_ResolutionProperty_Arity(span, digits->text) : B(c).mk_ResolutionProperty_DummyArity();
  auto* dots = ellipsis ? B(c).mk_ResolutionProperty_Ellipsis(span) : B(c).mk_ResolutionProperty_NoEllipsis();
  bool kind = function ? B(c).mk_ResolutionProperty_Function() : B(c).mk_ResolutionProperty_Predicate();
  return B(c).mk_ResolutionProperties(span, kind, arity, dots);
}

// The span of a production of n symbols; rhs[0] is the symbol below them on
// the stack (null at the bottom).
inline Location spanOf(ParseContext& c, const Location* rhs, int n) {
  if (n == 1) return rhs[1];
  if (n > 1) {
    const Location& first = rhs[1];
    const Location& last = rhs[n];
    if (first.isNull()) return last;
    if (last.isNull() || first.end == last.end) return first;
    return c.location(first.start, last.end);
  }
  const Location& below = rhs[0];
  const Location& token = c.lastTokenLocation;
  if (below.isNull() || below.end == token.end) return token;
  return c.location(token.start, below.end);
}

// Moves the engine's three stacks into larger buffers of the parse context
// (trivially copyable entries), doubling up to maxDepth entries; at the limit
// it reports 158 and leaves the size, so that the engine abandons the parse.
template <class S, class V, class L, class N>
void growStacks(ParseContext& c, S** states, std::size_t stateBytes, V** values, std::size_t valueBytes,
                L** cursors, std::size_t cursorBytes, N* size) {
  constexpr N maxDepth = 32000;
  if (*size >= maxDepth) {
    packedCursor at = c.current ? c.current->start : 0;
    c.report(158, c.pointCursor(at), u"Overflow during syntax parse", u"");
    return;
  }
  N grown = *size * 2 < maxDepth ? *size * 2 : maxDepth;
  auto move = [&](auto** stack, std::size_t bytes, std::vector<std::byte>& storage) {
    using T = std::remove_pointer_t<std::remove_reference_t<decltype(*stack)>>;
    std::vector<std::byte> larger(grown * sizeof(T));
    std::memcpy(larger.data(), *stack, bytes);
    storage.swap(larger);
    *stack = reinterpret_cast<T*>(storage.data());
  };
  move(states, stateBytes, c.stateStack);
  move(values, valueBytes, c.valueStack);
  move(cursors, cursorBytes, c.cursorStack);
  *size = grown;
}

int runEngine(ParseContext& c);
std::size_t grammarRuleCount();
std::size_t grammarNonterminalCount();
std::size_t grammarTokenCount();

}  // namespace zrk::compilerC
