// Linking of type names to the one domain (or interface domain) each
// names, with the scope dependency the use makes, and the fallback domain
// of a name that names no single domain.
#pragma once

#include <optional>

#include "compiler/Semantics/Linker/scopeLinker.h"
#include "compiler/eTree/Scope/eScopeSupport/lookUpIdent.h"

namespace zrk::compiler::semantics {

// Afterwards the name is declared: as the domain found, else as the
// fallback domain, and a constant being linked is marked erroneous. The
// arity is the number of type arguments it is applied to.
void link_eTypeName(scopeLinker& linker, const eTypeName* name, uint32_t arity, bool mandatory,
                    const ignoredAttributes& ignored);
// A present name with arity 0, the arguments mandatory.
void link_eTypeNameOpt(scopeLinker& linker, std::optional<const eTypeName*> name, const ignoredAttributes& ignored);
// The declarations found; nullopt (fails) when a qualification cannot be
// linked.
std::optional<declSubstList> _trylink_eTypeName(scopeLinker& linker, const lookUpIdent& key, const eTypeName* name,
                                                bool mandatory, const ignoredAttributes& ignored);
bool isEqualToCurrentScopeName(scopeLinker& linker, const eScopeExpr* expression);
// The built-in class's own "unsigned" of the unit being linked, found
// once per initiation; the internal error "Unsigned not found" when the
// built-in class has not exactly one.
const eMemberDeclaration* _getVeryWellDomain(scopeLinker& linker);

}  // namespace zrk::compiler::semantics
