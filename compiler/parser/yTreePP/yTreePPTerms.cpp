// Type expressions, terms with their operators and parentheses, control
// constructs and literals.
#include <array>
#include <optional>

#include "compiler/parser/yTreePP/yTreePP.h"
#include "compiler/parser/yTreePP/yTreePPSymbols.h"
#include "runtime/support/descriptors/builtInTypes.h"
#include "runtime/support/text/toString.h"

namespace zrk {

using namespace yTree;

namespace {

bool isNoTerm(const yTerm* t) { return !t || t->kind == yTerm::Kind::noTerm; }

// Priority level p of an operator and the increments l, r its operands add.
struct operatorLevel {
  unsigned p, l, r;
};

std::optional<operatorLevel> binaryOperator(Symbol s) {
  struct row {
    std::u16string_view name;
    operatorLevel level;
  };
  static const std::array<row, 19> rows = {{
      {u":=", {0, 1, 1}}, {u"==", {0, 1, 1}}, {u"=", {0, 1, 1}},   {u"<>", {0, 1, 1}},  {u"><", {0, 1, 1}},
      {u"<", {0, 1, 1}},  {u">", {0, 1, 1}},  {u"<=", {0, 1, 1}},  {u">=", {0, 1, 1}},  {u"in$", {0, 1, 1}},
      {u"+", {1, 0, 1}},  {u"-", {1, 0, 1}},  {u"*", {2, 0, 1}},   {u"/", {2, 0, 1}},   {u"div", {2, 0, 1}},
      {u"mod", {2, 0, 1}}, {u"rem", {2, 0, 1}}, {u"quot", {2, 0, 1}}, {u"^", {4, 1, 0}},
  }};
  static const auto symbols = [] {
    std::array<Symbol, rows.size()> out{};
    for (size_t i = 0; i < rows.size(); ++i)
      out[i] = intern(rows[i].name);
    return out;
  }();
  for (size_t i = 0; i < rows.size(); ++i)
    if (symbols[i] == s) return rows[i].level;
  return std::nullopt;
}

// The application of name n to exactly count arguments, or null.
const yTerm::termApplication* applicationOf(const yTerm* t, size_t count, const yName** n) {
  auto* a = t->as<yTerm::termApplication>();
  if (!a || a->arguments.size() != count) return nullptr;
  auto* f = a->functor->as<yTerm::namedTerm>();
  if (!f) return nullptr;
  *n = f->name;
  return a;
}

bool isEmptyList(const yTerm* t) {
  const yName* n;
  return applicationOf(t, 0, &n) && n->identity == ySymbols::get().emptyList;
}

const yTerm::termApplication* listCell(const yTerm* t) {
  const yName* n;
  auto* a = applicationOf(t, 2, &n);
  return a && n->identity == ySymbols::get().listCell ? a : nullptr;
}

std::u16string runTimeText(const ZRK::RunTime::typeLibrary* type, ZRK::RunTime::descriptors::Term value) {
  return std::u16string(ZRK::RunTime::termToString(type, value));
}

// Digits upper case, radix prefixes lower case: 0xff prints 0xFF, 0o17 stays.
std::u16string integralText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if (size_t x = out.find(u'X'); x != std::u16string::npos) out[x] = u'x';
  if (size_t o = out.find(u'O'); o != std::u16string::npos) out[o] = u'o';
  return out;
}

std::u16string stringText(std::u16string_view s) {
  if (s.find(u'\\') != std::u16string_view::npos && s.find_first_of(u"\"\n\r\t") == std::u16string_view::npos)
    return u"@\"" + std::u16string(s) + u"\"";
  if (s == u"\uFEFF") return u"\"\\uFEFF\"";
  std::u16string value(s);  // the run time reads up to the terminating zero
  return runTimeText(ZRK::RunTime::descriptors::builtInString(),
                     reinterpret_cast<ZRK::RunTime::descriptors::Term>(value.c_str()));
}

}  // namespace

// --- type expressions

