// Terms: the disjunction, conjunction and basic levels, each through the
// hook, and the printed form of every alternative.
#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

std::u16string_view factOperationWord(eFactOperationKind kind) {
  switch (kind) {
    case eFactOperationKind::checkErroneous:
      return u"isErroneous";
    default:
      return eTree::enumName(kind);
  }
}

std::u16string_view conversionWord(conversionKind kind) {
  switch (kind) {
    case conversionKind::ck_Checked:
      return u"convert";
    case conversionKind::ck_Unchecked:
      return u"uncheckedConvert";
    default:
      return u"tryConvert";
  }
}

}  // namespace

void eTreePP::pp_eTerm(const eTerm* term) { lpp_eTermOr1(term); }

void eTreePP::lpp_eTermOr1(const eTerm* term) {
  if (term->as<eTerm::orTerm>())
    pp_eTerm_cb(&eTreePP::lpp_condition, term);
  else
    lpp_eTermAnd1(term);
}

void eTreePP::lpp_eTermAnd1(const eTerm* term) {
  if (term->as<eTerm::andTerm>())
    pp_eTerm_cb(&eTreePP::lpp_eTermAnd2, term);
  else
    lpp_eTermBasic1(term);
}

void eTreePP::lpp_eTermBasic1(const eTerm* term) { pp_eTerm_cb(&eTreePP::lpp_eTermBasic2, term); }

void eTreePP::lpp_eTermAnd2(const eTerm* term) {
  if (auto* conjunction = term->as<eTerm::andTerm>()) {
    lpp_eTermAnd1(conjunction->first);
    write(u", \n");
    lpp_eTermAnd1(conjunction->second);
  } else {
    lpp_eTermBasic1(term);
  }
}

void eTreePP::lpp_condition(const eTerm* term) {
  start(K::all);
  lpp_condition_or(term, &eTreePP::lpp_eTermBasic1);
  stop();
}

void eTreePP::lpp_condition_or(const eTerm* term, eTerm_pp member) {
  if (auto* disjunction = term->as<eTerm::orTerm>()) {
    lpp_condition_or(disjunction->first, member);
    write(u" \nor ");
    lpp_condition_or(disjunction->second, member);
  } else {
    start(K::allOrNone);
    lpp_condition_and(term, member);
    stop();
  }
}

void eTreePP::lpp_condition_and(const eTerm* term, eTerm_pp member) {
  if (auto* conjunction = term->as<eTerm::andTerm>()) {
    lpp_condition_and(conjunction->first, member);
    write(u" \nand ");
    lpp_condition_and(conjunction->second, member);
  } else {
    (this->*member)(term);
  }
}

void eTreePP::lpp_paranthesized(const eTerm* term) {
  write(u"(");
  start(K::allOrNone, true);
  nl();
  lpp_condition(term);
  stop();
  nl();
  write(u")");
}

// Each argument at the basic level, which is where every term but a
// conjunction or disjunction lands from pp_eTerm: those two come out
// parenthesised instead of as two arguments.
void eTreePP::lpp_Arguments(List<const eTerm*> terms) {
  stream_->writeSeparated(terms, u", ", [this](const eTerm* t) { lpp_eTermBasic1(t); });
}

void eTreePP::lpp_eTermOpt(std::u16string_view prefix, const eTerm* term) {
  if (term->as<eTerm::noTerm>()) return;
  write(prefix);
  pp_eTerm(term);
}

void eTreePP::lpp_ListInner(const eTerm* head, const eTerm* tail) {
  pp_eTerm(head);
  if (eTools::isNilCell(tail)) return;
  if (auto cell = eTools::isConsCell(tail)) {
    write(u",");
    lpp_ListInner(cell->first, cell->second);
  } else {
    write(u"|");
    pp_eTerm(tail);
  }
}

