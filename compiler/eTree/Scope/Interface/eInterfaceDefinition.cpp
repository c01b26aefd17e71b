// The interface scope: its kind, look-up, "from" sections, interface
// domain, ordered predicates and method numbering.
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"

#include <algorithm>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/MethodIndex/indexedMethodStore.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

namespace {

bool isPredicateOrProperty(const declSubst* found) {
  return found->member->as<eMemberDeclaration::predicate>() || found->member->as<eMemberDeclaration::property>();
}

}  // namespace

eInterfaceDefinition::eInterfaceDefinition(eTreeContext& ctx, const eScopeExpr* declaration,
                                           const syntax::cursor& endScopeCursor, List<attribute*> attributes,
                                           construction kind)
    : eScopeSupport(ctx, declaration, endScopeCursor, attributes, kind) {
  eScope::isInterface = true;
}

eInterfaceDefinition& eInterfaceDefinition::scopeExpr2Interface(const eScopeExpr* expression) {
  return static_cast<eInterfaceDefinition&>(expression->info->_getScope().mustGetInterfaceDefinition());
}

eInterfaceDefinition* eInterfaceDefinition::tryScopeExpr2Interface(const eScopeExpr* expression) {
  eScopeSupport* scope = expression->info->tryGetScope();
  return scope ? static_cast<eInterfaceDefinition*>(scope->isInterfaceDefinition()) : nullptr;
}

std::u16string eInterfaceDefinition::gen_getExternalName() const {
  return u"interface$" + const_cast<eInterfaceDefinition*>(this)->message();
}

std::optional<eMemberKind> eInterfaceDefinition::tryGetMonitorKind() const {
  if (isMonitor()) return eMemberKind::objectMember;
  return std::nullopt;
}

declSubstList eInterfaceDefinition::lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  return lookUpDS_supports(subst, ident);
}

declSubstList eInterfaceDefinition::lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList inherited;
  for (const declSubst* found : lookUpDS_internal(subst, ident))
    if (isPredicateOrProperty(found)) inherited.push_back(found);
  return unionDS(lookUpDS_inScopeOnly(subst, ident), inherited);
}

declSubstList eInterfaceDefinition::lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) {
  return lookUpDS_inScopeOnly_nd_base(subst, ident);
}

declSubstList eInterfaceDefinition::lookUpDS_inscope_and_supports_nd(typeSubstitution& subst,
                                                                     const lookUpIdent& ident) {
  declSubstList found = lookUpDS_inScopeOnly_nd_base(subst, ident);
  for (const declSubst* ds : lookUpDS_supports_nd(subst, ident)) found.push_back(ds);
  return found;
}

void eInterfaceDefinition::registerPredicateOrPropertryFromInterface(const eMemberDeclaration* member) {
  if (auto* predicate = member->as<eMemberDeclaration::predicate>())
    maybeStore_ordered(*predicate->info);
  else if (auto* property = member->as<eMemberDeclaration::property>())
    maybeStore_ordered(*property->info->_getImplementationPredicateInfo());
}

void eInterfaceDefinition::maybeStore_ordered(ePredicateInfo& predicate) {
  if (!predicate._hasImplicitProgramPointArgument()) orderedPredicate_store_.push_back(&predicate);
}

bool eInterfaceDefinition::isOrderedPredicateOK(const ePredicateInfo& predicate) {
  if (predicate._hasImplicitProgramPointArgument()) return false;
  if (predicate.isImplicitProgramPointSupportPredicate()) return true;
  auto* arrow = predicate._getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  return !arrow || !arrow->info->hasImplicitProgramPointArgument();
}

void eInterfaceDefinition::maybeUpdateOrderedPredicates() {
  std::erase_if(orderedPredicate_store_, [](const ePredicateInfo* p) { return !isOrderedPredicateOK(*p); });
}

std::vector<const ePredicatesOrPropertiesFrom*> eInterfaceDefinition::getPredicatesFromList() const {
  std::vector<const ePredicatesOrPropertiesFrom*> entries;
  for (const ePredicatesOrPropertiesFrom* entry : from_db_)
    if (entry->as<ePredicatesOrPropertiesFrom::predicatesFrom>()) entries.push_back(entry);
  return entries;
}

std::vector<const ePredicatesOrPropertiesFrom*> eInterfaceDefinition::getPropertiesFromList() const {
  std::vector<const ePredicatesOrPropertiesFrom*> entries;
  for (const ePredicatesOrPropertiesFrom* entry : from_db_)
    if (entry->as<ePredicatesOrPropertiesFrom::propertiesFrom>()) entries.push_back(entry);
  return entries;
}

void eInterfaceDefinition::deletePredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* entry) {
  std::erase_if(from_db_, [&](const ePredicatesOrPropertiesFrom* e) { return eTree::equalValues(e, entry); });
}

void eInterfaceDefinition::updatePredicatesOrPropertiesFromList(
    const std::function<const ePredicatesOrPropertiesFrom*(const ePredicatesOrPropertiesFrom*)>& update) {
  std::vector<const ePredicatesOrPropertiesFrom*> old = std::move(from_db_);
  from_db_.clear();
  for (const ePredicatesOrPropertiesFrom* entry : old) from_db_.push_back(update(entry));
}

const eMemberDeclaration* eInterfaceDefinition::getInterfaceDomain() const {
  if (!interfaceDomain_) runTimeErrors::raiseSingleFactHasNoValue(u"interfaceDomain", u"eInterfaceDefinition");
  return interfaceDomain_;
}

void eInterfaceDefinition::makeIndexesAll() {
  if (!indexedMethodStore_) indexedMethodStore_ = indexedMethodStore::create(ctx(), *this);
}

indexedMethodStore& eInterfaceDefinition::indexedMethodStore() const {
  if (!indexedMethodStore_) runTimeErrors::raiseSingleFactHasNoValue(u"indexedMethodStore", u"eInterfaceDefinition");
  return *indexedMethodStore_;
}

attribute* eInterfaceDefinition::isSealed() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Sealed, attributeList());
}

void eInterfaceDefinition::finish_compile1Source() {
  eScopeSupport::finish_compile1Source();
  recursionFlag_ = 0;
  if (interfaceDomain_)
    if (auto* domain = interfaceDomain_->as<eMemberDeclaration::domain>()) domain->info->finish_compile1Source();
  for (ePredicateInfo* predicate : orderedPredicate_store_) predicate->finish_compile1Source();
  if (indexedMethodStore_) indexedMethodStore_->finish_compile1Source();
}

}  // namespace zrk::compiler
