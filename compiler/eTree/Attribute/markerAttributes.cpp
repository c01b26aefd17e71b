#include "compiler/eTree/Attribute/markerAttributes.h"

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

using M = eMemberDeclaration;

void sealedAttribute::initialSemanticScope(eScope& scope) {
  if (!isLegalScopeAttribute(scope)) reportUnsupportedAttribute();
  stopCalculation();
}

void noDefaultConstructorAttribute::initialSemanticScope(eScope& scope) {
  if (!isLegalScopeAttribute(scope)) reportUnsupportedAttribute();
  stopCalculation();
}

void usedEntityAttribute::onCalculate(const eMemberDeclaration* member) {
  if (!tryStartCalculation()) return;
  eTools::getMemberInfo(member)->setUsed(eMemberInfo::isUsedState::usedState);
  stopCalculation();
}

bool functorlessUnionAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  auto* domain = member->as<M::domain>();
  if (!domain) return false;
  eDomainInfo* info = domain->info;
  return info->type()->as<eTypeExpression::compoundType>() && info->functorArity() > 1 && !info->isEnumeric() &&
         !info->isFactDB() && info->arity() == 0;
}

void functorlessUnionAttribute::initialSemanticMember(const eMemberDeclaration* member) {
  if (!isLegalMemberAttribute(member)) {
    reportUnsupportedAttribute();
    if (auto* domain = member->as<M::domain>()) domain->info->isFunctorlessUnion(false);
  }
  stopCalculation();
}

bool explicitTagAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  auto* domain = member->as<M::domain>();
  if (!domain) return false;
  eDomainInfo* info = domain->info;
  return info->functorArity() > 1 && !info->isEnumeric() && !info->isFunctorlessOrUnion() && !info->isFactDB();
}

bool programPointAttribute::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  return member->as<M::predicate>() || member->as<M::constructor>();
}

void programPointAttribute::initialSemanticMember(const eMemberDeclaration* member) {
  if (!isLegalMemberAttribute(member)) {
    reportUnsupportedAttribute();
    stopCalculation();
    return;
  }
  if (!tryStartCalculation()) {
    stopCalculation();
    return;
  }
  auto* arrow = eTools::getMemberNormalizedType(member)->as<eTypeExpression::arrowType>();
  if (arrow && arrow->info->isAPI())
    errorAndContinue(eTools::getCursor_eMemberDeclaration(member),
                     message(MessageKind::illegalApicallMemberDeclaration, {eTools::member2Message(member)}));
  if (!errorFlag() && arrow) {
    eMemberInfo* info = eTools::getMemberInfo(member);
    info->ownScope()._addProgramPointSupportPredicate(member, info->originalName());
  }
  stopCalculation();
}

}  // namespace zrk::compiler
