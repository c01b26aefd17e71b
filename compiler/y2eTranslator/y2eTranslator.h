// Phase 3 of the compiler: the translation of a file's syntax tree into the
// semantic tree of the compilation unit. The driver calls one of the three
// entries per syntax tree: the first file of a compilation with no unit
// yet creates the unit, the first file onto a unit kept from an earlier
// main file recycles it, every further (included) file is an addition.
//
// The walk is source order: each top-level unit is dispatched (scopes,
// goal sections, directives, conditional units, namespace declarations);
// every source error is reported through the compilation's message manager
// and replaced by something harmless, so the walk always reaches the end
// of the file. The state the steps share is the compilation's
// y2eTranslatorState (Compilation::translator).
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/translatorState.h"

namespace zrk::compiler {

class Compilation;
class CompilerOptions;

// (cursor of the directive's file literal, file name as written, the unit):
// hands an #include to the driver's compiled-file list.
using IncludeDirectiveHandler =
    std::function<void(const syntax::cursor*, std::u16string_view, unit::eCompilationUnit&)>;

// Scopes on which every scope declared in a unit list depends, each with
// the position of the use.
using dependencyScopes = std::vector<std::pair<eScopeSupport*, syntax::cursor>>;

namespace y2eTranslator {

// --- Entries of the driver ---

// The new unit lives in the compilation's tree context.
unit::eCompilationUnit* _y2e_CreateAndTranslate(Compilation& c, const yTree::ySyntaxTree* tree,
                                                CompilerOptions& options, const IncludeDirectiveHandler& onInclude);
void y2e_Translate_onRecycling(Compilation& c, const yTree::ySyntaxTree* tree, CompilerOptions& options,
                               unit::eCompilationUnit& unit, const IncludeDirectiveHandler& onInclude);
void y2e_Translate_addition(Compilation& c, const yTree::ySyntaxTree* tree, unit::eCompilationUnit& unit,
                            const IncludeDirectiveHandler& onInclude);
// The start of a source's compilation: releases the message printer.
void close(Compilation& c);

// --- What the steps of one translation share ---

// A translation (the compilation and the tree context, all that terms
// need) with the translator's state and the unit being built.
struct y2eRun : translation {
  y2eTranslatorState& state;
  unit::eCompilationUnit& unit;
  const IncludeDirectiveHandler& onInclude;
};

// The units that follow a conditional unit: the first one that is not a
// directive other than #include, or none.
struct nextSignificantUnit {
  const yTree::yUnit* unit = nullptr;  // null: nsu_None
};

// Unit lists (translatorEntries.cpp).
void translateUnitList(y2eRun& r, List<const eNamespaceName*> namespace_, List<const yTree::yUnit*> units,
                       bool mainSourceUnits);
void translateUnitList_internal(y2eRun& r, List<const yTree::yUnit*> units, bool mainSourceUnits,
                                const dependencyScopes& dependencies);
// The units of the chosen branch of a conditional unit.
void y2e_AddUnitList(y2eRun& r, List<const eNamespaceName*> namespace_, List<const yTree::yUnit*> units,
                     nextSignificantUnit next, const dependencyScopes& dependencies);

// Units, namespaces and scope names (unitTranslation.cpp).
void translateUnit(y2eRun& r, const yTree::yUnit* unit, bool mainSourceUnits, List<const yTree::yUnit*> following,
                   const dependencyScopes& dependencies);
void translateNamespaceDeclaration(y2eRun& r, const syntax::cursor* at, List<const yTree::yName*> names);
List<const eNamespaceName*> translateNamespace3(eTreeContext& ctx, List<const yTree::yName*> names);
List<const eNamespaceName*> translateNamespace(eTreeContext& ctx, List<const yTree::yName*> names);
const eNamespaceName* translateNamespaceName(eTreeContext& ctx, const yTree::yName* name);
void checkNamespaceStructure(y2eRun& r, List<const eNamespaceName*> before, nextSignificantUnit next);
List<const yTree::yName*> validate_yNamespace(eTreeContext& ctx, List<const yTree::yName*> names);
List<const eScopeExpr*> translateScopeExprList(y2eRun& r, List<const yTree::yScopeExpr*> scopes);
// The name of a scope being declared: always in the current namespace.
const eScopeExpr* mk_ScopeNameDeclaration(y2eRun& r, const yTree::yScopeExpr* scope);
void checkInterfaceName(y2eRun& r, const eScopeExpr* name);
// Null for noScopeExpr.
const eScopeExpr* translateConstructionInterface(y2eRun& r, const yTree::yScopeExprOpt* scope);

// The goal (goalSection.cpp).
void add_goal(y2eRun& r, const syntax::cursor* at, const yTree::yTerm* body, const yTree::yEndClause* end);
const eMemberDeclaration* mk_GoalDeclaration(y2eRun& r, const syntax::cursor& at, eClassDeclaration& globalClass);
Symbol getZarnikGoalLinkName(const Compilation& c);

// Scopes (scopeConstruction.cpp).
void addScope(y2eRun& r, const yTree::yUnit::scope* scope, const dependencyScopes& dependencies,
              const syntax::cursor& endCursor);
void y2e_AddScopeBody(y2eRun& r, eScopeSupport& scope, List<const yTree::ySection*> sections);
void translateDeclarationSection(y2eRun& r, const yTree::ySection* section, eScopeSupport& scope);

// Directives (directives.cpp).
void translateDirectiveOutsideScope(y2eRun& r, const syntax::cursor* at, const yTree::yCompilerDirective* directive,
                                    bool mainSourceUnits);
void translateDirectiveInScope(y2eRun& r, const syntax::cursor* at, const yTree::yCompilerDirective* directive);
List<const eNamespaceName*> maybeUpdateScopeExprNamespace(const y2eTranslatorState& state,
                                                          List<const eNamespaceName*> given);
bool isPostfixNS(List<const eNamespaceName*> given, List<const eNamespaceName*> current);

}  // namespace y2eTranslator
}  // namespace zrk::compiler
