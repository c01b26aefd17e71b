#include "foundation/tix/parser.h"

#include "foundation/tix/scanner.h"
#include "foundation/tix/tixError.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace zrk::tix {

namespace {

enum class assoc { xfx, xfy, yfx };

struct infixOperator {
  std::u16string_view name;
  unsigned priority;
  assoc kind;
};

constexpr infixOperator infixOperators[] = {
    {u":-", 1200, assoc::xfx}, {u";", 1100, assoc::xfy}, {u"->", 1050, assoc::xfy}, {u",", 1000, assoc::xfy},
    {u"=", 700, assoc::xfx},   {u"\\=", 700, assoc::xfx}, {u"==", 700, assoc::xfx}, {u"\\==", 700, assoc::xfx},
    {u"<", 700, assoc::xfx},   {u">", 700, assoc::xfx},   {u"=<", 700, assoc::xfx}, {u">=", 700, assoc::xfx},
    {u"<>", 700, assoc::xfx},  {u"+", 500, assoc::yfx},   {u"-", 500, assoc::yfx},  {u"*", 400, assoc::yfx},
    {u"/", 400, assoc::yfx},   {u"mod", 400, assoc::yfx}, {u"div", 400, assoc::yfx},
};

constexpr unsigned argumentPriority = 999;
constexpr unsigned notPriority = 900;
constexpr unsigned minusPriority = 200;

// A parsed term with its nesting: the depth of arguments other than the
// last one, which is what the interpreter's walks recurse on.
struct parsed {
  term value;
  unsigned nesting = 0;
};

class parser {
 public:
  parser(std::u16string_view text, bool clauses) : scanner_(text), clauses_(clauses) { current_ = scanner_.next(); }

  term goal() {
    parsed g = expression(1199, 0);
    if (isSymbol(u".")) shift();
    expectEnd();
    return g.value;
  }

  std::vector<term> clauseList() {
    std::vector<term> result;
    while (current_.kind != tokenKind::end) {
      variables_.clear();
      token start = current_;
      parsed clause = expression(1200, 0);
      const termBase* head = clause.value.get();
      if (head->kind() == termKind::cmp && head->name() == u":-") head = head->args()[0].get();
      if (head->kind() != termKind::atom && head->kind() != termKind::cmp)
        failAt(start, u"A clause's head must be a name or a compound");
      if (!isSymbol(u".")) fail(u"Expected '.' at the end of the clause");
      shift();
      result.push_back(std::move(clause.value));
    }
    return result;
  }

 private:
  bool isSymbol(std::u16string_view s) const { return current_.kind == tokenKind::symbol && current_.text == s; }
  void shift() { current_ = scanner_.next(); }
  [[noreturn]] void failAt(const token& t, std::u16string_view description) const {
    throw syntaxError(description, t.line, t.column, t.offset);
  }
  [[noreturn]] void fail(std::u16string_view description) const { failAt(current_, description); }
  void expectEnd() {
    if (current_.kind != tokenKind::end) fail(u"Unexpected text after the goal");
  }
  void expect(std::u16string_view s) {
    if (!isSymbol(s)) fail(std::u16string(u"Expected '") + std::u16string(s) + u"'");
    shift();
  }
  void deeper(unsigned depth) const {
    if (depth > maxNesting) fail(u"Nesting too deep");
  }

  const infixOperator* infix() const {
    if (current_.kind != tokenKind::symbol && current_.kind != tokenKind::name) return nullptr;
    if (current_.kind == tokenKind::name && current_.text != u"mod" && current_.text != u"div") return nullptr;
    for (const auto& op : infixOperators)
      if (op.name == current_.text) return (op.name == u":-" && !clauses_) ? nullptr : &op;
    return nullptr;
  }

  parsed make(std::u16string_view name, std::vector<parsed> args) {
    unsigned nesting = 0;
    std::vector<term> values;
    for (size_t i = 0; i < args.size(); ++i) {
      nesting = std::max(nesting, args[i].nesting + (i + 1 < args.size() ? 1u : 0u));
      values.push_back(std::move(args[i].value));
    }
    if (nesting > maxNesting) fail(u"Nesting too deep");
    return {makeCmp(std::u16string(name), std::move(values)), nesting};
  }

