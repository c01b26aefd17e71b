#include "foundation/tix/unification.h"

#include "foundation/tix/tixError.h"

#include <utility>

namespace zrk::tix {

namespace {

// Atomic terms: equal kind class and value.
bool sameAtomic(const termBase& x, const termBase& y) {
  if (isInteger(x) && isInteger(y)) return x.integer() == y.integer();
  if (x.kind() != y.kind()) return false;
  switch (x.kind()) {
    case termKind::atom:
    case termKind::str: return x.name() == y.name();
    case termKind::real: return x.realValue() == y.realValue();
    case termKind::char_:
    case termKind::pointer: return x.integer() == y.integer();
    case termKind::object: return x.object() == y.object();
    case termKind::nill: return true;
    default: return false;
  }
}

bool compound(const termBase& x) { return x.kind() == termKind::cmp || x.kind() == termKind::list; }

// The structural walk both operations share: the arguments before the last
// recurse (counting depth), the last one loops.
template <class Leaf>
bool walk(const term& a, const term& b, unsigned depth, Leaf&& leaf) {
  if (depth > maxNesting) throw runError(u"Terms nest too deeply", u"");
  term x = a, y = b;
  for (;;) {
    bool done = false;
    if (auto result = leaf(x, y, done); done) return result;
    const termBase& dx = deref(x);
    const termBase& dy = deref(y);
    if (dx.kind() != dy.kind() || dx.args().size() != dy.args().size() ||
        (dx.kind() == termKind::cmp && dx.name() != dy.name()))
      return false;
    const auto& xs = dx.args();
    const auto& ys = dy.args();
    for (size_t i = 0; i + 1 < xs.size(); ++i)
      if (!walk(xs[i], ys[i], depth + 1, leaf)) return false;
    term nextX = xs.back(), nextY = ys.back();
    x = std::move(nextX);
    y = std::move(nextY);
  }
}

}  // namespace

void trail::bind(const term& variable, term value) {
  variable->binding_ = std::move(value);
  if (variable->integer_ < threshold_) bound_.push_back(variable);
}

void trail::undoTo(size_t mark) {
  while (bound_.size() > mark) {
    bound_.back()->binding_.reset();
    bound_.pop_back();
  }
}

bool unify(const term& a, const term& b, trail& t, bool checkOccurs) {
  return walk(a, b, 0, [&t, checkOccurs](const term& x, const term& y, bool& done) {
    term dx = derefTerm(x), dy = derefTerm(y);
    done = true;
    if (dx == dy) return true;
    if (dx->kind() == termKind::var) {
      if (checkOccurs && compound(*dy) && occurs(dx.get(), dy)) return false;
      t.bind(dx, dy);
      return true;
    }
    if (dy->kind() == termKind::var) {
      if (checkOccurs && compound(*dx) && occurs(dy.get(), dx)) return false;
      t.bind(dy, dx);
      return true;
    }
    if (compound(*dx) && compound(*dy)) {
      done = false;
      return false;
    }
    return sameAtomic(*dx, *dy);
  });
}

bool identical(const term& a, const term& b) {
  return walk(a, b, 0, [](const term& x, const term& y, bool& done) {
    term dx = derefTerm(x), dy = derefTerm(y);
    done = true;
    if (dx == dy) return true;
    if (dx->kind() == termKind::var || dy->kind() == termKind::var) return false;
    if (compound(*dx) && compound(*dy)) {
      done = false;
      return false;
    }
    return sameAtomic(*dx, *dy);
  });
}

}  // namespace zrk::tix
