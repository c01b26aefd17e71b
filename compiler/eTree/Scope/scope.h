// The look-up operations shared between scopes: the ambiguity check of a
// look-up result. Members found in several scopes clash unless the scopes
// are one (the same object, or a class declaration and its implementation),
// a read-only and a read-write property of related interfaces excepted;
// the global class is never one scope with anything, itself included.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler {

class eMemberInfo;

namespace scope {

// The scope to which the check attributes a member.
using scopeGetter = std::function<const eScope*(const eMemberInfo&)>;

// Unless the ident is silent: c217 "Ambiguous name usage '%'" with the
// name as written when members clash, and a see-also at each listed one.
void checkUsingAmbiguousName(eTreeContext& ctx, eScopeUnit* unit, const lookUpIdent& ident,
                             std::span<const eMemberDeclaration* const> members, const scopeGetter& scopeOf);
// Each member that clashes with one after it, in order: the last of a
// clashing group is not listed.
std::vector<const eMemberDeclaration*> getAmbigousList(eScopeUnit* unit, std::span<const eMemberDeclaration* const> members,
                                                       const scopeGetter& scopeOf);
bool isAmbigous(eScopeUnit* unit, const eMemberDeclaration* a, const eMemberDeclaration* b, const scopeGetter& scopeOf);
// Both interfaces, one supporting the other.
bool areRelatedInterfaces(const eScope* a, const eScope* b);
// The scope a predicate was first declared in (following predicates taken
// over from another scope), else the member's own scope.
const eScope* getEffectiveScope(const eMemberInfo& info);
bool isSameScope(eScopeUnit* unit, const eScope* a, const eScope* b);
bool isScopeOfSameKind(const eScopeSupport& a, const eScopeSupport& b);

}  // namespace scope
}  // namespace zrk::compiler
