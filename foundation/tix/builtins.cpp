#include "foundation/tix/builtins.h"

#include "foundation/tix/termWriter.h"
#include "foundation/tix/tix.h"
#include "foundation/tix/tixError.h"

#include <compare>
#include <cstdint>

namespace zrk::tix {

namespace {



// The order of two values; raises runError for values that have none.
std::partial_ordering compareValues(tix& t, const term& a, const term& b) {
  term x = t.evaluate(a), y = t.evaluate(b);
  const termBase& dx = deref(x);
  const termBase& dy = deref(y);
  if (isInteger(dx) && isInteger(dy)) return dx.integer() <=> dy.integer();
  if (isNumber(dx) && isNumber(dy)) return asReal(dx) <=> asReal(dy);
  if (dx.kind() == termKind::str && dy.kind() == termKind::str) return dx.text() <=> dy.text();
  if (dx.kind() == termKind::char_ && dy.kind() == termKind::char_) return dx.integer() <=> dy.integer();
  throw runError(u"Values that cannot be compared",
                 writeTerm(x, writeMode::quoted) + u", " + writeTerm(y, writeMode::quoted));
}

bool equals(tix& t, const std::vector<term>& a) { return t.unify(t.evaluate(a[0]), t.evaluate(a[1])); }

bool notUnifiable(tix& t, const std::vector<term>& a) { return !t.unifiable(t.evaluate(a[0]), t.evaluate(a[1])); }

bool same(tix&, const std::vector<term>& a) { return identical(a[0], a[1]); }
bool notSame(tix&, const std::vector<term>& a) { return !identical(a[0], a[1]); }
bool less(tix& t, const std::vector<term>& a) { return compareValues(t, a[0], a[1]) < 0; }
bool greater(tix& t, const std::vector<term>& a) { return compareValues(t, a[0], a[1]) > 0; }
bool lessOrEqual(tix& t, const std::vector<term>& a) { return compareValues(t, a[0], a[1]) <= 0; }
bool greaterOrEqual(tix& t, const std::vector<term>& a) { return compareValues(t, a[0], a[1]) >= 0; }
bool different(tix& t, const std::vector<term>& a) { return compareValues(t, a[0], a[1]) != 0; }

bool write(tix& t, const std::vector<term>& a) {
  std::u16string text;
  for (const term& arg : a) text += writeTerm(arg, writeMode::write);
  t.write(text);
  return true;
}

bool newLine(tix& t, const std::vector<term>&) {
  t.write(u"\n");
  return true;
}

bool halt(tix& t, const std::vector<term>&) { return t.halt_p(); }

bool betweenFrom(tix& t, int64_t low, int64_t high, const term& x) {
  if (low > high) return false;
  if (low < high) t.backtrackpoint([&t, low, high, x] { return betweenFrom(t, low + 1, high, x); });
  return t.unify(x, makeInteger(low));
}

bool between(tix& t, const std::vector<term>& a) {
  term low = t.evaluate(a[0]), high = t.evaluate(a[1]);
  if (!isInteger(deref(low)) || !isInteger(deref(high)))
    throw runError(u"between needs integer bounds",
                   writeTerm(low, writeMode::quoted) + u", " + writeTerm(high, writeMode::quoted));
  const termBase& x = deref(a[2]);
  if (x.kind() != termKind::var) {
    term value = t.evaluate(a[2]);
    const termBase& v = deref(value);
    return isInteger(v) && v.integer() >= deref(low).integer() && v.integer() <= deref(high).integer();
  }
  return betweenFrom(t, deref(low).integer(), deref(high).integer(), a[2]);
}

bool memberFrom(tix& t, const term& x, const term& list) {
  term cell = derefTerm(list);
  if (cell->kind() != termKind::list) return false;
  term rest = cell->tail();
  if (derefTerm(rest)->kind() == termKind::list) t.backtrackpoint([&t, x, rest] { return memberFrom(t, x, rest); });
  return t.unify(x, cell->head());
}

bool member(tix& t, const std::vector<term>& a) { return memberFrom(t, a[0], a[1]); }

struct builtin {
  std::u16string_view name;
  int arity;  // -1: any
  builtinPredicate predicate;
};

constexpr builtin builtins[] = {
    {u"=", 2, equals},        {u"\\=", 2, notUnifiable},      {u"==", 2, same},          {u"\\==", 2, notSame},
    {u"<", 2, less},          {u">", 2, greater},             {u"=<", 2, lessOrEqual},   {u">=", 2, greaterOrEqual},
    {u"<>", 2, different},    {u"write", -1, write},          {u"nl", 0, newLine},       {u"between", 3, between},
    {u"member", 2, member},   {u"halt", 0, halt},
};

}  // namespace

builtinPredicate findBuiltin(std::u16string_view name, size_t arity) {
  for (const auto& b : builtins)
    if (b.name == name && (b.arity < 0 || static_cast<size_t>(b.arity) == arity)) return b.predicate;
  return nullptr;
}

}  // namespace zrk::tix
