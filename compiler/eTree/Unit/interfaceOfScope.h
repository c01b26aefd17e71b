// The interface of a scope and that interface's own domain: an interface
// is its own interface; a class declaration (or the declaration of a class
// implementation) has the interface of its formal construction type; a
// class that constructs no objects has none.
#pragma once

#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"

namespace zrk::compiler::eTools {

// Null (fails) when the scope has no interface.
eInterfaceDefinition* tryGetInterface(eScopeSupport& scope);
// The interface's domain; null (fails) when the scope has no interface.
// An interface whose domain was never set: the run time's error of a
// value read before it is set (329).
const eMemberDeclaration* tryGetInterfaceDomain(eScopeSupport& scope);
// The same; for a scope without interface the internal error "Cannot
// receive interface domain from scope '%s'" (name and arity) at the scope.
const eMemberDeclaration* mustGetInterfaceDomain(eScopeSupport& scope);

}  // namespace zrk::compiler::eTools
