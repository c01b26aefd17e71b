// The member look-up of a scope: its steps, the kinds of member each
// look-up admits, the second search for properties of predicate type, the
// result check (retired members, ambiguity), and the qualified, built-in
// and interface-domain look-ups with the set operations on results.
#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/conflictCheckerStandIn.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Scope/eScopeSupport/lookUpErrorReport.h"
#include "compiler/eTree/Scope/scope.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

namespace {

bool isFactVariableFunctor(const eMemberDeclaration* member) {
  auto* functor = member->as<eMemberDeclaration::functor>();
  eFactInfo* fact = functor ? functor->info->_tryGet_FactInfo() : nullptr;
  return fact && fact->isFactVariable();
}

bool checkIsObject(const eMemberDeclaration* member, isObjectKind kind) {
  switch (kind) {
    case isObjectKind::objectKind:
      return eTools::is_ObjectMember(member);
    case isObjectKind::classKind:
      return !eTools::is_ObjectMember(member);
    case isObjectKind::noMatterIsObject:
      return true;
  }
  return true;
}

bool isValidUsageMember(const eMemberDeclaration* member, const lookUpKind& kind) {
  switch (kind.kind) {
    case lookUpKind::Kind::domain:
      return false;
    case lookUpKind::Kind::constant:
      return member->as<eMemberDeclaration::constant>() != nullptr;
    case lookUpKind::Kind::factDBfunctor: {
      auto* functor = member->as<eMemberDeclaration::functor>();
      eFactInfo* fact = functor ? functor->info->_tryGet_FactInfo() : nullptr;
      return fact && fact->isFactVariable() == (kind.fact == factDBFunctorKind::factVarOnly);
    }
    case lookUpKind::Kind::nodomain:
      return !isFactVariableFunctor(member) &&
             conflictCheckerStandIn::isValidUsage(member, kind.returns, kind.parentheses) &&
             checkIsObject(member, kind.object);
  }
  return false;
}

// A predicate or property that is an object member.
bool isVirtualPredicateOrProperty(const eMemberDeclaration* member) {
  if (!member->as<eMemberDeclaration::predicate>() && !member->as<eMemberDeclaration::property>()) return false;
  return eTools::getMemberInfo(member)->memberKind() == eMemberKind::objectMember;
}

declSubstList cutOffInternalPropertyPredicatesSubst(const declSubstList& found) {
  declSubstList kept;
  for (const declSubst* ds : found)
    if (!eTools::isInternalPropertyPredicate(ds->member)) kept.push_back(ds);
  return kept;
}

declSubstList cutOffRetiredMembers(const declSubstList& found) {
  declSubstList kept;
  for (const declSubst* ds : found)
    if (!eTools::getMemberInfo(ds->member)->isRetired()) kept.push_back(ds);
  return kept;
}

bool isPropertyOfArrowType(const declSubst* ds, int32_t arity, returnKind returns, isObjectKind object) {
  auto* property = ds->member->as<eMemberDeclaration::property>();
  if (!property) return false;
  const eTypeExpression* native = property->info->_tryGetNativeArrowType();
  auto* arrow = native ? native->as<eTypeExpression::arrowType>() : nullptr;
  if (!arrow || static_cast<int32_t>(arrow->arguments->_getArity()) != arity) return false;
  bool isPredicateType = arrow->result->as<eTypeExpression::noTypeExpression>() != nullptr;
  if (returns == returnKind::returnsVoid && !isPredicateType) return false;
  if (returns == returnKind::returnsValue && isPredicateType) return false;
  eMemberKind kind = property->info->memberKind();
  if (object == isObjectKind::objectKind && kind != eMemberKind::objectMember) return false;
  if (object == isObjectKind::classKind && kind != eMemberKind::classMember) return false;
  return true;
}

std::vector<const eMemberDeclaration*> extractDecl_list(const declSubstList& found) {
  std::vector<const eMemberDeclaration*> members;
  for (const declSubst* ds : found) members.push_back(ds->member);
  return members;
}

bool isGlobal(const eScopeSupport& scope) { return scope.name() == intern(u"_global"); }

// The ident under the name that the namespace's declaration prefix gives.
lookUpIdent inNamespace(namespacePath path, const lookUpIdent& ident) {
  lookUpIdent prefixed = ident;
  prefixed.name = intern(eTools::namespace2DeclarationName(path) + std::u16string(ident.name.text()));
  return prefixed;
}

}  // namespace

const declSubst* eScopeSupport::mk_declSubst(const eMemberDeclaration* member, typeSubstitution& subst) {
  return eTree::make<declSubst>(ctx(), member, &subst);
}