void yTreePP::pp_yTypeExpression(const yTypeExpression* type) {
  if (auto* t = type->as<yTypeExpression::typeName>()) {
    pp_yTypeName(t->name);
  } else if (auto* t = type->as<yTypeExpression::typeVariableExpression>()) {
    if (t->global) write(u"@");
    pp_yName(t->name);
  } else if (auto* t = type->as<yTypeExpression::typeApplication>()) {
    pp_preComments(t->cursor);
    q_typeApplication(t->base, t->arguments);
    pp_postComments(t->cursor);
  } else if (auto* t = type->as<yTypeExpression::arrowType>()) {
    pp_preComments(t->cursor);
    start(K::byNeed, t->returnValue->as<yReturnValue::returnValue>() != nullptr);
    start(K::byNeed, true);
    write(u"(\n");
    join(t->arguments, u", \n", [this](const yFormalArgument* a) { pp_yFormalArgument(a); });
    write(u")");
    stop();
    pp_yReturnValue(t->returnValue);
    pp_yPredicateProperty(t->properties);
    pp_postComments(t->cursor);
    stop();
  } else if (auto* t = type->as<yTypeExpression::integralType>()) {
    q_numericDomain(t->cursor, t->base, u"bitsize", t->property);
  } else if (auto* t = type->as<yTypeExpression::floatType>()) {
    q_numericDomain(t->cursor, t->base, u"digits", t->property);
  }
}

void yTreePP::q_typeApplication(const yTypeExpression* type, List<const yFormalArgument*> arguments) {
  auto* name = type->as<yTypeExpression::typeName>();
  auto* simple = name ? name->name->as<yTypeName::simpleTypeName>() : nullptr;
  if (simple && simple->name->identity == ySymbols::get().star && arguments.size() == 1) {
    auto* a = arguments.front()->as<yFormalArgument::argument>();
    if (a && a->attributes.empty() && a->parameterName->kind == yParameterName::Kind::noneParameterName) {
      pp_yTypeExpression(a->type);
      write(u"*");
      return;
    }
  }
  pp_yTypeExpression(type);
  start(K::byNeed, true);
  write(u"{\n");
  join(arguments, u", \n", [this](const yFormalArgument* a) { pp_yFormalArgument(a); });
  write(u"}");
  stop();
}

void yTreePP::pp_yTypeName(const yTypeName* name) {
  if (auto* s = name->as<yTypeName::simpleTypeName>()) {
    pp_yNameSpaceSlash(s->namespacePath);
    pp_yName(s->name);
    return;
  }
  auto* q = name->as<yTypeName::qualifiedTypeName>();
  pp_yScopeExpr(q->scope);
  write(u"::");
  pp_yTypeName(q->name);
}

void yTreePP::q_numericDomain(const syntax::cursor* at, const yTypeName* typeName, std::u16string_view keyword,
                              const yNumericProperty* property) {
  pp_preComments(at);
  if (typeName) {
    pp_yTypeName(typeName);
    write(u" ");
  }
  pp_yNumericProperty(keyword, property);
  pp_postComments(at);
}

void yTreePP::pp_yNumericProperty(std::u16string_view keyword, const yNumericProperty* property) {
  if (!isNoTerm(property->size)) {
    write(keyword);
    write(u" ");
    pp_yTerm(property->size);
    write(u" ");
  }
  pp_yRange(property->range);
}

void yTreePP::pp_yRange(const yRange* range) {
  auto* r = range->as<yRange::range>();
  if (!r) return;
  pp_preComments(r->cursor);
  write(u"[");
  pp_yTerm(r->low);
  write(u"..");
  pp_yTerm(r->high);
  write(u"]");
  pp_postComments(r->cursor);
}

// --- terms

void yTreePP::pp_yTerm(const yTerm* term) {
  start(K::all);
  pp_yTerm_or(term);
  stop();
}

void yTreePP::pp_yTerm_or(const yTerm* term) {
  if (term->as<yTerm::orTerm>() || term->as<yTerm::orElseTerm>())
    q_condition(term);
  else
    pp_yTerm_and(term);
}

void yTreePP::pp_yTerm_and(const yTerm* term) {
  if (auto* a = term->as<yTerm::andTerm>()) {
    pp_preComments(a->cursor);
    pp_yTerm_and(a->left);
    write(u", \n");
    pp_yTerm_and(a->right);
    pp_postComments(a->cursor);
    return;
  }
  statementTerm_ = inFormula_ ? term : nullptr;
  inFormula_ = false;
  pp_yTerm_operator(term);
}

void yTreePP::pp_formula(const yTerm* term) {
  inFormula_ = true;
  pp_yTerm(term);
  inFormula_ = false;
}

template <class Body>
void yTreePP::q_statement(const yTerm* term, Body body) {
  bool bare = isStatementPlace(term);
  if (!bare) write(u"(");
  body();
  if (!bare) write(u")");
}

void yTreePP::pp_yTerm_operator(const yTerm* term) {
  start(K::byNeed);
  pp_yTerm_operator(term, 0, false);
  stop();
}