  // Operators of priority at most maxPriority; depth counts the brackets,
  // prefix operators and argument lists around this point.
  parsed expression(unsigned maxPriority, unsigned depth) {
    deeper(depth);
    parsed left = primary(maxPriority, depth);
    unsigned leftPriority = 0;
    while (const infixOperator* op = infix()) {
      if (op->priority > maxPriority) break;
      if (op->kind == assoc::xfx && leftPriority >= op->priority) fail(u"Operator needs brackets here");
      if (op->kind == assoc::yfx && leftPriority > op->priority) break;
      std::u16string_view name = op->name;
      if (op->kind == assoc::xfy) {
        // A chain of one right-associative operator is read in a loop and
        // folded from the right: a long conjunction is no deep recursion.
        std::vector<parsed> operands{std::move(left)};
        while (infix() == op) {
          shift();
          operands.push_back(expression(op->priority - 1, depth + 1));
        }
        parsed folded = std::move(operands.back());
        for (size_t i = operands.size() - 1; i-- > 0;)
          folded = make(name, {std::move(operands[i]), std::move(folded)});
        left = std::move(folded);
      } else {
        shift();
        parsed right = expression(op->priority - 1, depth + 1);
        left = make(name, {std::move(left), std::move(right)});
      }
      leftPriority = op->priority;
    }
    return left;
  }

  std::vector<parsed> arguments(std::u16string_view close, unsigned depth) {
    std::vector<parsed> args;
    args.push_back(expression(argumentPriority, depth));
    while (isSymbol(u",")) {
      shift();
      args.push_back(expression(argumentPriority, depth));
    }
    expect(close);
    return args;
  }

  parsed primary(unsigned maxPriority, unsigned depth) {
    token t = current_;
    switch (t.kind) {
      case tokenKind::end: fail(u"Unexpected end of text");
      case tokenKind::integer: shift(); return {makeInteger(t.integer)};
      case tokenKind::real: shift(); return {makeReal(t.real)};
      case tokenKind::str: shift(); return {makeStr(t.text)};
      case tokenKind::character: shift(); return {makeChar(t.text[0])};
      case tokenKind::variable: shift(); return {variable(t.text)};
      case tokenKind::name:
        shift();
        if (isSymbol(u"(") && !current_.spaceBefore) {
          shift();
          return make(t.text, arguments(u")", depth + 1));
        }
        return {makeAtom(t.text)};
      case tokenKind::symbol: break;
    }
    if (t.text == u"(") {
      shift();
      parsed inner = expression(1200, depth + 1);
      expect(u")");
      return inner;
    }
    if (t.text == u"[") {
      shift();
      if (isSymbol(u"]")) {
        shift();
        return {makeNill()};
      }
      std::vector<parsed> elements;
      elements.push_back(expression(argumentPriority, depth + 1));
      while (isSymbol(u",")) {
        shift();
        elements.push_back(expression(argumentPriority, depth + 1));
      }
      parsed tail{makeNill()};
      if (isSymbol(u"|")) {
        shift();
        tail = expression(argumentPriority, depth + 1);
      }
      expect(u"]");
      unsigned nesting = tail.nesting;
      term list = std::move(tail.value);
      for (size_t i = elements.size(); i-- > 0;) {
        nesting = std::max(nesting, elements[i].nesting + 1);
        list = makeList(std::move(elements[i].value), std::move(list));
      }
      if (nesting > maxNesting) fail(u"Nesting too deep");
      return {std::move(list), nesting};
    }
    if (t.text == u"!") {
      shift();
      return {makeAtom(u"!")};
    }
    if (t.text == u"-") {
      shift();
      if (!current_.spaceBefore && current_.kind == tokenKind::integer) {
        int64_t value = current_.integer;
        shift();
        return {makeInteger(-value)};
      }
      if (!current_.spaceBefore && current_.kind == tokenKind::real) {
        double value = current_.real;
        shift();
        return {makeReal(-value)};
      }
      if (maxPriority < minusPriority) failAt(t, u"Operator needs brackets here");
      return make(u"-", {expression(minusPriority, depth + 1)});
    }
    if (t.text == u"\\+") {
      shift();
      if (maxPriority < notPriority) failAt(t, u"Operator needs brackets here");
      return make(u"not", {expression(notPriority, depth + 1)});
    }
    fail(u"Unexpected '" + t.text + u"'");
  }

  term variable(const std::u16string& name) {
    if (name == u"_") return makeVar();
    for (const auto& [known, node] : variables_)
      if (known == name) return node;
    variables_.emplace_back(name, makeVar(name));
    return variables_.back().second;
  }

  scanner scanner_;
  bool clauses_;
  token current_;
  std::vector<std::pair<std::u16string, term>> variables_;
};

}  // namespace

term parseGoal(std::u16string_view text) { return parser(text, false).goal(); }

std::vector<term> parseClauses(std::u16string_view text) { return parser(text, true).clauseList(); }

}  // namespace zrk::tix
