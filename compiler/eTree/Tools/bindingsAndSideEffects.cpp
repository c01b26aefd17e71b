#include "compiler/eTree/Tools/bindingsAndSideEffects.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTools {

namespace {

using E = eTerm;
using D = eMemberDeclaration;

// The member a name not applied to arguments stands for: its declaration,
// else its first candidate; it changes no state when it is a constant,
// predicate, constructor, fact variable, functor or domain.
bool noSideEffects_selectorIfNotApplication(const eSelector* selector) {
  auto* member = selector->info->_tryGetMemberDeclaration();
  if (!member) {
    auto candidates = selector->info->_getMemberDeclarationList();
    if (candidates.empty()) return false;
    member = candidates.front();
  }
  switch (member->kind) {
    case D::Kind::fact:
    case D::Kind::reservedTerm:
    case D::Kind::property: return false;
    default: return true;
  }
}

}  // namespace

bool is_VariableLocation(const eLocation* location) {
  return location->as<eLocation::anonymous>() || location->as<eLocation::ellipsis>() ||
         location->as<eLocation::variableName>();
}

bool is_ChildThisLocation(const eLocation* location) {
  auto* name = location->as<eLocation::variableName>();
  return name && name->symbol == intern(u"child$this");
}

const eTypeExpression* getType_eLocation(eTreeContext& ctx, const eLocation* location) {
  return getEffectiveType(ctx, getEVariableInfo(location)->_getType());
}

bool locationDoesNotRequireBinding(eTreeContext& ctx, const eLocation* location) {
  if (location->as<eLocation::anonymous>()) return true;
  auto* name = location->as<eLocation::variableName>();
  if (!name) return false;
  variableInfo* record = name->info->_getVariableInfo();
  if (record->kind() == variableInfo::variableKind::vk_UserDefined && ctx.state().isDebugFull()) return false;
  return record->isUnusedVariable();
}

bool bindingValueCanBeOmitted(eTreeContext& ctx, const eTypeExpression* type, const eTerm* value) {
  return !eTypeTools::is_FloatingPointType(type) || !boundValueHasSideEffect(ctx, value);
}

bool variableBindingCanBeOmitted(eTreeContext& ctx, const eLocation* location, const eTerm* value) {
  return locationDoesNotRequireBinding(ctx, location) &&
         bindingValueCanBeOmitted(ctx, getType_eLocation(ctx, location), value);
}

bool noSideEffects_list(eTreeContext& ctx, List<const eTerm*> terms) {
  for (auto* term : terms)
    if (!noSideEffects(ctx, term)) return false;
  return true;
}

bool noSideEffects(eTreeContext& ctx, const eTerm* term) {
  for (;;) {
    switch (term->kind) {
      case E::Kind::failTerm:
      case E::Kind::succeedTerm:
      case E::Kind::erroneousValue:
      case E::Kind::typeExpressionTerm:
      case E::Kind::literalMatch:
      case E::Kind::functorMatch:
      case E::Kind::location:
      case E::Kind::constant:
      case E::Kind::noTerm: return true;
      case E::Kind::commonCase: {
        auto* c = term->as<E::commonCase>();
        if (!noSideEffects(ctx, c->otherwise)) return false;
        for (auto* match : c->cases)
          if (!noSideEffects(ctx, match->term)) return false;
        return true;
      }
      case E::Kind::bind: term = term->as<E::bind>()->value; continue;
      case E::Kind::unify: {
        auto* u = term->as<E::unify>();
        if (!noSideEffects(ctx, u->left)) return false;
        term = u->right;
        continue;
      }
      case E::Kind::andTerm: {
        auto* a = term->as<E::andTerm>();
        if (!noSideEffects(ctx, a->first)) return false;
        term = a->second;
        continue;
      }
      case E::Kind::orTerm: {
        auto* o = term->as<E::orTerm>();
        if (!noSideEffects(ctx, o->first)) return false;
        term = o->second;
        continue;
      }
      case E::Kind::ifThenElseTerm: {
        auto* i = term->as<E::ifThenElseTerm>();
        if (!noSideEffects(ctx, i->condition) || !noSideEffects(ctx, i->then)) return false;
        term = i->else_;
        continue;
      }
      case E::Kind::box: term = term->as<E::box>()->value; continue;
      case E::Kind::unbox: term = term->as<E::unbox>()->value; continue;
      case E::Kind::namedTerm: return noSideEffects_selectorIfNotApplication(term->as<E::namedTerm>()->selector);
      case E::Kind::objectSelectorApplication: {
        auto* access = term->as<E::objectSelectorApplication>();
        return noSideEffects(ctx, access->object) && noSideEffects_selectorIfNotApplication(access->selector);
      }
      case E::Kind::termApplication: {
        auto* application = term->as<E::termApplication>();
        return isFunctorName(ctx, application->function) && noSideEffects_list(ctx, application->arguments);
      }
      default: return false;
    }
  }
}

