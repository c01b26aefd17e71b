#include "compiler/eTree/eTreeEquality.h"

#include <algorithm>

namespace zrk::compiler {

namespace {

bool sameComments(List<const syntax::comment*> a, List<const syntax::comment*> b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if ((*i)->where != (*j)->where || (*i)->text != (*j)->text || (*i)->isBlock != (*j)->isBlock) return false;
  return i == a.end() && j == b.end();
}

}  // namespace

bool isSameCursor(const syntax::cursor& a, const syntax::cursor& b) {
  return a.where == b.where && sameComments(a.preComments, b.preComments) &&
         sameComments(a.postComments, b.postComments);
}

namespace eTree {
namespace {

// Scalars, enumerations, symbols, texts and object identities.
template <class T>
bool eq(const T& a, const T& b) {
  return a == b;
}
bool eq(const syntax::cursor& a, const syntax::cursor& b) { return isSameCursor(a, b); }
bool eq(binaryValue a, binaryValue b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
bool eq(basicTypes::compileTimeInt_ex a, basicTypes::compileTimeInt_ex b) {
  return a.value == b.value && a.isSigned == b.isSigned;
}
#define ZRK_EQ_NODE(domain, table) \
  [[maybe_unused]] bool eq(const domain* a, const domain* b) { return equalValues(a, b); }
ZRK_ETREE_UNIONS(ZRK_EQ_NODE)
ZRK_ETREE_RECORDS(ZRK_EQ_NODE)
#undef ZRK_EQ_NODE
template <class T>
bool eq(List<T> a, List<T> b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!eq(*i, *j)) return false;
  return i == a.end() && j == b.end();
}
template <class T>
bool eq(const std::optional<T>& a, const std::optional<T>& b) {
  return a.has_value() == b.has_value() && (!a || eq(*a, *b));
}

}  // namespace

#define ZRK_EQ_FIELD(name, type) &&eq(a->name, b->name)
#define ZRK_EQ_CASE(D, alt, fields)                                 \
  case D::Kind::alt: {                                              \
    [[maybe_unused]] auto* a = static_cast<const D::alt*>(x);       \
    [[maybe_unused]] auto* b = static_cast<const D::alt*>(y);       \
    return true fields;                                             \
  }
#define ZRK_EQ_UNION(domain, table)                                    \
  bool equalValues(const domain* x, const domain* y) {                 \
    if (x == y) return true;                                           \
    if (x->kind != y->kind) return false;                              \
    switch (x->kind) { table(ZRK_EQ_CASE, ZRK_EQ_FIELD, domain) }      \
    return false;                                                      \
  }
#define ZRK_EQ_RECORD_BODY(D, alt, fields) return true fields;
#define ZRK_EQ_RECORD(domain, table)                                   \
  bool equalValues(const domain* a, const domain* b) {                 \
    if (a == b) return true;                                           \
    table(ZRK_EQ_RECORD_BODY, ZRK_EQ_FIELD, domain)                    \
  }
ZRK_ETREE_UNIONS(ZRK_EQ_UNION)
ZRK_ETREE_RECORDS(ZRK_EQ_RECORD)

}  // namespace eTree
}  // namespace zrk::compiler
