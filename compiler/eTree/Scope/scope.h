// The look-up operations shared between scopes.
//
// The ambiguity check of a look-up result: members found in several scopes
// clash unless the scopes are one (the same object, or a class declaration
// and its implementation), a read-only and a read-write property of related
// interfaces excepted; the global class is never one scope with anything,
// itself included.
//
// The look-up of an object member selector in the object types a receiver
// may have: only a member every type offers is found, with one
// substitution per type, and it must be selectable from an object.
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
// The same name and namespace path.
bool isHomonymousScopes(const eScopeSupport& a, const eScopeSupport& b);
bool isScopeOfSameKind(const eScopeSupport& a, const eScopeSupport& b);

// A member found in several object types, one substitution per type in
// the order of the types.
struct declSubstL {
  const eMemberDeclaration* member;
  std::vector<typeSubstitution*> substitutions;
};

// The object members (predicates, constructors, properties usable with
// the selector) of the name and arity that every type offers, first from
// the types' full look-up and, when only unselectable object properties
// were found, from their supports. Reports the failure: c200 or c286 for a
// member that cannot be selected from an object, c229 when nothing is
// found. A type that is no object type is an internal error.
std::vector<declSubstL> lookUpInObjectTypes(eTreeContext& ctx, eScopeUnit* unit,
                                            std::span<const eTypeExpression* const> types, const eSelector* selector,
                                            int32_t arity, bool returnsVoid);

}  // namespace scope
}  // namespace zrk::compiler
