// Scope units: each interface, class declaration and class implementation
// becomes one scope of the unit, filled section by section in source
// order before it is added.
#include <map>
#include <tuple>

#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Unit/scopeNameConflicts.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/y2eTranslator/Attributes/y2eAttributes.h"
#include "compiler/y2eTranslator/Conditional/conditionalUnits.h"
#include "compiler/y2eTranslator/Members/y2eMembers.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

using eTree::make;

namespace {

// The clause families of a clause section go to its implementation. The
// families are found by their key through an index made on the first
// look-up of the section and kept up to date by its additions, so a
// section of many families is not searched family by family for each.
class implementationFamilies : public clauseFamilyHolder {
 public:
  implementationFamilies(eClassImplementation& implementation, Arena& arena)
      : implementation_(implementation), arena_(arena) {}
  std::optional<List<const eClause*>> lookUp_ClauseFamily(const clauseProperties& key) override {
    if (!indexed_) {
      indexed_ = true;
      const auto& families = implementation_.getClauseFamily_nd();
      for (size_t i = 0; i < families.size(); ++i) note(families[i], i);
    }
    auto found = index_.find(keyOf(key.name, key.arity, key.ellipsis, key.kind));
    if (found == index_.end()) return std::nullopt;
    ListBuilder clauses(arena_);
    for (const eClause* clause : implementation_.getClauseFamily_nd()[found->second]) clauses.append(clause);
    return clauses.list<const eClause*>();
  }
  void addClauseFamily(List<const eClause*> family) override {
    implementation_.addClauseFamily(eClassImplementation::clauseFamily(family.begin(), family.end()));
    if (indexed_) note(implementation_.getClauseFamily_nd().back(), implementation_.getClauseFamily_nd().size() - 1);
  }

 private:
  using key = std::tuple<const void*, int32_t, int, int>;
  static key keyOf(Symbol name, int32_t arity, eEllipsis ellipsis, basicTypes::predicateOrFunction kind) {
    return {name.identity(), arity, static_cast<int>(ellipsis), static_cast<int>(kind)};
  }
  // The first family of a key is the one found.
  void note(const eClassImplementation::clauseFamily& family, size_t position) {
    if (auto properties = eClassImplementation::tryGetClauseProperties_eClauseFamily(family))
      index_.emplace(keyOf(properties->name, properties->arity, properties->ellipsis, properties->kind), position);
  }

  eClassImplementation& implementation_;
  Arena& arena_;
  bool indexed_ = false;
  std::map<key, size_t> index_;
};

void fill_scope(y2eRun& r, eScopeSupport& scope, List<const yTree::yScopeQualifier*> qualifiers,
                List<const yTree::ySection*> sections) {
  for (const yTree::yScopeQualifier* qualifier : qualifiers) translateScopeQualifier(r, qualifier, scope);
  y2e_AddScopeBody(r, scope, sections);
}

// The scope object of the kind: interface, class declaration (with its
// construction interface) or implementation, monitors in their own form.
// It lives in the tree's arena.
eScopeSupport* newScope(y2eRun& r, const yTree::yUnit::scope* unit, const eScopeExpr* name,
                        const syntax::cursor& endCursor, List<attribute*> attributes) {
  eScopeSupport* scope;
  if (auto* interface = unit->beginKind->as<yTree::yScopeKind::interfaceKind>()) {
    scope = interface->monitor ? eInterfaceDefinition::_newMonitor(r.ctx, name, endCursor, attributes)
                               : eInterfaceDefinition::_new(r.ctx, name, endCursor, attributes);
  } else if (auto* class_ = unit->beginKind->as<yTree::yScopeKind::classKind>()) {
    const eScopeExpr* construction = translateConstructionInterface(r, unit->constructionType);
    const eScopeExprOpt* interface = construction ? static_cast<const eScopeExprOpt*>(make<eScopeExprOpt::scope>(r.ctx, construction))
                                                  : make<eScopeExprOpt::noScope>(r.ctx);
    scope = class_->monitor ? eClassDeclaration::_newMonitor(r.ctx, name, interface, endCursor, attributes)
                            : eClassDeclaration::_new(r.ctx, name, interface, endCursor, attributes);
  } else {
    scope = eClassImplementation::_new(r.ctx, name, endCursor, attributes);
  }
  return scope;
}

// The unit's name-conflict check of the scope's kind, then the filing:
// fails (the scope is dropped) on a conflict, which the check reported.
bool checkAndFile(unit::eCompilationUnit& unit, eScopeSupport& scope) {
  if (auto* interface = static_cast<eInterfaceDefinition*>(scope.isInterfaceDefinition())) {
    if (!conflictChecker::checkInterfaceUnitNamesConflict(*interface, unit)) return false;
    unit.addInterfaceDefinition(*interface);
  } else if (auto* declaration = static_cast<eClassDeclaration*>(scope.isClassDeclaration())) {
    if (!conflictChecker::checkClassUnitNamesConflict(*declaration, unit)) return false;
    unit.addClassDeclaration(*declaration);
  } else {
    auto& implementation = static_cast<eClassImplementation&>(*scope.isClassImplementation());
    if (!conflictChecker::checkImplementUnitNamesConflict(implementation, unit)) return false;
    unit.addClassImplementation(implementation);
  }
  return true;
}

}  // namespace

void addScope(y2eRun& r, const yTree::yUnit::scope* unit, const dependencyScopes& dependencies,
              const syntax::cursor& endCursor) {
  List<attribute*> attributes =
      y2e_attributesAll_withCheck(r, unit->attributes, attribute::attributeContext::aCtx_scopeDeclaration, 1);
  const eScopeExpr* name = mk_ScopeNameDeclaration(r, unit->name);
  if (unit->beginKind->as<yTree::yScopeKind::interfaceKind>()) checkInterfaceName(r, name);
  eScopeSupport* scope = newScope(r, unit, name, endCursor, attributes);
  fill_scope(r, *scope, unit->qualifiers, unit->sections);
  if (!checkAndFile(r.unit, *scope)) return;
  for (attribute* a : attributes) a->initialSemanticScope(*scope);
  for (const auto& [dependency, at] : dependencies) scope->addDependencyFromScope(*dependency, at);
}

void y2e_AddScopeBody(y2eRun& r, eScopeSupport& scope, List<const yTree::ySection*> sections) {
  for (const yTree::ySection* section : sections) translateDeclarationSection(r, section, scope);
  if (!scope.isClassImplementation()) return;
  createUnnamedObjectFactDomain_IfAny(r, scope);
  createUnnamedClassFactDomain_IfAny(r, scope);
}

void translateDeclarationSection(y2eRun& r, const yTree::ySection* section, eScopeSupport& scope) {
  using S = yTree::ySection;
  if (auto* clauses = section->as<S::clausesSection>()) {
    auto* implementation = static_cast<eClassImplementation*>(scope.isClassImplementation());
    if (!implementation)
      r.ctx.internalError(basicTypes::_getShortCursor(clauses->cursor), u"Clauses must be in implementations");
    implementationFamilies holder(*implementation, r.ctx.arena());
    translateClauseList(r, clauses->clauses, holder);
  } else if (auto* directive = section->as<S::directiveInScope>()) {
    translateDirectiveInScope(r, directive->cursor, directive->directive);
  } else if (auto* block = section->as<S::conditionalBlock>()) {
    addConditionalBlock(r, block, scope);
  } else {
    translateDeclarationSectionContents(r, section, scope);
  }
}

}  // namespace zrk::compiler::y2eTranslator
