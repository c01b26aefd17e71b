// The interface of a scope and that interface's own domain: an interface
// is its own interface; a class declaration (or the declaration of a class
// implementation) has the interface of the objects it constructs; a class
// that constructs no objects has none.
#pragma once

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler::eTools {

// Null (fails) when the scope has no interface.
eScopeSupport* tryGetInterface(eScopeSupport& scope);
// The interface domain the compilation unit declared for the scope's
// interface; null (fails) when the scope has no interface. An interface
// never filed in a unit has no domain: the run time's error of a single
// fact without value (329).
const eMemberDeclaration* tryGetInterfaceDomain(eScopeSupport& scope);
// The same; for a scope without interface the internal error "Cannot
// receive interface domain from scope '%s'" (name and arity) at the scope.
const eMemberDeclaration* mustGetInterfaceDomain(eScopeSupport& scope);

}  // namespace zrk::compiler::eTools
