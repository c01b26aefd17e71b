// The meaning-based equality of the tree's small values that type equality
// needs: type variables by name, flows by kind, namespace paths and scope
// expressions by name. Information objects, cursors and written texts are
// never compared.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// Two named variables with the same prefix flag and symbol; any two
// anonymous ones; never a named and an anonymous one.
bool isEqual_eTypeVariable(const eTypeVariable* a, const eTypeVariable* b);

// Two inputs, two outputs, or two compound flows of the same functor
// symbol with equal components.
bool isEqual_eFlow(const eFlow* a, const eFlow* b);
bool isEqual_eFlow_list(List<const eFlow*> a, List<const eFlow*> b);
// Two anyflow patterns; two flow patterns (with or without ellipsis, the
// same on both sides) with equal flows; two all-input patterns.
bool isEqual_eFlowPattern(const eFlowPattern* a, const eFlowPattern* b);

// Namespace names by symbol; paths of the same length, name by name.
bool isEqual_eNamespace(List<const eNamespaceName*> a, List<const eNamespaceName*> b);
// The path is the root namespace: its one name is the backslash.
bool isRootNamespace(List<const eNamespaceName*> path);
// As isEqual_eNamespace, and an empty path equals the root path.
bool isEqual_eNamespace_inScopeExpr(List<const eNamespaceName*> a, List<const eNamespaceName*> b);
// The same name symbol, equal type arguments and equal namespace paths
// (isEqual_eNamespace_inScopeExpr); the scopes they are linked to are not
// consulted.
bool isEqual_eScopeExpr_byName(const eScopeExpr* a, const eScopeExpr* b);

}  // namespace zrk::compiler::eTools
