// The name conflicts between the scopes of a compilation unit, checked
// before the tree builder files a new scope: two class declarations, two
// interfaces or two class implementations of one name and namespace; a
// class declaration and an interface of one name and namespace, unless the
// class declares a construction interface; a class declaration or interface
// named as the next component of a namespace that continues its own
// namespace. A class declaration and a class implementation never conflict
// here. Stateless.
//
// Every conflict is error c221 with the new scope's name and namespace at
// the new scope, and a see-also at the scope or namespace component that
// was there first. The scope's own error flag is not set.
#pragma once

#include <optional>

#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::conflictChecker {

// Each succeeds (true) when the new scope conflicts with nothing in the
// unit; otherwise it reports the first conflict and fails, so that the
// caller does not file the scope.
bool checkClassUnitNamesConflict(eClassDeclaration& classDeclaration, const unit::eCompilationUnit& unit);
bool checkInterfaceUnitNamesConflict(eInterfaceDefinition& interface, const unit::eCompilationUnit& unit);
bool checkImplementUnitNamesConflict(eClassImplementation& implementation, const unit::eCompilationUnit& unit);
// Once the class's construction interface is linked: reports the class
// against every other interface of its name and namespace, in unit order.
void checkClassAndInterfaceConflicts(eClassDeclaration& classDeclaration, const eInterfaceDefinition& interface,
                                     const unit::eCompilationUnit& unit);
void reportScopeNameConflict(eScopeSupport& scope, const syntax::cursor& other);

// The cursor of the first component, named as the scope, that follows the
// scope's namespace in a namespace of the unit; none (fails) for a scope in
// the root namespace or when no namespace continues so.
std::optional<syntax::cursor> _ifScopeUnitNamespaceConflict(const eScopeSupport& scope, const unit::eCompilationUnit& unit);
// The rest of the path after the prefix (names compared by symbol only);
// none (fails) when the prefix does not begin the path.
std::optional<namespacePath> _isNamespacePrefix(namespacePath prefix, namespacePath path);

}  // namespace zrk::compiler::conflictChecker
