// Members that a class without objects cannot have, and the dispatch of
// the checks of one member by its kind.
#include "compiler/Semantics/Constants/constantRangeCheck.h"
#include "compiler/Semantics/Relations/pendingMemberChecks.h"
#include "compiler/Semantics/Relations/semanticChecks.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semanticChecks {

namespace {

using D = eMemberDeclaration;

// c249 for a constructor of a scope that constructs no objects.
void checkNotObjectClassMembers_constructor_WithErrorReport(const eMemberDeclaration* member, eScopeSupport& scope) {
  auto* constructor = member->as<D::constructor>();
  if (!constructor) return;
  constructor->info->errorAndContinue(
      constructor->info->getCursor(),
      message(MessageKind::illegalConstructor, {scope.message(), eTools::member2Message(member)}));
}

void checkNotObjectClassMembers_impl(const eMemberDeclaration* member, eClassImplementation& implementation) {
  if (!isObject_FactOrPredicateOrtEmptyFactDBOrProperty(member)) {
    checkNotObjectClassMembers_constructor_WithErrorReport(member, implementation);
    return;
  }
  eMemberInfo* info = eTools::getMemberInfo(member);
  info->errorAndContinue(info->getCursor(), message(MessageKind::forceClassMember, {eTools::member2Message(member)}));
}

// An implementation not linked to a class declaration has had its own
// report (c223); its members are not judged against a class it lacks.
void check_ImplementationMemberDeclarations_preSemantic(unit::eCompilationUnit& unit) {
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    if (!implementation->tryGetClassDeclaration() || implementation->is_objectProvider()) continue;
    for (const eMemberDeclaration* member : implementation->getMemberDeclaration_nd())
      checkNotObjectClassMembers_impl(member, *implementation);
  }
}

bool isEmptyCompoundType(const eTypeExpression* type) {
  auto* compound = type ? type->as<eTypeExpression::compoundType>() : nullptr;
  return compound && compound->functors.empty();
}

}  // namespace

bool isObject_FactOrPredicateOrtEmptyFactDBOrProperty(const eMemberDeclaration* member) {
  if (member->as<D::predicate>() || member->as<D::fact>() || member->as<D::factVariable>() ||
      member->as<D::property>())
    return eTools::getMemberInfo(member)->memberKind() == eMemberKind::objectMember;
  if (auto* domain = member->as<D::domain>())
    return domain->info->isObjectFactDB() && isEmptyCompoundType(domain->info->type());
  return false;
}

void check_MemberDeclarations_preSemantic(eTreeContext&, unit::eCompilationUnit& unit, bool implementationsStep) {
  check_ImplementationMemberDeclarations_preSemantic(unit);
  if (implementationsStep) return;
  for (eClassDeclaration* declaration : unit._getClassDeclarationNew_nd()) {
    if (declaration->is_objectProvider()) continue;
    for (const eMemberDeclaration* member : declaration->getMemberDeclaration_nd())
      checkNotObjectClassMembers_constructor_WithErrorReport(member, *declaration);
  }
}

void check_MemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (member->as<D::predicate>() || member->as<D::constructor>()) {
    predicateChecks::check_PredicateDeclaration(ctx, member);
  } else if (auto* constant = member->as<D::constant>()) {
    check_Constant(ctx, *constant->info);
  } else if (auto* domain = member->as<D::domain>()) {
    domainSemantics::check_DomainDeclaration(ctx, *domain->info, domain->parameters);
  } else if (auto* property = member->as<D::property>()) {
    propertySemantics::check_Property(ctx, *property->info);
  } else if (auto* factVariable = member->as<D::factVariable>()) {
    propertySemantics::check_IfFactVariableImplementsPropertyAll(ctx, *factVariable->info,
                                                                 factVariable->info->memberKind());
  }
}

}  // namespace zrk::compiler::semanticChecks
