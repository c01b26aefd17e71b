#include "compiler/eTree/Calculate/primitiveCalculate.h"

#include <algorithm>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Tools/scopeDependencies.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

// Holds a member in the evaluations under way for the life of the scope;
// leaving it by any way takes the member out again.
class recursionGuard {
 public:
  recursionGuard(primitiveCalculate& owner, const eMemberInfo* member) : owner_(owner), member_(member) {
    owner_.recursionPrevent_db_.push_back(member);
  }
  recursionGuard(const recursionGuard&) = delete;
  recursionGuard& operator=(const recursionGuard&) = delete;
  ~recursionGuard() {
    auto& db = owner_.recursionPrevent_db_;
    db.erase(std::find(db.begin(), db.end(), member_));
  }

 private:
  primitiveCalculate& owner_;
  const eMemberInfo* member_;
};

primitiveCalculateResult primitiveCalculate::_calculateTermOutDoor(const eTerm* term) {
  auto saved = std::move(brw_outDoorScopeDependecies_);
  brw_outDoorScopeDependecies_.clear();
  termValue value = _calculate(term, nullptr);
  primitiveCalculateResult result{value, std::move(brw_outDoorScopeDependecies_)};
  brw_outDoorScopeDependecies_ = std::move(saved);
  return result;
}

primitiveCalculateResult primitiveCalculate::_calculateTermInDoor(eScope& scope, const eTerm* term) {
  return {_calculate(term, &scope), {}};
}

termValue primitiveCalculate::_calculate(const eTerm* term, eScope* scope) {
  switch (term->kind) {
    case eTerm::Kind::constant:
      return termValue::value(term);
    case eTerm::Kind::namedTerm:
      return _calc_namedTerm(term, scope);
    case eTerm::Kind::termApplication:
      return _calc_termApplication(term, scope);
    case eTerm::Kind::unify: {
      auto* unify = term->as<eTerm::unify>();
      termValue left = _calculate(unify->left, scope);
      termValue right = _calculate(unify->right, scope);
      return special_._calc_Unify(term, left, right);
    }
    case eTerm::Kind::conversionOperation:
      return _calculate(term->as<eTerm::conversionOperation>()->term, scope);
    case eTerm::Kind::andTerm: {
      auto* a = term->as<eTerm::andTerm>();
      termValue first = _calculate(a->first, scope);
      termValue second = _calculate(a->second, scope);
      return first.is(termValue::Kind::succeedValue) ? second : first;
    }
    case eTerm::Kind::orTerm: {
      auto* o = term->as<eTerm::orTerm>();
      termValue first = _calculate(o->first, scope);
      termValue second = _calculate(o->second, scope);
      return first.is(termValue::Kind::failureValue) ? second : first;
    }
    default:
      return notConstant(term);
  }
}

termValue primitiveCalculate::_calc_namedTerm(const eTerm* term, eScope* scope) {
  const eMemberDeclaration* member = _findDecl_if_namedTerm(term, 0, scope);
  if (!member) return termValue::noCalculate(term);
  const eMemberInfo* info = eTools::getMemberInfo(member);
  if (std::find(recursionPrevent_db_.begin(), recursionPrevent_db_.end(), info) != recursionPrevent_db_.end())
    return termValue::noCalculate(term);
  recursionGuard entered(*this, info);
  brw_maybeRegisterReferedMember(term, member, scope);
  return _calc_Application(term, member, {}, scope);
}

termValue primitiveCalculate::_calc_termApplication(const eTerm* term, eScope* scope) {
  auto* application = term->as<eTerm::termApplication>();
  const eMemberDeclaration* member = _findDecl_if_namedTerm(
      application->function, static_cast<int32_t>(application->arguments.size()), scope);
  if (member && !isSpeciallyHandledReservedPredicate(member))
    return _calc_Application(term, member, application->arguments, scope);
  if (auto reserved = _tryCalc_ReservedTermApplication(application->function, application->arguments, scope))
    return *reserved;
  return termValue::noCalculate(application->function);
}

