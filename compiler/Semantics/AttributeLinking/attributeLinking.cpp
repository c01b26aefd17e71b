#include "compiler/Semantics/AttributeLinking/attributeLinking.h"

#include <vector>

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics::attributeLinking {

namespace {

using namespace predicateLookUp;

// The predicates of the name the scope sees, with their substitutions.
declSubstList candidatesIn(eTreeContext& ctx, eScopeSupport& scope, Symbol name) {
  predicateLookUpCriteria criteria{name,
                                   -1,
                                   eEllipsis::noEllipsis,
                                   basicTypes::predicateOrFunction::predicateKind,
                                   ifCareOfTypeExpr::notCareOfTypeExpr,
                                   ifTryFacts::notTryFacts,
                                   ifTryProperties::notTryProperties};
  if (auto* implementation = dynamic_cast<eClassImplementation*>(&scope))
    return _getPredicatesAndFactsAndPropertiesForCriteria_impl(criteria, *implementation);
  std::vector<const eMemberDeclaration*> members;
  if (auto* interface = dynamic_cast<eInterfaceDefinition*>(&scope))
    members = _getPredicatesAndFactsForCriteria_interf(criteria, *interface);
  else
    members = _findPredicateOrFactOrPropertyForCriteria(scope, criteria);
  declSubstList found;
  for (const eMemberDeclaration* member : members)
    found.push_back(eTree::make<declSubst>(ctx, member, ctx.nullSubstitution()));
  return found;
}

}  // namespace

void linkAttributeList(const attribute::linkProcedure& link, eScope& scope, std::span<attribute* const> attributes) {
  for (attribute* a : attributes) a->sem_linkAttributeArguments(link, scope);
  for (attribute* a : attributes) a->sem_checkRelatedAttribute();
}

const eTerm* linkPredicateName(scopeLinker& linker, const eTerm* term, eScope& scope) {
  auto* named = term->as<eTerm::namedTerm>();
  auto* current = dynamic_cast<eScopeSupport*>(&scope);
  if (!named || !current) return nullptr;
  eScopeSupport* searched = current;
  if (auto* qualified = named->scope->as<eScopeExprOpt::scope>()) {
    const auto& namespaces = linker.unit()._getNamespace_nd();
    searched = linker.unit().lookUpClassOrInterface_silent(qualified->value, namespaces, current);
    if (!searched) return nullptr;
  }
  declSubstList found = candidatesIn(linker.treeContext(), *searched, named->selector->symbol);
  if (found.empty()) return nullptr;
  ListBuilder candidates(linker.treeContext().arena());
  for (const declSubst* each : found) candidates.append(each);
  named->selector->info->declSubstList(candidates.list<const declSubst*>());
  return term;
}

void linkNameReferenceAttributes(scopeLinker& linker, const scopeEnumerator& scopes) {
  attribute::linkProcedure link = [&linker](const eTerm* term, eScope& scope) {
    return linkPredicateName(linker, term, scope);
  };
  for (eScopeSupport* scope : scopes()) {
    linkAttributeList(link, *scope, scope->eScope::attributeList);
    for (const eMemberDeclaration* member : scope->getMemberDeclaration_nd()) {
      List<attribute*> attributes = eTools::getMemberInfo(member)->attributeList();
      std::vector<attribute*> list(attributes.begin(), attributes.end());
      linkAttributeList(link, *scope, list);
    }
  }
}

}  // namespace zrk::compiler::semantics::attributeLinking
