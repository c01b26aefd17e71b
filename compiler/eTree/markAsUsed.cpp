#include "compiler/eTree/markAsUsed.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {
using E = eTerm;
using T = eTypeExpression;
constexpr auto used = eMemberInfo::isUsedState::usedState;
}  // namespace

void markAsUsed_eTerm_list(List<const eTerm*> terms) {
  for (auto* term : terms) markAsUsed_eTerm(term);
}

void markAsUsed_eTerm(const eTerm* term) {
  for (;;) {
    switch (term->kind) {
      case E::Kind::typeExpressionTerm: return markAsUsed_eTypeExpression(term->as<E::typeExpressionTerm>()->type);
      case E::Kind::literalMatch: {
        auto* m = term->as<E::literalMatch>();
        markAsUsed_eLocation(m->location);
        return markAsUsed_eLiteral(m->literal);
      }
      case E::Kind::commonCase: {
        auto* c = term->as<E::commonCase>();
        markAsUsed_eLocation(c->location);
        for (auto* match : c->cases) markAsUsed_eCaseMatch(match);
        term = c->otherwise;
        continue;
      }
      case E::Kind::functorMatch: {
        auto* m = term->as<E::functorMatch>();
        markAsUsed_eLocation(m->location);
        return markAsUsed_eNamedTermInfo(*m->functor->info);
      }
      case E::Kind::bind: {
        auto* b = term->as<E::bind>();
        markAsUsed_eLocation(b->location);
        term = b->value;
        continue;
      }
      case E::Kind::unify: markAsUsed_eTerm(term->as<E::unify>()->left); term = term->as<E::unify>()->right; continue;
      case E::Kind::andTerm: markAsUsed_eTerm(term->as<E::andTerm>()->first); term = term->as<E::andTerm>()->second; continue;
      case E::Kind::orTerm: markAsUsed_eTerm(term->as<E::orTerm>()->first); term = term->as<E::orTerm>()->second; continue;
      case E::Kind::foreachTerm:
        markAsUsed_eTerm(term->as<E::foreachTerm>()->generator);
        term = term->as<E::foreachTerm>()->body;
        continue;
      case E::Kind::finallyTerm:
        markAsUsed_eTerm(term->as<E::finallyTerm>()->body);
        term = term->as<E::finallyTerm>()->finally;
        continue;
      case E::Kind::findallOperation:
        markAsUsed_eTerm(term->as<E::findallOperation>()->template_);
        term = term->as<E::findallOperation>()->goal;
        continue;
      case E::Kind::cutScope: term = term->as<E::cutScope>()->body; continue;
      case E::Kind::notTerm: term = term->as<E::notTerm>()->goal; continue;
      case E::Kind::box: term = term->as<E::box>()->value; continue;
      case E::Kind::unbox: term = term->as<E::unbox>()->value; continue;
      case E::Kind::toBooleanOperation: term = term->as<E::toBooleanOperation>()->goal; continue;
      case E::Kind::ifThenElseTerm: {
        auto* i = term->as<E::ifThenElseTerm>();
        markAsUsed_eTerm(i->condition);
        markAsUsed_eTerm(i->then);
        term = i->else_;
        continue;
      }
      case E::Kind::hasDomainTerm:
        markAsUsed_eTypeExpression(term->as<E::hasDomainTerm>()->type);
        term = term->as<E::hasDomainTerm>()->term;
        continue;
      case E::Kind::conversionOperation:
        markAsUsed_eTypeExpression(term->as<E::conversionOperation>()->type);
        term = term->as<E::conversionOperation>()->term;
        continue;
      case E::Kind::trapTerm: {
        auto* t = term->as<E::trapTerm>();
        markAsUsed_eTerm(t->body);
        markAsUsed_eLocation(t->catchLocation);
        term = t->handler;
        continue;
      }
      case E::Kind::location: return markAsUsed_eLocation(term->as<E::location>()->value);
      case E::Kind::namedTerm:
        markAsUsed_eScopeExprOpt(term->as<E::namedTerm>()->scope);
        return markAsUsed_eSelector(term->as<E::namedTerm>()->selector);
      case E::Kind::objectSelectorApplication:
        markAsUsed_eTerm(term->as<E::objectSelectorApplication>()->object);
        return markAsUsed_eSelector(term->as<E::objectSelectorApplication>()->selector);
      case E::Kind::termApplication:
        markAsUsed_eTerm(term->as<E::termApplication>()->function);
        return markAsUsed_eTerm_list(term->as<E::termApplication>()->arguments);
      case E::Kind::typeLib:
        markAsUsed_eTypeName(term->as<E::typeLib>()->type);
        return markAsUsed_eTerm_list(term->as<E::typeLib>()->arguments);
      case E::Kind::factOperation:
        markAsUsed_eTerm(term->as<E::factOperation>()->fact);
        term = term->as<E::factOperation>()->continuation;
        continue;
      case E::Kind::constant: return markAsUsed_eLiteral(term->as<E::constant>()->literal);
      case E::Kind::termReference: term = term->as<E::termReference>()->info->term(); continue;
      case E::Kind::anonymousPredicateTerm:
        markAsUsed_eTerm(term->as<E::anonymousPredicateTerm>()->result);
        term = term->as<E::anonymousPredicateTerm>()->body;
        continue;
      default: return;  // fail, succeed, cut, erroneous, childThis, boundness tests, noTerm
    }
  }
}