void eTreePP::lpp_eTermBasic2(const eTerm* term) {
  if (auto cell = eTools::isConsCell(term)) {
    write(u"[");
    lpp_ListInner(cell->first, cell->second);
    write(u"]");
    return;
  }
  auto matchWord = [this](const eUnifyTermInfo* info) { write(info->isMustUnify() ? u"must_match " : u"match "); };
  eTree::visit(term, [&]<class A>(const A* t) {
    using E = eTerm;
    if constexpr (std::is_same_v<A, E::failTerm>) {
      write(u"fail");
    } else if constexpr (std::is_same_v<A, E::succeedTerm>) {
      write(u"succeed");
    } else if constexpr (std::is_same_v<A, E::cutTerm>) {
      write(u"!");
    } else if constexpr (std::is_same_v<A, E::erroneousValue>) {
      write(u"erroneous");
    } else if constexpr (std::is_same_v<A, E::typeExpressionTerm>) {
      pp_eTypeExpression(t->type);
    } else if constexpr (std::is_same_v<A, E::literalMatch>) {
      matchWord(t->info);
      lpp_eLocation(t->location);
      write(u" to ");
      eTreePP::pp_eLiteral(t->literal);
    } else if constexpr (std::is_same_v<A, E::commonCase>) {
      lpp_commonCase(t);
    } else if constexpr (std::is_same_v<A, E::functorMatch>) {
      matchWord(t->info);
      lpp_eLocation(t->location);
      write(u" to ");
      lpp_eFunctor(t->functor);
    } else if constexpr (std::is_same_v<A, E::bind>) {
      lpp_locationBinding(t);
      write(u"bind ");
      lpp_eLocation(t->location);
      write(u" to ");
      lpp_eTermBasic1(t->value);
    } else if constexpr (std::is_same_v<A, E::unify>) {
      if (t->info->isMustUnify()) write(u"must_");
      write(u"unify ");
      lpp_eTermBasic1(t->left);
      write(u" with ");
      lpp_eTermBasic1(t->right);
    } else if constexpr (std::is_same_v<A, E::cutScope>) {
      write(u"cutScope$(");
      lpp_eTermBasic1(t->body);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::andTerm> || std::is_same_v<A, E::orTerm>) {
      lpp_paranthesized(term);
    } else if constexpr (std::is_same_v<A, E::notTerm>) {
      write(u"not(");
      lpp_eTermBasic2(t->goal);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::ifThenElseTerm>) {
      start(K::all);
      write(u"if ");
      q_ifThenElse(t);
      write(u"\nend if");
      stop();
    } else if constexpr (std::is_same_v<A, E::foreachTerm>) {
      write(u"foreachTerm(");
      lpp_eTermBasic1(t->generator);
      write(u") {");
      lpp_eTermBasic1(t->body);
      write(u"}");
    } else if constexpr (std::is_same_v<A, E::hasDomainTerm>) {
      write(u"hasDomain(");
      pp_eTypeExpression(t->type);
      write(u",");
      lpp_eTermBasic1(t->term);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::trapTerm>) {
      write(u"trap(");
      lpp_eTermBasic1(t->body);
      write(u",");
      lpp_eLocation(t->catchLocation);
      write(u",");
      lpp_eTermBasic1(t->handler);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::finallyTerm>) {
      write(u"finally(");
      lpp_eTermBasic1(t->body);
      write(u",");
      lpp_eTermBasic1(t->finally);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::location>) {
      lpp_eLocation(t->value);
    } else if constexpr (std::is_same_v<A, E::namedTerm>) {
      if (auto* scope = t->scope->template as<eScopeExprOpt::scope>()) {
        lpp_eScopeExpr(scope->value);
        write(u"::");
      }
      write(t->selector->string);
    } else if constexpr (std::is_same_v<A, E::objectSelectorApplication>) {
      lpp_eTermBasic1(t->object);
      write(u":");
      write(t->selector->string);
    } else if constexpr (std::is_same_v<A, E::termApplication>) {
      lpp_eTermBasic1(t->function);
      write(u"(");
      lpp_Arguments(t->arguments);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::box> || std::is_same_v<A, E::unbox>) {
      write(std::is_same_v<A, E::box> ? u"box$(" : u"unbox$(");
      lpp_eTermBasic1(t->value);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::typeLib>) {
      write(u"typeLib<");
      eTreePP::pp_eTypeName(t->type);
      write(u"{");
      lpp_Arguments(t->arguments);
      write(u"}>");
    } else if constexpr (std::is_same_v<A, E::factOperation>) {
      if (auto* at = t->factLocation->template as<eFactLocation::location>())
        lpp_eLocation(at->value);
      else
        write(u"_");
      write(u" = ");
      write(factOperationWord(t->operationKind));
      write(u"(");
      lpp_eTermBasic1(t->fact);
      write(u",  ");
      lpp_eTermBasic1(t->continuation);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::childThis>) {
      write(u"child$This(");
      lpp_eLocation(t->location);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::findallOperation>) {
      write(u"findall(");
      lpp_eTermBasic1(t->template_);
      write(u",");
      lpp_eTermBasic1(t->goal);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::toBooleanOperation>) {
      write(u"toBoolean(");
      lpp_eTermBasic1(t->goal);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::constant>) {
      eTreePP::pp_eLiteral(t->literal);
    } else if constexpr (std::is_same_v<A, E::boundnessOperation>) {
      write(t->info->isFree() ? u"free(" : u"bound(");
      write(t->string);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::conversionOperation>) {
      write(conversionWord(t->info->conversionKind()));
      write(u"(");
      pp_eTypeExpression(t->type);
      write(u", ");
      lpp_eTermBasic1(t->term);
      write(u")");
    } else if constexpr (std::is_same_v<A, E::termReference>) {
      lpp_termReference(t->info);
    } else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>) {
      lpp_anonymousPredicate(t);
    } else {
      static_assert(std::is_same_v<A, E::noTerm>);
    }
  });
}

