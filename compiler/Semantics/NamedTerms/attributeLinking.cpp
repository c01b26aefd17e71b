// The last linking step of the phase: the arguments of the attributes of
// every scope of the pass and of its members, then the attributes' checks
// of their related attributes; a class implementation then gets the wrap
// presenters its domains (and its class's) ask for.
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/generatedPredicates.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

// Every argument of the list is linked before any attribute checks the
// attribute it relates to.
template <class Attributes>
void linkAttributeList(scopeLinker& linker, const Attributes& attributes) {
  const attribute::linkProcedure link = [&linker](const eTerm* term, eScope&) {
    return _tryLinkAttributeArgument(linker, term);
  };
  for (attribute* each : attributes) each->sem_linkAttributeArguments(link, linker.currentScope());
  for (attribute* each : attributes) each->sem_checkRelatedAttribute();
}

}  // namespace

void link_scopeAndMemberAttributes(scopeLinker& linker, bool implementationsStep) {
  for (eScopeSupport* scope : linker.unit().receiveGetScopeFunction(implementationsStep)())
    link_scopeAndMemberAttributes_eScope(linker, *scope);
  linker.setCurrentScope(nullptr);
}

void link_scopeAndMemberAttributes_eScope(scopeLinker& linker, eScopeSupport& scope) {
  linker.setCurrentScope(&scope);
  linkAttributeList(linker, scope.attributeList());
  for (const eMemberDeclaration* member : scope.getMemberDeclaration_nd())
    linkAttributeList(linker, eTools::getMemberInfo(member)->attributeList());
  maybeAddWrapPresenters_iffClassImplementation(linker, scope);
}

void maybeAddWrapPresenters_iffClassImplementation(scopeLinker& linker, eScopeSupport& scope) {
  auto* implementation = dynamic_cast<eClassImplementation*>(scope.isClassImplementation());
  if (!implementation) return;
  if (eScopeSupport* declaration = implementation->tryGetClassDeclaration())
    addWrapPresenters_eScope(linker, *declaration, *implementation);
  addWrapPresenters_eScope(linker, *implementation, *implementation);
}

void addWrapPresenters_eScope(scopeLinker& linker, eScopeSupport& scope, eClassImplementation& implementation) {
  // The wrap presenter's body is a call, linked as a formula.
  const generatedPredicates::linkingCallback link = [&linker, &implementation](const eTerm* term) {
    return _link_Term_outside(linker, nullptr, term, implementation, false);
  };
  // A copy: the list is the scope's, and the wrap presenters made here do
  // not add to it.
  const std::vector<eDomainInfo*> domains = scope.domainWithWrappedPresenterList();
  for (eDomainInfo* domain : domains)
    if (ePredicateInfo* presenter = domain->presenterOpt())
      generatedPredicates::createWrapPresenter(linker.treeContext(), *presenter, *domain, implementation, link);
}

}  // namespace zrk::compiler::semantics