void markAsUsed_eTypeExpression_list(List<const eTypeExpression*> types) {
  for (auto* type : types) markAsUsed_eTypeExpression(type);
}

void markAsUsed_eTypeExpression(const eTypeExpression* type) {
  eTree::visit(type, [](auto* t) {
    using A = std::remove_cvref_t<decltype(*t)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType> || std::is_same_v<A, T::boxType> ||
                  std::is_same_v<A, T::typeLibType>) {
      markAsUsed_eTypeExpression(t->type);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      markAsUsed_eTypeName(t->name);
    } else if constexpr (std::is_same_v<A, T::typeMetaVariable>) {
      if (auto* bound = t->info->_tryGetType()) markAsUsed_eTypeExpression(bound);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      markAsUsed_eTypeName(t->name);
      markAsUsed_eTypeExpression_list(t->arguments);
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      if (auto arguments = t->arguments->_tryGetList()) markAsUsed_eTypeExpression_list(*arguments);
      markAsUsed_eTypeExpression(t->result);
    } else if constexpr (std::is_same_v<A, T::integralType>) {
      markAsUsed_eTypeNameOpt(t->base);
      markAsUsed_eRange(t->range);
      markAsUsed_eTerm(t->size);
    } else if constexpr (std::is_same_v<A, T::floatType>) {
      markAsUsed_eTypeNameOpt(t->base);
      markAsUsed_eRange(t->range);
      markAsUsed_eTerm(t->digits);
    } else if constexpr (std::is_same_v<A, T::compoundType>) {
      for (auto* functor : t->functors) markAsUsed_eTypeExpression(getMemberInfo(functor)->type());
      markAsUsed_eTerm(t->alignment);
    } else if constexpr (std::is_same_v<A, T::builtInType>) {
      markAsUsed_eTypeExpression(t->attributes->base);
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      markAsUsed_eTypeExpression_list(t->arguments);
    }
  });
}

void markAsUsed_eTypeName(const eTypeName* name) {
  if (name->info->isDeclared()) name->info->domainInfo()->setUsed(used);
  markAsUsed_eScopeExprOpt(name->scope);
}

void markAsUsed_eTypeNameOpt(std::optional<const eTypeName*> name) {
  if (name) markAsUsed_eTypeName(*name);
}

void markAsUsed_eScopeExprOpt(const eScopeExprOpt* scope) {
  if (auto* qualified = scope->as<eScopeExprOpt::scope>()) markAsUsed_eTypeExpression_list(qualified->value->arguments);
}

void markAsUsed_eSelector(const eSelector* selector) { markAsUsed_eNamedTermInfo(*selector->info); }

void markAsUsed_eNamedTermInfo(const eNamedTermInfo& info) {
  if (auto* member = info._tryGetMemberDeclaration()) getMemberInfo(member)->setUsed(used);
}

void markAsUsed_eLiteral(const eLiteral* literal) {
  if (auto* predicate = literal->as<eLiteral::predicate>()) {
    markAsUsed_eTerm(predicate->object);
    markAsUsed_eSelector(predicate->selector);
  }
}

void markAsUsed_eLocation(const eLocation* location) {
  if (auto* component = location->as<eLocation::functorComponent>()) {
    markAsUsed_eLocation(component->base);
    markAsUsed_eNamedTermInfo(*component->functor->info);
  }
}

void markAsUsed_eMatch(const eMatch* match) {
  if (auto* literal = match->as<eMatch::matchLiteral>()) return markAsUsed_eLiteral(literal->literal);
  markAsUsed_eNamedTermInfo(*match->as<eMatch::matchFunctor>()->functor->info);
}

void markAsUsed_eCaseMatch(const eCaseMatch* caseMatch) {
  markAsUsed_eMatch(caseMatch->match);
  markAsUsed_eTerm(caseMatch->term);
}

void markAsUsed_eRange(const eRange* range) {
  markAsUsed_eTerm(range->low);
  markAsUsed_eTerm(range->high);
}

}  // namespace zrk::compiler::eTools
