// Linking of scope expressions to the interfaces and classes they name (a
// class, an interface, or either), the check of their type-argument count,
// the fallback declarations of expressions that cannot be linked, the
// resolutions and delegations of class implementations, the classes of
// the export and externally directives, and the check that a plain
// expression inside a declaration is simple.
//
// The mandatory-arguments flag: true asks for exactly as many type
// arguments as the scope has; false also accepts none at all.
#pragma once

#include <optional>
#include <vector>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics {

// The namespaces a scope name is searched in (the current scope's opened
// namespaces, else the root namespace only) and the current scope (null
// when unassigned).
struct namespaceContextAndScope {
  std::vector<namespacePath> context;
  eScopeSupport* current;
};
namespaceContextAndScope getNamespaceContextAndCurrentScopeOpt(scopeLinker& linker);

// Afterwards the expression is linked: to the class (interface) it names,
// else to a new fallback declaration with its error flag set.
void link_eScopeExpr_toClass(scopeLinker& linker, const eScopeExpr* expression, bool mandatory,
                             const ignoredAttributes& ignored);
void link_eScopeExpr_toInterface(scopeLinker& linker, const eScopeExpr* expression, bool mandatory,
                                 const ignoredAttributes& ignored);
// The expression may stay unlinked. With a cursor, the current scope
// records the dependency on the scope found.
void link_eScopeExpr_toClassOrInteface(scopeLinker& linker, const eScopeExpr* expression,
                                       std::optional<syntax::cursor> dependencyAt, bool mandatory,
                                       const ignoredAttributes& ignored);
// A present expression is linked afterwards (to a fallback class when it
// names nothing).
void link_eScopeExprOpt_toClassOrInteface(scopeLinker& linker, const eScopeExprOpt* expression,
                                          std::optional<syntax::cursor> dependencyAt, bool mandatory,
                                          const ignoredAttributes& ignored);
// The type arguments linked as type expressions.
void link_eScopeExpr_ArgList(scopeLinker& linker, const eScopeExpr* expression, bool mandatory);

// False after c219 (with a see-also at the scope) when the number of type
// arguments does not fit the scope.
bool tryMandatoryScopeArgs(scopeLinker& linker, const eScopeExpr* expression, eScopeSupport& scope, bool mandatory);
void mandatoryScopeArgs(scopeLinker& linker, const eScopeExpr* expression, eScopeSupport& scope, bool mandatory);

// A new fallback declaration for the expression, with its error flag set;
// not filed in the unit.
eClassDeclaration* _getVeryWellClass(scopeLinker& linker, const eScopeExpr* expression);
eInterfaceDefinition* _getVeryWellInterface(scopeLinker& linker, const eScopeExpr* expression);

void link_eResolution(scopeLinker& linker, const eResolution* resolution, const ignoredAttributes& ignored);
// The interface of an interface delegation.
void link_eDelegation1(scopeLinker& linker, const eDelegation* delegation, const ignoredAttributes& ignored);
// The term that delivers the delegate object.
void link_eDelegation2(scopeLinker& linker, const eDelegation* delegation);
// Resolutions and delegations of every class implementation; on the
// ordinary pass also the classes of the export and externally directives.
void link_ResolutionDelegationsAndExportExternally(scopeLinker& linker, bool implementationsStep);
// Null: nothing. Visited with the unit's global class as the current
// scope (not visited when the unit has none).
void link_FromComponentNameOpt(scopeLinker& linker, const eTerm* term);
// The term visited as an expression with type-expression terms disabled;
// c150 at it when the visit took formulas out of it.
const eTerm* _visitSimpleExpressionWithCheck(scopeLinker& linker, const eTerm* term);

// The current scope (when assigned) depends on the scope from the cursor
// on.
void addCurrentScopeDependency_Scope(scopeLinker& linker, eScopeSupport& scope, const syntax::cursor& at);

}  // namespace zrk::compiler::semantics