void yTreePP::pp_yTerm_operator(const yTerm* term, unsigned minimum, bool inOperator) {
  const yName* n;
  if (auto* a = applicationOf(term, 2, &n)) {
    if (auto level = binaryOperator(n->identity)) {
      const ySymbols& s = ySymbols::get();
      pp_preComments(a->cursor);
      start(K::byNeed, true);
      if (level->p < minimum) write(u"(");
      pp_yTerm_operator(a->arguments.front(), level->p + level->l, true);
      if (n->identity == s.equal || n->identity == s.assign) {
        write(u" ");
        write(n->text);
        write(u" \n");
      } else if (n->identity == s.in) {
        write(u" in \n");
      } else {
        write(u" \n");
        write(n->text);
        write(u" ");
      }
      pp_yTerm_operator(a->arguments.back(), level->p + level->r, true);
      if (level->p < minimum) write(u")");
      stop();
      pp_postComments(a->cursor);
      return;
    }
  }
  if (auto* a = applicationOf(term, 1, &n); a && n->identity == ySymbols::get().minus) {
    constexpr unsigned p = 3, r = 0;
    pp_preComments(a->cursor);
    start(K::byNeed, true);
    if (p < minimum) write(u"(");
    write(n->text);
    pp_yTerm_operator(a->arguments.front(), p + r, true);
    if (p < minimum) write(u")");
    stop();
    pp_postComments(a->cursor);
    return;
  }
  if (auto* a = applicationOf(term, 3, &n); a && n->identity == ySymbols::get().findall && minimum > 0) {
    // Printed as an equation, so in parentheses where an equation may not stand.
    write(u"(");
    pp_yTerm_noOp(term, inOperator);
    write(u")");
    return;
  }
  pp_yTerm_noOp(term, inOperator);
}

void yTreePP::pp_yTerm_noOp(const yTerm* term, bool inOperator) {
  if (auto* t = term->as<yTerm::literal>()) {
    pp_yLiteral(t->value);
  } else if (auto* t = term->as<yTerm::variable>()) {
    pp_yVariable(t->value);
  } else if (auto* t = term->as<yTerm::namedTerm>()) {
    pp_yName(t->name);
  } else if (auto* t = term->as<yTerm::scopeQualifiedTerm>()) {
    pp_preComments(t->cursor);
    pp_yScopeExpr(t->scope);
    write(u"::");
    pp_yTerm_noOp(t->term, true);
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::termQualifiedTerm>()) {
    pp_preComments(t->cursor);
    start(K::byNeed, true);
    pp_yTerm_noOp(t->object, true);
    write(u":\n");
    pp_yTerm_noOp(t->member, true);
    pp_postComments(t->cursor);
    stop();
  } else if (auto* t = term->as<yTerm::termApplication>()) {
    pp_preComments(t->cursor);
    q_termApplication(term, t->functor, t->arguments);
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::binaryInclusion>()) {
    pp_preComments(t->cursor);
    write(u"#bininclude(\n");
    pp_yTerm(t->file);
    write(u")");
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::erroneousValue>()) {
    pp_preComments(t->cursor);
    write(u"erroneous");
    pp_postComments(t->cursor);
  } else if (term->as<yTerm::andTerm>() || term->as<yTerm::orTerm>() || term->as<yTerm::orElseTerm>()) {
    q_parrenthesisTerm(term);
  } else if (auto* t = term->as<yTerm::cutTerm>()) {
    pp_preComments(t->cursor);
    write(u"!");
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::ifThenElseTerm>()) {
    pp_preComments(t->cursor);
    start(K::allOrNone);
    write(u"if ");
    q_ifThenElse(t->condition, t->then, t->else_, inOperator);
    write(u" \nend if");
    pp_postComments(t->cursor);
    stop();
  } else if (auto* t = term->as<yTerm::foreachTerm>()) {
    q_statement(term, [&] {
    pp_preComments(t->cursor);
    start(K::all);
    write(u"foreach");
    start(K::allOrNone);
    start(K::allOrNone, true);
    write(u" \n");
    q_condition(t->generator);
    stop();
    write(u" \ndo");
    stop();
    start(K::all, true);
    write(u" \n");
    pp_formula(t->body);
    stop();
    write(u" \nend foreach");
    pp_postComments(t->cursor);
    stop();
    });
  } else if (auto* t = term->as<yTerm::anonymousPredicateTerm>()) {
    bool hasBody = !isNoTerm(t->body);
    bool hasValue = !isNoTerm(t->value);
    pp_preComments(t->cursor);
    start(K::allOrNone);
    write(u"{ ");
    start(K::allOrNone, hasBody);
    start(K::allOrNone, hasValue);
    if (t->arguments) {
      start(K::byNeed, true);
      write(u"(");
      join(*t->arguments, u", \n", [this](const yTerm* a) { pp_yTerm(a); });
      write(u")");
      stop();
    }
    if (hasValue) {
      write(u" = \n");
      pp_yTerm(t->value);
    }
    stop();
    if (hasBody) {
      write(u" :- \n");
      pp_formula(t->body);
    }
    stop();
    write(u" \n}");
    pp_postComments(t->cursor);
    stop();
  } else if (auto* t = term->as<yTerm::tryCatchTerm>()) {
    pp_preComments(t->cursor);
    q_statement(term, [&] { q_try(t->body, t->handlers); });
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::finallyTerm>()) {
    // Printed as a try block with one finally part.
    const yTryHandler::finallyHandler handler{{yTryHandler::Kind::finallyHandler}, t->cursor, t->finalPart};
    const ListCell cell{&handler, nullptr};
    pp_preComments(t->cursor);
    q_statement(term, [&] { q_try(t->body, List<const yTryHandler*>(&cell)); });
    pp_postComments(t->cursor);
  } else if (auto* t = term->as<yTerm::typeExpressionTerm>()) {
    pp_yTypeExpression(t->type);
  }
}

