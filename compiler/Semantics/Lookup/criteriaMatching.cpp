// The criteria of a resolution, the member test and the search of one
// scope's own name tables.
#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"

namespace zrk::compiler::predicateLookUp {

namespace {

using D = eMemberDeclaration;
using basicTypes::predicateOrFunction;

bool tryUnifyArity(const predicateLookUpCriteria& criteria, const eTypeExpression* type) {
  if (criteria.arity == -1) return true;
  // A list still free has no arity to compare.
  std::optional<List<const eTypeExpression*>> arguments = eTools::tryGetArguments_arrowType(type);
  return arguments && static_cast<int32_t>(arguments->size()) == criteria.arity;
}

bool tryUnifyEllipsis(const predicateLookUpCriteria& criteria, const eTypeExpression::arrowType& arrow) {
  bool hasEllipsis = arrow.ellipsis->as<eEllipsisType::ellipsis>() != nullptr;
  return hasEllipsis == (criteria.ellipsis == eEllipsis::ellipsis);
}

bool tryUnifyReturnType(const predicateLookUpCriteria& criteria, const eTypeExpression::arrowType& arrow) {
  bool returnsValue = arrow.result->as<eTypeExpression::noTypeExpression>() == nullptr;
  return returnsValue == (criteria.kind == predicateOrFunction::functionKind);
}

bool isTypeExpressionForCriteria(const eTypeExpression* type, const predicateLookUpCriteria& criteria) {
  if (criteria.careOfTypeExpr == ifCareOfTypeExpr::notCareOfTypeExpr) return true;
  const eTypeExpression::arrowType* arrow = type ? type->as<eTypeExpression::arrowType>() : nullptr;
  return arrow && tryUnifyArity(criteria, type) && tryUnifyEllipsis(criteria, *arrow) &&
         tryUnifyReturnType(criteria, *arrow);
}

bool isMemberNameForCriteria(const eMemberDeclaration* member, const predicateLookUpCriteria& criteria) {
  return eTools::getMemberNameName(member) == criteria.name;
}

// The member's look-up type when its kind may match; null (fails)
// otherwise.
const eTypeExpression* _isPredicateOrFactOrPropertyForCriteria1(const eMemberDeclaration* member,
                                                                const predicateLookUpCriteria& criteria) {
  switch (member->kind) {
    case D::Kind::predicate:
    case D::Kind::constructor: return eTools::getMemberType(member);
    case D::Kind::fact:
      return criteria.tryFacts == ifTryFacts::tryFacts ? eTools::getMemberType(member) : nullptr;
    case D::Kind::property:
      return criteria.tryProperties == ifTryProperties::tryProperties
                 ? member->as<D::property>()->info->_getPredicateArrowType()
                 : nullptr;
    default: return nullptr;
  }
}

// A predicate of one argument without ellipsis, properties allowed: the
// one case that also finds writable properties.
bool isWritablePropertyCriteria(const predicateLookUpCriteria& criteria) {
  return criteria.careOfTypeExpr == ifCareOfTypeExpr::careOfTypeExpr && criteria.arity == 1 &&
         criteria.ellipsis == eEllipsis::noEllipsis && criteria.kind == predicateOrFunction::predicateKind &&
         criteria.tryProperties == ifTryProperties::tryProperties;
}

}  // namespace

ifTryProperties _predicatesResolutionContext_t_2_ifTryProperties(predicatesResolutionContext context) {
  switch (context) {
    case predicatesResolutionContext::prc_Delegation:
    case predicatesResolutionContext::prc_PropertiesFrom:
    case predicatesResolutionContext::prc_PredicateResolve: return ifTryProperties::tryProperties;
    case predicatesResolutionContext::prc_PredicatesFrom:
    case predicatesResolutionContext::prc_Others: return ifTryProperties::notTryProperties;
  }
  return ifTryProperties::notTryProperties;
}

predicateLookUpCriteria _getPredicateResolutionLookUpCriteria(const ePredicateResolution* resolution,
                                                              predicatesResolutionContext context) {
  ifTryProperties properties = _predicatesResolutionContext_t_2_ifTryProperties(context);
  if (auto* stated = resolution->properties->as<ePredicateResolutionProperties::predicateResolutionProperties>())
    return {resolution->symbol,          stated->arity,          stated->ellipsis, stated->predicateOrFunction,
            ifCareOfTypeExpr::careOfTypeExpr, ifTryFacts::notTryFacts, properties};
  return {resolution->symbol,
          -1,
          eEllipsis::noEllipsis,
          predicateOrFunction::predicateKind,
          ifCareOfTypeExpr::notCareOfTypeExpr,
          ifTryFacts::notTryFacts,
          properties};
}

predicateOrFunction _returnValue2PredicateKind(const eTerm* returnValue) {
  return returnValue->kind == eTerm::Kind::noTerm ? predicateOrFunction::predicateKind
                                                   : predicateOrFunction::functionKind;
}

bool isPredicateOrFactOrPropertyForCriteria(const eMemberDeclaration* member, const predicateLookUpCriteria& criteria) {
  if (!isMemberNameForCriteria(member, criteria)) return false;
  const eTypeExpression* type = _isPredicateOrFactOrPropertyForCriteria1(member, criteria);
  return type && isTypeExpressionForCriteria(type, criteria);
}

bool isPredicateOrFactOrPropertyForCriteriaDS(const declSubst* found, const predicateLookUpCriteria& criteria) {
  return isPredicateOrFactOrPropertyForCriteria(found->member, criteria);
}

std::vector<const eMemberDeclaration*> _findPredicateOrFactOrPropertyForCriteria(
    eScopeSupport& scope, const predicateLookUpCriteria& criteria) {
  auto qualifies = [&](const eMemberDeclaration* member) {
    return eTools::memberCanBeCalled(member) && memberCanHaveClauses(member) &&
           isPredicateOrFactOrPropertyForCriteria(member, criteria);
  };
  std::vector<const eMemberDeclaration*> found;
  std::vector<const eMemberDeclaration*> candidates = criteria.careOfTypeExpr == ifCareOfTypeExpr::notCareOfTypeExpr
                                                          ? scope.getMemberDeclaration_nd()
                                                          : scope.getMemberDeclaration_nd(criteria.name, criteria.arity);
  for (const eMemberDeclaration* member : candidates)
    if (qualifies(member)) found.push_back(member);
  if (isWritablePropertyCriteria(criteria))
    for (const eMemberDeclaration* member : scope.getMemberDeclaration_nd(criteria.name, 0))
      if (auto* property = member->as<D::property>())
        if (property->info->name() == criteria.name &&
            isTypeExpressionForCriteria(property->info->_getPredicateArrowType(), criteria))
          found.push_back(member);
  return found;
}

bool predicateTypeCanHaveClauses(const eTypeExpression* type) {
  // A convention not known yet counts as one that allows clauses.
  const eTypeExpression::arrowType* arrow = eTools::tryGetArrowType(type);
  std::optional<CallingConvention> convention = arrow ? arrow->info->_tryGetCallingConvention() : std::nullopt;
  return !convention || *convention != CallingConvention::cc_inline;
}

bool memberCanHaveClauses(const eMemberDeclaration* member) {
  switch (member->kind) {
    case D::Kind::constructor:
    case D::Kind::fact:
    case D::Kind::property: return true;
    case D::Kind::predicate: return predicateTypeCanHaveClauses(eTools::getMemberType(member));
    default: return false;
  }
}

}  // namespace zrk::compiler::predicateLookUp
