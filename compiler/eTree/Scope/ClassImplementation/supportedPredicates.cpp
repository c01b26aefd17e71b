// How a class implementation provides each predicate of the interfaces it
// supports (implemented here, inherited, inherited by a resolution), the
// first clause of each implemented interface member, and the renaming
// test the look-up uses.
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

// The predicate of an interface member: a property's implementing one.
ePredicateInfo& supportedPredicateOf(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (auto* property = member->as<eMemberDeclaration::property>())
    return *property->info->_getImplementationPredicateInfo();
  return *eTools::getPredicateInfo(ctx, member);
}

}  // namespace

const eClassImplementation::supportedPredicate* eClassImplementation::findSupportedPredicate(
    const ePredicateInfo& predicate) const {
  for (const supportedPredicate& record : supportedPredicate_nd_)
    if (eTools::is_SamePredicateByInfo(*record.predicate, predicate)) return &record;
  return nullptr;
}

void eClassImplementation::addSupportedPredicate(const eMemberDeclaration* member, supportedPredicateAttributes how) {
  ePredicateInfo& predicate = supportedPredicateOf(ctx(), member);
  if (findSupportedPredicate(predicate) || predicate.isRetired()) return;
  if (!how.inherited) how.implemented = predicate._mk_LocalCopyForInterfacePredicate(*this);
  supportedPredicate_nd_.push_back({&predicate, how});
}

void eClassImplementation::addSupportedPredicate_Implemented(const eMemberDeclaration* member) {
  addSupportedPredicate(member, {});
}

void eClassImplementation::addSupportedPredicate_Inherited(const eMemberDeclaration* member,
                                                           eClassDeclaration& declaration) {
  addSupportedPredicate(member, {nullptr, &declaration, nullptr});
}

void eClassImplementation::addSupportedPredicate_InheritedByResolution(const eMemberDeclaration* member,
                                                                       eClassDeclaration& declaration,
                                                                       const eMemberDeclaration* resolvedTo) {
  addSupportedPredicate(member, {nullptr, &declaration, resolvedTo});
}

std::optional<eClassImplementation::supportedPredicateAttributes>
eClassImplementation::tryGetSupportedPredicateAttributes(const ePredicateInfo& predicate) const {
  if (const supportedPredicate* record = findSupportedPredicate(predicate)) return record->how;
  return std::nullopt;
}

bool eClassImplementation::isSupportedPredicateImplemented(const ePredicateInfo& predicate) const {
  const supportedPredicate* record = findSupportedPredicate(predicate);
  return record && record->how.implemented;
}

std::optional<eClassImplementation::inheritedPredicateProperties>
eClassImplementation::tryGetInheritedPredicateProperties(const ePredicateInfo& predicate) const {
  const supportedPredicate* record = findSupportedPredicate(predicate);
  if (!record || !record->how.inherited) return std::nullopt;
  if (const eMemberDeclaration* resolvedTo = record->how.resolvedTo)
    return inheritedPredicateProperties{record->how.inherited, &supportedPredicateOf(ctx(), resolvedTo), true};
  return inheritedPredicateProperties{record->how.inherited, const_cast<ePredicateInfo*>(&predicate), false};
}

std::vector<std::pair<ePredicateInfo*, eClassDeclaration*>> eClassImplementation::getInheritedSupportedPredicate_nd()
    const {
  std::vector<std::pair<ePredicateInfo*, eClassDeclaration*>> inherited;
  for (const supportedPredicate& record : supportedPredicate_nd_)
    if (record.how.inherited) inherited.emplace_back(record.predicate, record.how.inherited);
  return inherited;
}

referedEntity* eClassImplementation::getImplementedSupportedPredicateReferedEntity(const ePredicateInfo& predicate) {
  const supportedPredicate* record = findSupportedPredicate(predicate);
  if (!record || !record->how.implemented)
    ctx().internalError(predicate.getCursor().where,
                        u"eClassImplementation::getImplementedSupportedPredicateReferedEntity: Implemented interface "
                        u"predicate not found: %s",
                        {eTools::predicate2Message(predicate)});
  return record->how.implemented->_gen_GetReferedEntity();
}

ePredicateInfo& eClassImplementation::getInfoForImplementedInterfacePredicate(const eMemberDeclaration* member) const {
  const supportedPredicate* record = findSupportedPredicate(*eTools::getPredicateInfo(ctx(), member));
  if (!record || !record->how.implemented)
    ctx().internalError(eTools::getMemberInfo(member)->getCursor().where,
                        u"eClassImplementation::getInfoForImplementedInterfacePredicate: Implemented interface "
                        u"predicate not found: %s",
                        {eTools::member2Message(member)});
  return *record->how.implemented;
}

void eClassImplementation::gen_PrepareInfoForImplementedInterfacePredicates() {
  for (const supportedPredicate& record : supportedPredicate_nd_)
    if (record.how.implemented) record.predicate->update_LocalInfoForInterfacePredicate(*record.how.implemented);
}

void eClassImplementation::registerFirstClauseForMemberImplementation(const eMemberDeclaration* member,
                                                                     eClauseInfo* clause) {
  eMemberInfo* info = eTools::getMemberInfo(member);
  if (eScopeSupport* owner = eScopeSupport::scopeObject(&info->ownScope()); owner && owner->isInterfaceDefinition())
    supportedPredicate_nd1_.emplace_back(eTools::getPFOriginalInfo(member), clause);
  else
    info->localMemberFirstClauseOpt(clause);
}

eClauseInfo* eClassImplementation::tryGetSupportedPredicateFirstClause(const eMemberDeclaration* member) const {
  eMemberInfo* original = eTools::getPFOriginalInfo(member);
  for (const auto& [info, clause] : supportedPredicate_nd1_)
    if (info == original) return clause;
  return nullptr;
}

eClauseInfo* eClassImplementation::tryGetImplementedMemberFirstClause(const eMemberDeclaration* member) const {
  eMemberInfo* info = eTools::getMemberInfo(member);
  if (eScopeSupport* owner = eScopeSupport::scopeObject(&info->ownScope()); owner && owner->isInterfaceDefinition())
    return tryGetSupportedPredicateFirstClause(member);
  return info->localMemberFirstClauseOpt();
}

bool eClassImplementation::isRenamedFrom(const eMemberDeclaration* member1, const eMemberDeclaration* member2) const {
  ePredicateInfo* predicate = eTools::tryGetPredicateInfo(member1);
  if (!predicate) return false;
  for (const supportedPredicate& record : supportedPredicate_nd_)
    if (record.how.resolvedTo && eTree::equalValues(record.how.resolvedTo, member2) && record.predicate == predicate)
      return true;
  return false;
}

}  // namespace zrk::compiler
