// The texts by which messages name scope expressions, scopes, namespace
// paths, type names, type expressions and type variables, the
// qualification of a member name by its scope, and the calling convention
// of a predicate type. Names print as written; the namespace separator is
// one backslash, the scope separator "::". None fails or changes the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class typeSubstitution;
}

namespace zrk::compiler::eTools {

// Each name followed by a backslash, the root name skipped: "a\b\"; the
// empty path gives "".
std::u16string namespace2Message(List<const eNamespaceName*> path);
// The names joined by backslashes, the root name kept: "a\b".
std::u16string namespace2Message2(List<const eNamespaceName*> path);
// Path, name and the type arguments in braces.
std::u16string scopeExpr2Message(const eScopeExpr* scope);
// "" for noScope, else the scope's text and "::".
std::u16string scopeExprOpt2Message(const eScopeExprOpt* scope);
// Path and name, "/" and the number of type arguments unless it is 0.
std::u16string scopeExpr2NameArity(const eScopeExpr* scope);
// The scope's path and name as written, "/" and its arity unless it is 0
// (a placeholder record of a scope: its name).
std::u16string scope2NameArity(const eScope& scope);
// Path text and name, then "/" and the arity unless it is 0.
std::u16string scope2NameArity2(List<const eNamespaceName*> path, std::u16string_view name, uint32_t arity);
// The name, qualified as "scope::name" when a scope is written.
std::u16string typeName2Message(const eTypeName* name);
// The type formatter's text of the type.
std::u16string typeExpression2Message(const eTypeExpression* type);
// The texts joined by "," without blanks; "" for no types.
std::u16string typeExpressionList2Message_inner(List<const eTypeExpression*> types);
// "{" + the joined texts + "}"; "" for no types.
std::u16string typeExpressionList2Message(List<const eTypeExpression*> types);
std::u16string typeVariable2Message(const eTypeVariable* variable);
std::u16string typeVariableList2Message(List<const eTypeVariable*> variables);
// The name unchanged in the global and the built-in class; else the
// scope's message text (path, name and type parameters, these put through
// the substitution; a placeholder record of a scope: its name), "::" and
// the name. Without a substitution: the empty one.
std::u16string qualifyName(const eScope& scope, std::u16string_view name);
std::u16string qualifyName(const eScope& scope, std::u16string_view name, typeSubstitution& substitution);
// The convention's keyword (with the API flag), "UNKNOWN" when unset.
std::u16string callingConvention2Message(const eArrowTypeInfo& info);

}  // namespace zrk::compiler::eTools