void yTreePP::q_parrenthesisTerm(const yTerm* term) {
  start(K::byNeed, true);
  write(u"(");
  q_condition(term);
  write(u")");
  stop();
}

void yTreePP::q_termApplication(const yTerm* term, const yTerm* functor, List<const yTerm*> arguments) {
  if (auto* f = functor->as<yTerm::namedTerm>()) {
    const ySymbols& s = ySymbols::get();
    Symbol name = f->name->identity;
    size_t count = arguments.size();
    if (name == s.trap && count == 3) {
      // The old trap(Goal, Exception, Handler): a try block with one catch part.
      auto it = arguments.begin();
      const yTerm* goal = *it++;
      const yTerm* exception = *it++;
      const yTerm* handler = *it;
      const yTryHandler::catchHandler c{{yTryHandler::Kind::catchHandler}, f->name->cursor, exception, handler};
      const ListCell cell{&c, nullptr};
      q_statement(term, [&] { q_try(goal, List<const yTryHandler*>(&cell)); });
      return;
    }
    if (name == s.emptyList && count == 0) {
      write(u"[]");
      return;
    }
    if (name == s.listCell && count == 2) {
      start(K::allOrNone);
      start(K::allOrNone, !isEmptyList(arguments.back()));
      write(u"[\n");
      pp_yTerm_operator(arguments.front());
      q_tail(arguments.back());
      stop();
      write(u"\n]");
      stop();
      return;
    }
    if (name == s.findall2 && count == 2) {
      q_findall2(arguments.front(), arguments.back());
      return;
    }
    if (name == s.findall && count == 3) {
      // The old findall(Element, Goal, Result): Result = [ Element || Goal ].
      auto it = arguments.begin();
      const yTerm* element = *it++;
      const yTerm* goal = *it++;
      const yTerm* result = *it;
      start(K::allOrNone, true);
      pp_yTerm_operator(result);
      write(u" = \n");
      q_findall2(element, goal);
      stop();
      return;
    }
  }
  pp_yTerm(functor);
  if (arguments.empty()) {
    write(u"()");
    return;
  }
  start(K::byNeed, true);
  write(u"(\n");
  join(arguments, u", \n", [this](const yTerm* a) { pp_yTerm_operator(a); });
  write(u")");
  stop();
}

void yTreePP::q_tail(const yTerm* tail) {
  if (auto* cell = listCell(tail)) {
    write(u", \n");
    pp_yTerm_operator(cell->arguments.front());
    q_tail(cell->arguments.back());
  } else if (!isEmptyList(tail)) {
    write(u" | \n");
    pp_yTerm_operator(tail);
  }
}

void yTreePP::q_findall2(const yTerm* element, const yTerm* goal) {
  start(K::allOrNone);
  start(K::allOrNone);
  write(u"[ ");
  start(K::allOrNone, true);
  pp_yTerm_operator(element);
  stop();
  write(u" \n|| ");
  stop();
  start(K::allOrNone, true);
  nl();
  pp_formula(goal);
  stop();
  write(u" \n]");
  stop();
}

// --- conditions and control constructs

void yTreePP::q_condition(const yTerm* term) {
  start(K::allOrNone);
  q_condition_or(term);
  stop();
}

void yTreePP::q_condition_or(const yTerm* term) {
  if (auto* o = term->as<yTerm::orTerm>()) {
    pp_preComments(o->cursor);
    q_condition_or(o->left);
    write(u" \nor ");
    q_condition_or(o->right);
    pp_postComments(o->cursor);
  } else if (auto* o = term->as<yTerm::orElseTerm>()) {
    pp_preComments(o->cursor);
    q_condition_or(o->left);
    write(u" \norelse ");
    q_condition_or(o->right);
    pp_postComments(o->cursor);
  } else {
    start(K::allOrNone);
    q_condition_and(term);
    stop();
  }
}