void eTreePP::lpp_locationBinding(const eTerm::bind* term) {
  auto* bound = term->value->as<eTerm::location>();
  if (!bound) return;
  variableInfo* variable = eTools::getEVariableInfo(term->location)->_isVariableInfoSet();
  if (!variable) return;
  const eLocation* same = variable->_tryGetSameAsLocation();
  if (same && eTree::equalValues(same, bound->value)) write(u"location ");
}

void eTreePP::lpp_eLocation(const eLocation* location) {
  eTree::visit(location, [&]<class A>(const A* l) {
    using L = eLocation;
    if constexpr (std::is_same_v<A, L::anonymous>) {
      write(u"_");
    } else if constexpr (std::is_same_v<A, L::ellipsis>) {
      write(u"...");
    } else if constexpr (std::is_same_v<A, L::variableName>) {
      write(l->string);
    } else if constexpr (std::is_same_v<A, L::functorComponent>) {
      lpp_eLocation(l->base);
      write(u".");
      lpp_eFunctor(l->functor);
      writef(u"#%u", l->index);
    } else if constexpr (std::is_same_v<A, L::argument>) {
      writef(u"@%d", l->index);
    } else {
      static_assert(std::is_same_v<A, L::resultLocation>);
      write(u"@@");
    }
  });
}

void eTreePP::q_ifThenElse(const eTerm::ifThenElseTerm* term) {
  start(K::allOrNone);
  start(K::allOrNone, true);
  q_condition(term->condition);
  stop();
  write(u" \nthen");
  stop();
  if (!term->then->as<eTerm::noTerm>()) {
    start(K::all, true);
    write(u"\n");
    eTreePP::pp_eTerm(term->then);
    stop();
  }
  q_else(term->else_);
}

void eTreePP::q_else(const eTerm* otherwise) {
  if (otherwise->as<eTerm::noTerm>()) return;
  if (auto* chained = otherwise->as<eTerm::ifThenElseTerm>()) {
    write(u"\nelseif ");
    q_ifThenElse(chained);
    return;
  }
  write(u"\nelse");
  start(K::all, true);
  write(u"\n");
  eTreePP::pp_eTerm(otherwise);
  stop();
}

// A guard's members print at full precedence, through the interface.
void eTreePP::q_condition(const eTerm* term) {
  start(K::allOrNone);
  lpp_condition_or(term, &eTreePP::pp_eTerm);
  stop();
}

void eTreePP::lpp_commonCase(const eTerm::commonCase* term) {
  start(K::allOrNone);
  start(K::allOrNone);
  start(K::allOrNone, true);
  write(u"case \n");
  lpp_eLocation(term->location);
  stop();
  write(u" \nof");
  stop();
  start(K::allOrNone, true);
  for (const eCaseMatch* branch : term->cases) {
    nl();
    start(K::all, true);
    lpp_eMatch(branch->match);
    write(u" -->> \n");
    pp_eTerm(branch->term);
    stop();
  }
  if (!term->otherwise->as<eTerm::noTerm>()) {
    nl();
    start(K::all, true);
    write(u"_ -->> \n");
    pp_eTerm(term->otherwise);
    stop();
  }
  stop();
  write(u"\nend case");
  stop();
}

void eTreePP::lpp_eMatch(const eMatch* match) {
  if (auto* literal = match->as<eMatch::matchLiteral>())
    eTreePP::pp_eLiteral(literal->literal);
  else
    lpp_eFunctor(match->as<eMatch::matchFunctor>()->functor);
}

void eTreePP::lpp_anonymousPredicate(const eTerm::anonymousPredicateTerm* term) {
  if (term->info->isClosure()) {
    write(u"closure<");
    write(term->info->predicateName().text());
    for (const eTerm* captured : term->info->capturedTerms()) {
      write(u", ");
      pp_eTerm(captured);
    }
    write(u">");
    return;
  }
  write(u"{");
  if (term->arguments && !term->arguments->empty()) {
    write(u"(");
    lpp_Arguments(*term->arguments);
    write(u")");
  }
  lpp_eTermOpt(u" = ", term->result);
  if (!term->body->as<eTerm::succeedTerm>()) {
    write(u" :- ");
    nl();
    start(K::allOrNone, true);
    pp_eTerm(term->body);
    stop();
  }
  write(u"}");
}

}  // namespace zrk::compiler