declSubstList eScopeSupport::lookUpDS_inScopeOnly_nd_base(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  if (ident.kind.kind == lookUpKind::Kind::domain) {
    for (const eMemberDeclaration* d : getDomain_nd(ident.name, ident.arity)) found.push_back(mk_declSubst(d, subst));
    return found;
  }
  for (const eMemberDeclaration* d : getNonDomain_nd(ident.name, ident.arity))
    if (!eTools::isInternalPropertyPredicate(d) && isValidUsageMember(d, ident.kind))
      found.push_back(mk_declSubst(d, subst));
  return found;
}

declSubstList eScopeSupport::lookUpDS_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  if (walkingSupports_) return found;
  walkingSupports_ = true;
  struct resetWalking {
    bool& flag;
    ~resetWalking() { flag = false; }
  } reset{walkingSupports_};
  for (const eScopeExpr* supported : supportedInterface_db_)
    if (auto reached = tryGetScopeAndComposeSubst(supported, subst))
      for (const declSubst* ds : reached->second->lookUpDS_inscope_and_supports_nd(*reached->first, ident))
        found.push_back(ds);
  return found;
}

declSubstList eScopeSupport::lookUpDS_openedScope(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  for (const eScopeExpr* opened : openedScope_db_)
    if (auto reached = tryGetScopeAndComposeSubst(opened, subst))
      for (const declSubst* ds : reached->second->lookUpDS_inScopeOnly_nd(*reached->first, ident))
        if (!isVirtualPredicateOrProperty(ds->member)) found.push_back(ds);
  return found;
}

std::vector<const eMemberDeclaration*> eScopeSupport::lookUp(const lookUpIdent& ident) {
  return extractDecl_list(lookUpDS(*typeSubstitution::null(ctx()), ident));
}

std::vector<const eMemberDeclaration*> eScopeSupport::lookUp_inScopeOnly(const lookUpIdent& ident) {
  return extractDecl_list(lookUpDS_inScopeOnly(*typeSubstitution::null(ctx()), ident));
}

declSubstList eScopeSupport::lookUpDS(typeSubstitution& subst, const lookUpIdent& ident) {
  return cutOffInternalPropertyPredicatesSubst(lookUpDS1(subst, ident));
}

declSubstList eScopeSupport::lookUpDS1(typeSubstitution& subst, const lookUpIdent& ident) {
  if (auto r = lookUpDS_extraSearchAndCheckResult(subst, ident, lookUpDS_inScopeOnly(subst, ident),
                                                  extraSearchKind::esk_inScopeOnlyByTHIS))
    return *r;
  if (auto r = lookUpDS_extraSearchAndCheckResult(subst, ident, lookUpDS_internal(subst, ident),
                                                  extraSearchKind::esk_internalByTHIS))
    return *r;
  if (auto r = lookUpDS_extraSearchAndCheckResult(subst, ident, lookUpDS_openedScope(subst, ident),
                                                  extraSearchKind::esk_openedScopes))
    return *r;
  if (auto r = lookUpDS_checkResult(ident, lookUpDS_buildIn(subst, ident))) return *r;
  if (ident.kind.kind == lookUpKind::Kind::domain && unit_)
    if (eScopeSupport* global = unit_->tryGetGlobalClassDeclaration()) {
      declSubstList found = lookUpDS_interfaceDomains(subst, ident, *global);
      declSubstList narrowed = getInterfaceDomainsFromExplicitlyOpenedNamespaces(found);
      if (auto r = lookUpDS_checkResult(ident, narrowed.empty() ? found : narrowed)) return *r;
    }
  lookUpErrorReports::lookUpErrorReport(ctx(), unit_, ident, this, {});
  return {};
}

std::optional<declSubstList> eScopeSupport::lookUpDS_extraSearchAndCheckResult(typeSubstitution& subst,
                                                                               const lookUpIdent& ident,
                                                                               declSubstList found,
                                                                               extraSearchKind kind) {
  if (ident.kind.isNodomain()) found = cutOffInternalPropertyPredicatesSubst(found);
  if (found.empty() && ident.kind.isNodomain()) {
    lookUpIdent arityZero = ident;
    arityZero.arity = 0;
    for (const declSubst* ds : lookUpDS_extraMembersSearch(subst, arityZero, kind))
      if (isPropertyOfArrowType(ds, ident.arity, ident.kind.returns, ident.kind.object)) found.push_back(ds);
  }
  return lookUpDS_checkResult(ident, found);
}

declSubstList eScopeSupport::lookUpDS_extraMembersSearch(typeSubstitution& subst, const lookUpIdent& ident,
                                                        extraSearchKind kind) {
  switch (kind) {
    case extraSearchKind::esk_inScopeOnlyByTHIS:
      return lookUpDS_inScopeOnly(subst, ident);
    case extraSearchKind::esk_internalByTHIS:
      return lookUpDS_internal(subst, ident);
    case extraSearchKind::esk_openedScopes:
      return lookUpDS_openedScope(subst, ident);
    case extraSearchKind::esk_qualifiedInternalByTHIS:
      return lookUpDS_qualified_internal(subst, ident);
  }
  return {};
}