void yTreePP::q_condition_and(const yTerm* term) {
  if (auto* a = term->as<yTerm::andTerm>()) {
    pp_preComments(a->cursor);
    q_condition_and(a->left);
    write(u" \nand ");
    q_condition_and(a->right);
    pp_postComments(a->cursor);
    return;
  }
  statementTerm_ = term;
  inFormula_ = false;
  pp_yTerm_operator(term);
}

void yTreePP::q_ifThenElse(const yTerm* condition, const yTerm* then, const yTerm* otherwise, bool inOperator) {
  K branch = inOperator ? K::allOrNone : K::all;
  start(K::allOrNone);
  start(K::allOrNone, true);
  q_condition(condition);
  stop();
  write(u" \nthen");
  stop();
  if (!isNoTerm(then)) {
    start(branch, true);
    write(u" \n");
    pp_formula(then);
    stop();
  }
  q_else(otherwise, inOperator);
}

void yTreePP::q_else(const yTerm* otherwise, bool inOperator) {
  if (isNoTerm(otherwise)) return;
  if (auto* e = otherwise->as<yTerm::ifThenElseTerm>()) {
    pp_preComments(e->cursor);
    write(u" \nelseif ");
    q_ifThenElse(e->condition, e->then, e->else_, inOperator);
    pp_postComments(e->cursor);
    return;
  }
  write(u" \nelse");
  start(inOperator ? K::allOrNone : K::all, true);
  write(u" \n");
  pp_formula(otherwise);
  stop();
}

void yTreePP::q_try(const yTerm* body, List<const yTryHandler*> handlers) {
  start(K::all);
  write(u"try");
  start(K::all, true);
  nl();
  pp_formula(body);
  stop();
  join(handlers, {}, [this](const yTryHandler* h) { pp_yTryHandler(h); });
  write(u" \nend try");
  stop();
}

void yTreePP::pp_yTryHandler(const yTryHandler* handler) {
  if (auto* c = handler->as<yTryHandler::catchHandler>()) {
    pp_preComments(c->cursor);
    write(u"\ncatch");
    start(K::allOrNone, true);
    write(u" \n");
    pp_yTerm(c->exception);
    write(u" \n");
    stop();
    write(u"do");
    start(K::all, true);
    nl();
    pp_formula(c->handler);
    pp_postComments(c->cursor);
    stop();
    return;
  }
  auto* f = handler->as<yTryHandler::finallyHandler>();
  pp_preComments(f->cursor);
  write(u"\nfinally");
  start(K::all, true);
  nl();
  pp_formula(f->finalPart);
  pp_postComments(f->cursor);
  stop();
}

// --- variables and literals

void yTreePP::pp_yVariable(const yVariable* variable) {
  if (auto* v = variable->as<yVariable::variableName>()) {
    pp_yName(v->name);
  } else if (auto* v = variable->as<yVariable::anonymousVariable>()) {
    pp_preComments(v->cursor);
    write(u"_");
    pp_postComments(v->cursor);
  } else if (auto* v = variable->as<yVariable::ellipsisVariable>()) {
    pp_preComments(v->cursor);
    write(u"...");
    pp_postComments(v->cursor);
  }
}

void yTreePP::pp_yLiteral(const yLiteral* literal) {
  if (auto* l = literal->as<yLiteral::integral>()) {
    pp_preComments(l->cursor);
    write(integralText(l->text));
    pp_postComments(l->cursor);
  } else if (auto* l = literal->as<yLiteral::float_>()) {
    pp_preComments(l->cursor);
    write(l->text);
    pp_postComments(l->cursor);
  } else if (auto* l = literal->as<yLiteral::character>()) {
    pp_preComments(l->cursor);
    write(runTimeText(ZRK::RunTime::descriptors::builtInCharacter(), l->value));
    pp_postComments(l->cursor);
  } else if (auto* l = literal->as<yLiteral::string>()) {
    pp_preComments(l->cursor);
    write(stringText(l->value));
    pp_postComments(l->cursor);
  } else if (auto* l = literal->as<yLiteral::binary>()) {
    pp_preComments(l->cursor);
    start(K::byNeed, true);
    write(u"$[");
    join(l->elements, u", \n", [this](const yTerm* t) { pp_yTerm(t); });
    write(u"]");
    pp_postComments(l->cursor);
    stop();
  }
}

}  // namespace zrk
