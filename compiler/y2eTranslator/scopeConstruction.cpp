// Scope units: each interface, class declaration and class implementation
// becomes one scope of the unit, filled section by section in source
// order before it is added.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/y2eTranslator/pendingTranslations.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {
namespace {

void fill_scope(y2eRun& r, eScope& scope, List<const yTree::yScopeQualifier*> qualifiers,
                List<const yTree::ySection*> sections) {
  for (const yTree::yScopeQualifier* qualifier : qualifiers) pending::translateScopeQualifier(r, qualifier, scope);
  y2e_AddScopeBody(r, scope, sections);
}

// The scope of the declared name, its kind and its monitor flag.
std::shared_ptr<eScope> newScope(const eScopeExpr* name, const yTree::yScopeKind* kind,
                                 const List<attribute*>& attributes) {
  auto scope = std::make_shared<eScope>();
  scope->name = std::u16string(name->string);
  scope->cursor = name->info->getCursor().where;
  scope->isInterface = kind->as<yTree::yScopeKind::interfaceKind>() != nullptr;
  scope->isImplement = kind->as<yTree::yScopeKind::implementKind>() != nullptr;
  if (auto* interface = kind->as<yTree::yScopeKind::interfaceKind>()) scope->isMonitor = interface->monitor;
  if (auto* class_ = kind->as<yTree::yScopeKind::classKind>()) scope->isMonitor = class_->monitor;
  for (const eNamespaceName* part : name->namespace_.tail()) scope->eNamespace.push_back(part);
  for (attribute* a : attributes) scope->attributeList.push_back(a);
  return scope;
}

}  // namespace

void addScope(y2eRun& r, const yTree::yUnit::scope* unit, const dependencyScopes& dependencies,
              const syntax::cursor&) {
  List<attribute*> attributes = pending::translateAttributeList(r, unit->attributes);
  const eScopeExpr* name = mk_ScopeNameDeclaration(r, unit->name);
  if (unit->beginKind->as<yTree::yScopeKind::interfaceKind>()) checkInterfaceName(r, name);
  std::shared_ptr<eScope> scope = newScope(name, unit->beginKind, attributes);
  if (unit->beginKind->as<yTree::yScopeKind::classKind>())
    scope->constructsObjects = translateConstructionInterface(r, unit->constructionType) != nullptr;
  fill_scope(r, *scope, unit->qualifiers, unit->sections);
  if (!pending::checkUnitNamesConflict(r, *scope)) return;
  eScopeSupport* added = eScopeSupport::scopeObject(scope.get());
  r.unit.addScope(std::move(scope));
  if (!added) return;
  for (const auto& [dependency, at] : dependencies)
    if (eScopeSupport* used = eScopeSupport::scopeObject(dependency)) added->addDependencyFromScope(*used, at);
}

void y2e_AddScopeBody(y2eRun& r, eScope& scope, List<const yTree::ySection*> sections) {
  for (const yTree::ySection* section : sections) translateDeclarationSection(r, section, scope);
}

void translateDeclarationSection(y2eRun& r, const yTree::ySection* section, eScope& scope) {
  using S = yTree::ySection;
  if (auto* clauses = section->as<S::clausesSection>()) {
    if (!scope.isImplement)
      r.ctx.internalError(basicTypes::_getShortCursor(clauses->cursor), u"Clauses must be in implementations");
    pending::translateClauseList(r, clauses->clauses, scope);
  } else if (auto* directive = section->as<S::directiveInScope>()) {
    translateDirectiveInScope(r, directive->cursor, directive->directive);
  } else if (auto* block = section->as<S::conditionalBlock>()) {
    pending::addConditionalBlock(r, block, scope);
  } else {
    pending::translateDeclarationSectionContents(r, section, scope);
  }
}

}  // namespace zrk::compiler::y2eTranslator
