// The driver's entries of phase 3, the preparation of a unit before its
// first file, and the walk over a list of top-level units.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {
namespace {

List<const eNamespaceName*> rootNamespace(eTreeContext& ctx) {
  return embeddedScopesBuilder::_ofRun(ctx).rootNamespace();
}

// The embedded scopes a unit holds before its first file: a fresh global
// class; for a new unit also the built-in class, the object interface and
// the root namespace; a recycled unit keeps (or gets) its built-in class
// and shows its object interface again.
void initiate(y2eRun& r, CompilerOptions& options, bool recycled) {
  embeddedScopesBuilder& builder = embeddedScopesBuilder::_ofRun(r.ctx);
  r.state.initiate_data(options, builder.rootNamespace());
  r.unit.addGlobalClassDeclaration(builder.mk_GlobalClassDeclaration());
  if (!recycled) {
    r.unit.addBuiltinClassDeclaration(builder.mk_BuiltinClassDeclaration());
    r.unit.addObjectInterfaceDefinition(builder.mk_ObjectInterfaceDefinition());
    r.unit.addNamespace(builder.rootNamespace());
    return;
  }
  if (!r.unit.tryGetBuiltinClassDeclaration())
    r.unit.addBuiltinClassDeclaration(builder.mk_BuiltinClassDeclaration());
  r.unit.refreshRecycledScope(r.unit.getObjectInterfaceDefinition());
}

}  // namespace

unit::eCompilationUnit* _y2e_CreateAndTranslate(Compilation& c, const yTree::ySyntaxTree* tree,
                                                CompilerOptions& options, const IncludeDirectiveHandler& onInclude) {
  c.state.programTreeCursor(basicTypes::_getShortCursor(tree->cursor));
  unit::eCompilationUnit* unit = unit::eCompilationUnit::_new(
      c.treeContext, tree->cursor ? *tree->cursor : *basicTypes::_createPredefinedCursor());
  y2eRun r{{c, c.treeContext}, c.translator, *unit, onInclude};
  initiate(r, options, false);
  translateUnitList(r, rootNamespace(r.ctx), tree->units, true);
  return unit;
}

void y2e_Translate_onRecycling(Compilation& c, const yTree::ySyntaxTree* tree, CompilerOptions& options,
                               unit::eCompilationUnit& unit, const IncludeDirectiveHandler& onInclude) {
  y2eRun r{{c, c.treeContext}, c.translator, unit, onInclude};
  initiate(r, options, true);
  c.state.programTreeCursor(basicTypes::_getShortCursor(tree->cursor));
  translateUnitList(r, rootNamespace(r.ctx), tree->units, true);
}

void y2e_Translate_addition(Compilation& c, const yTree::ySyntaxTree* tree, unit::eCompilationUnit& unit,
                            const IncludeDirectiveHandler& onInclude) {
  y2eRun r{{c, c.treeContext}, c.translator, unit, onInclude};
  translateUnitList(r, rootNamespace(r.ctx), tree->units, false);
}

void close(Compilation& c) { c.translator.close(); }

void translateUnitList(y2eRun& r, List<const eNamespaceName*> namespace_, List<const yTree::yUnit*> units,
                       bool mainSourceUnits) {
  List<const eNamespaceName*> saved = r.state.currentNamespace;
  r.state.currentNamespace = namespace_;
  translateUnitList_internal(r, units, mainSourceUnits, {});
  r.state.currentNamespace = saved;
}

void translateUnitList_internal(y2eRun& r, List<const yTree::yUnit*> units, bool mainSourceUnits,
                                const dependencyScopes& dependencies) {
  for (List<const yTree::yUnit*> rest = units; !rest.empty(); rest = rest.tail())
    translateUnit(r, rest.front(), mainSourceUnits, rest.tail(), dependencies);
}

void y2e_AddUnitList(y2eRun& r, List<const eNamespaceName*> namespace_, List<const yTree::yUnit*> units,
                     nextSignificantUnit next, const dependencyScopes& dependencies) {
  List<const eNamespaceName*> saved = r.state.currentNamespace;
  r.state.currentNamespace = namespace_;
  translateUnitList_internal(r, units, false, dependencies);
  checkNamespaceStructure(r, namespace_, next);
  r.state.currentNamespace = saved;
}

}  // namespace zrk::compiler::y2eTranslator