termValue primitiveCalculate::_calc_Application(const eTerm* term, const eMemberDeclaration* member,
                                                List<const eTerm*> arguments, eScope* scope) {
  if (auto* constant = member->as<eMemberDeclaration::constant>())
    return _calculate(constant->info->_getValueTerm(), &constant->info->ownScope());
  if (auto* predicate = member->as<eMemberDeclaration::predicate>()) {
    if (auto special = predicate->info->speciallyHandledPredicateOpt()) {
      std::vector<termValue> values = _calc_TermList(arguments, scope);
      return special_._calc_SpecialPredicates(term, *special, values);
    }
  }
  if (member->as<eMemberDeclaration::functor>()) {
    if (auto* application = term->as<eTerm::termApplication>()) {
      if (auto values = _tryGetCalcTermList(application->arguments, scope))
        return termValue::value(
            eTree::make<eTerm::termApplication>(ctx(), application->info, application->function, *values));
      return notConstant(term);
    }
    if (term->as<eTerm::namedTerm>()) return termValue::value(term);
  }
  return notConstant(term);
}

std::vector<termValue> primitiveCalculate::_calc_TermList(List<const eTerm*> terms, eScope* scope) {
  std::vector<termValue> values;
  for (const eTerm* term : terms) values.push_back(_calculate(term, scope));
  return values;
}

std::optional<List<const eTerm*>> primitiveCalculate::_tryGetCalcTermList(List<const eTerm*> terms, eScope* scope) {
  ListBuilder values(ctx().arena());
  for (const eTerm* term : terms) {
    termValue value = _calculate(term, scope);
    if (!value.isValue()) return std::nullopt;
    values.append(value.term());
  }
  return values.list<const eTerm*>();
}

const eMemberDeclaration* primitiveCalculate::_findDecl_if_namedTerm(const eTerm* term, int32_t arity,
                                                                     eScope* scope) {
  auto* name = term->as<eTerm::namedTerm>();
  if (!name) return nullptr;
  eScope* lookUpScope = _tryGetEScope_TwoScopes(name->scope, scope);
  if (!lookUpScope) return nullptr;
  const eMemberDeclaration* member = lookUp_._lookUp(*lookUpScope, name->selector->symbol, arity, name->info->getCursor());
  if (member) brw_addDependentFromScope_byMember(member, scope);
  return member;
}

eScope* primitiveCalculate::_tryGetEScope_TwoScopes(const eScopeExprOpt* qualifier, eScope* scope) {
  if (auto* written = qualifier->as<eScopeExprOpt::scope>()) return lookUp_._lookUpClassOrInterface(written->value);
  return scope ? scope : &_getBuiltInClass();
}

bool primitiveCalculate::isSpeciallyHandledReservedPredicate(const eMemberDeclaration* member) {
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  return predicate && predicate->info->speciallyHandledPredicateOpt() == basicTypes::specialPredicates::sizeOfDomainPredicate;
}

void primitiveCalculate::brw_maybeRegisterReferedMember(const eTerm* term, const eMemberDeclaration* member,
                                                        eScope* scope) const {
  if (!scope || embeddedScopesBuilder::isBuiltInClassDeclaration(*scope)) return;
  if (auto* predicate = member->as<eMemberDeclaration::predicate>())
    if (predicate->info->speciallyHandledPredicateOpt()) return;
  if (eScopeSupport* object = eScopeSupport::scopeObject(scope))
    object->brw_addReferedMember(eTools::getCursor_eTerm(term), member);
}

void primitiveCalculate::brw_addDependentFromScope_byMember(const eMemberDeclaration* member, eScope* scope) {
  if (scope) {
    eTools::addScopeDependency_eMemberDeclaration(*scope, member);
    return;
  }
  const eMemberInfo* info = eTools::getMemberInfo(member);
  brw_outDoorScopeDependecies_.insert(brw_outDoorScopeDependecies_.begin(), {&info->ownScope(), info->getCursor()});
}

termValue primitiveCalculate::notConstant(const eTerm* term) {
  // Conditions report it whatever the report switch says.
  eTools::reportNotConstantExpression_eTerm(ctx(), term);
  return termValue::fatalError(term);
}

}  // namespace zrk::compiler