bool boundValueHasSideEffect_Member(const eMemberDeclaration* member) {
  switch (member->kind) {
    case D::Kind::constant:
    case D::Kind::domain:
    case D::Kind::property: return false;
    case D::Kind::functor: return member->as<D::functor>()->info->_tryGet_FactInfo() != nullptr;
    default: return true;
  }
}

bool boundValueHasSideEffect_TermApplication(eTreeContext& ctx, const eTerm* function, List<const eTerm*> arguments) {
  return function->as<E::location>() || boundValueHasSideEffect(ctx, function) ||
         boundValueHasSideEffect_TermList(ctx, arguments);
}

bool boundValueHasSideEffect_TermList(eTreeContext& ctx, List<const eTerm*> terms) {
  for (auto* term : terms)
    if (boundValueHasSideEffect(ctx, term)) return true;
  return false;
}

bool boundValueHasSideEffect(eTreeContext& ctx, const eTerm* value) {
  for (;;) {
    switch (value->kind) {
      case E::Kind::succeedTerm:
      case E::Kind::erroneousValue:
      case E::Kind::typeExpressionTerm:
      case E::Kind::hasDomainTerm:
      case E::Kind::location:
      case E::Kind::typeLib:
      case E::Kind::childThis:
      case E::Kind::constant:
      case E::Kind::anonymousPredicateTerm:
      case E::Kind::noTerm: return false;
      case E::Kind::bind: {
        auto* binding = value->as<E::bind>();
        return !variableBindingCanBeOmitted(ctx, binding->location, binding->value);
      }
      case E::Kind::andTerm: {
        auto* a = value->as<E::andTerm>();
        if (!boundValueHasSideEffect(ctx, a->first)) return false;
        value = a->second;
        continue;
      }
      case E::Kind::orTerm: {
        auto* o = value->as<E::orTerm>();
        if (!boundValueHasSideEffect(ctx, o->first)) return false;
        value = o->second;
        continue;
      }
      case E::Kind::namedTerm: {
        auto* member = value->as<E::namedTerm>()->selector->info->_tryGetMemberDeclaration();
        return member && boundValueHasSideEffect_Member(member);
      }
      case E::Kind::objectSelectorApplication: {
        auto* member = value->as<E::objectSelectorApplication>()->selector->info->_tryGetMemberDeclaration();
        return member && boundValueHasSideEffect_Member(member);
      }
      case E::Kind::termApplication: {
        auto* application = value->as<E::termApplication>();
        return boundValueHasSideEffect_TermApplication(ctx, application->function, application->arguments);
      }
      case E::Kind::box: value = value->as<E::box>()->value; continue;
      case E::Kind::unbox: value = value->as<E::unbox>()->value; continue;
      case E::Kind::termReference: value = value->as<E::termReference>()->info->term(); continue;
      default: return true;
    }
  }
}

}  // namespace zrk::compiler::eTools
