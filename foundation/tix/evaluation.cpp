// Evaluation: arithmetic, string joining and function calls.
#include "foundation/tix/termWriter.h"
#include "foundation/tix/tix.h"
#include "foundation/tix/tixError.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace zrk::tix {

namespace {


bool isArithmetic(const termBase& t) {
  if (t.kind() != termKind::cmp) return false;
  std::u16string_view name = t.name();
  if (t.args().size() == 1) return name == u"-";
  return t.args().size() == 2 &&
         (name == u"+" || name == u"-" || name == u"*" || name == u"/" || name == u"mod" || name == u"div");
}

[[noreturn]] void overflow(std::u16string_view op, int64_t x, int64_t y) {
  std::string text = std::to_string(x) + " " + std::string(op.begin(), op.end()) + " " + std::to_string(y);
  throw runError(u"Integer overflow", std::u16string(text.begin(), text.end()));
}

// Integer arithmetic in 64 bits, overflow raising; division truncates,
// div and mod round towards minus infinity.
term integerOperation(std::u16string_view op, int64_t x, int64_t y) {
  int64_t result = 0;
  if (op == u"+") {
    if (__builtin_add_overflow(x, y, &result)) overflow(op, x, y);
  } else if (op == u"-") {
    if (__builtin_sub_overflow(x, y, &result)) overflow(op, x, y);
  } else if (op == u"*") {
    if (__builtin_mul_overflow(x, y, &result)) overflow(op, x, y);
  } else {
    if (y == 0) throw runError(u"Division by zero", u"");
    if (x == std::numeric_limits<int64_t>::min() && y == -1) overflow(op, x, y);
    result = x / y;
    int64_t remainder = x % y;
    if (op == u"mod") {
      result = remainder != 0 && ((remainder < 0) != (y < 0)) ? remainder + y : remainder;
    } else if (op == u"div" && remainder != 0 && ((remainder < 0) != (y < 0))) {
      --result;
    }
  }
  return makeInteger(result);
}

term realOperation(std::u16string_view op, double x, double y) {
  if (op == u"+") return makeReal(x + y);
  if (op == u"-") return makeReal(x - y);
  if (op == u"*") return makeReal(x * y);
  if (op == u"/") {
    if (y == 0) throw runError(u"Division by zero", u"");
    return makeReal(x / y);
  }
  throw runError(u"mod and div need integers", u"");
}

class evaluator {
 public:
  explicit evaluator(tix& t, const isFunctionSupportedResponder& functions) : tix_(t), functions_(functions) {}

  term value(const term& t, unsigned depth) {
    if (depth > maxNesting) throw runError(u"Terms nest too deeply", u"");
    term d = derefTerm(t);
    switch (d->kind()) {
      case termKind::list: return list(d, depth);
      case termKind::cmp: return compound(d, depth);
      default: return d;
    }
  }

 private:
  term list(const term& t, unsigned depth) {
    std::vector<term> elements;
    term rest = t;
    while (rest->kind() == termKind::list) {
      elements.push_back(value(rest->head(), depth + 1));
      rest = derefTerm(rest->tail());
    }
    term result = rest->kind() == termKind::nill ? rest : value(rest, depth + 1);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) result = makeList(std::move(*it), std::move(result));
    return result;
  }

  term compound(const term& t, unsigned depth) {
    std::vector<term> args;
    for (const term& arg : t->args()) args.push_back(value(arg, depth + 1));
    if (isArithmetic(*t)) {
      std::u16string_view op = t->name();
      if (args.size() == 1) {
        const termBase& x = deref(args[0]);
        if (isInteger(x)) return integerOperation(u"-", 0, x.integer());
        if (x.kind() == termKind::real) return makeReal(-x.realValue());
      } else {
        const termBase& x = deref(args[0]);
        const termBase& y = deref(args[1]);
        if (isInteger(x) && isInteger(y)) return integerOperation(op, x.integer(), y.integer());
        if (isNumber(x) && isNumber(y)) return realOperation(op, asReal(x), asReal(y));
        if (op == u"+" && x.kind() == termKind::str && y.kind() == termKind::str) return makeStr(x.text() + y.text());
      }
      throw runError(u"Arithmetic on values that are no numbers", writeTerm(makeCmp(t->name(), args), writeMode::quoted));
    }
    if (functions_) {
      if (auto invoker = functions_(tix_, t->name())) return (*invoker)(tix_, t->name(), makeList(args));
    }
    return makeCmp(t->name(), std::move(args));
  }

  tix& tix_;
  const isFunctionSupportedResponder& functions_;
};

}  // namespace

term tix::evaluate(const term& t) { return evaluator(*this, functionResponder_).value(t, 0); }

std::optional<int32_t> tix::_tryEvalInt(const term& t) {
  term value;
  try {
    value = evaluate(t);
  } catch (const Exception& e) {
    if (e.kind() != u"tix::runError") throw;
    return std::nullopt;
  }
  const termBase& v = deref(value);
  if (!isInteger(v) || v.integer() < std::numeric_limits<int32_t>::min() ||
      v.integer() > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v.integer());
}

}  // namespace zrk::tix