std::optional<declSubstList> eScopeSupport::lookUpDS_checkResult(const lookUpIdent& ident, const declSubstList& found) {
  if (found.empty()) return std::nullopt;
  declSubstList current = cutOffRetiredMembers(found);
  if (current.empty()) return found;
  scope::checkUsingAmbiguousName(ctx(), unit_, ident, extractDecl_list(current),
                                 [](const eMemberInfo& info) -> const eScope* { return &info.ownScope(); });
  return current;
}

declSubstList eScopeSupport::lookUpDS_buildIn(typeSubstitution& subst, const lookUpIdent& ident) {
  eScopeSupport* builtIn = unit_ ? unit_->tryGetBuiltinClassDeclaration() : nullptr;
  return builtIn ? builtIn->lookUpDS_inScopeOnly(subst, ident) : declSubstList{};
}

declSubstList eScopeSupport::lookUpDS_qualified(typeSubstitution& subst, const lookUpIdent& ident) {
  if (auto r = lookUpDS_extraSearchAndCheckResult(subst, ident, lookUpDS_qualified_internal(subst, ident),
                                                  extraSearchKind::esk_qualifiedInternalByTHIS))
    return *r;
  if (isGlobal(*this)) {
    if (auto r = lookUpDS_checkResult(ident, lookUpDS_buildIn(subst, ident))) return *r;
    if (ident.kind.kind == lookUpKind::Kind::domain) {
      lookUpIdent prefixed = inNamespace(eNamespace_, ident);
      if (auto r = lookUpDS_checkResult(prefixed, lookUpDS_inScopeOnly(subst, prefixed))) return *r;
    }
  }
  lookUpErrorReport_qualified(ident);
  return {};
}

declSubstList eScopeSupport::lookUpDS_interfaceDomains(typeSubstitution& subst, const lookUpIdent& ident,
                                                       eScopeSupport& global) {
  if (!eNamespace_.empty() && !eTools::isRootNamespace(eNamespace_)) {
    declSubstList found = global.lookUpDS_inScopeOnly(subst, inNamespace(eNamespace_, ident));
    if (!found.empty()) return found;
  }
  if (!openedNamespaceList_.empty()) {
    declSubstList found = lookUpDS_interfaceDomains_inNamespaceContext(subst, openedNamespaceList_, ident, global);
    if (!found.empty()) return found;
  }
  return global.lookUpDS_inScopeOnly(subst, ident);
}

declSubstList eScopeSupport::lookUpDS_interfaceDomains_inNamespaceContext(typeSubstitution& subst,
                                                                          std::span<const namespacePath> namespaces,
                                                                          const lookUpIdent& ident,
                                                                          eScopeSupport& global) {
  if (namespaces.empty()) return {};
  declSubstList first = global.lookUpDS_inScopeOnly(subst, inNamespace(namespaces.front(), ident));
  return unionDS(first, lookUpDS_interfaceDomains_inNamespaceContext(subst, namespaces.subspan(1), ident, global));
}

declSubstList eScopeSupport::getInterfaceDomainsFromExplicitlyOpenedNamespaces(const declSubstList& found) {
  std::vector<namespacePath> explicitly = explicitlyOpenedNamespaceList();
  declSubstList kept;
  if (explicitly.empty()) return kept;
  for (const declSubst* ds : found) {
    auto* domain = ds->member->as<eMemberDeclaration::domain>();
    auto* object = domain ? domain->info->type()->as<eTypeExpression::objectType>() : nullptr;
    eScopeSupport* interface = object ? scopeObject(object->scope) : nullptr;
    if (!interface) continue;
    for (namespacePath path : explicitly)
      if (eTools::isEqual_eNamespace(interface->eNamespace(), path)) {
        kept.push_back(ds);
        break;
      }
  }
  return kept;
}

bool eScopeSupport::eqDeclSubst(const declSubst* a, const declSubst* b) {
  return eTools::isEqOrPredFrom(a->member, b->member);
}

declSubstList eScopeSupport::unionDS(const declSubstList& a, const declSubstList& b) {
  declSubstList joined;
  for (const declSubst* x : a)
    if (std::none_of(b.begin(), b.end(), [&](const declSubst* y) { return eqDeclSubst(x, y); })) joined.push_back(x);
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

declSubstList eScopeSupport::toSetDS(const declSubstList& found) {
  declSubstList kept;
  for (const declSubst* x : found)
    if (std::none_of(kept.begin(), kept.end(), [&](const declSubst* y) { return eqDeclSubst(x, y); })) kept.push_back(x);
  return kept;
}

void eScopeSupport::lookUpErrorReport_qualified(const lookUpIdent& ident) {
  lookUpErrorReports::lookUpErrorReport_qualified(*this, ident);
}

}  // namespace zrk::compiler
