// The explanation of a look-up that found nothing. First the negative
// look-ups: the name is looked up again silently with one property of its
// kind changed (object member for a class member, function for a
// predicate or the reverse, any member for a fact variable); a hit reports
// the misuse with a see-also at the member found. Otherwise an
// undeclared-identifier message, extended with up to two similar
// identifiers (same name, other arity or other return kind) and a see-also
// at each. A silent ident never reports and never looks up.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler::lookUpErrorReports {

// usage: the scope in which extra look-ups may be made (tryExtraLookUp);
// null forbids them (doNotUseExtraLookUp). candidates: members a broader
// look-up found, suggested instead of looking up again.
void lookUpErrorReport(eTreeContext& ctx, eScopeUnit* unit, const lookUpIdent& ident, eScopeSupport* usage,
                       std::span<const eMemberDeclaration* const> candidates);
// Scope::name found nothing: c205 for a domain; otherwise the return-kind
// and fact-variable misuses, then the undeclared name shown as
// "scope::name".
void lookUpErrorReport_qualified(eScopeSupport& qualifying, const lookUpIdent& ident);

// "name", "name/arity", "name/arity->" for a function; a fact variable
// without arity.
std::u16string lookUpIdent2Name(const lookUpKind& kind, std::u16string_view name, int32_t arity);
// The text (or the name when silent) with "/arity" and "->" for a function.
std::u16string getNameFromIdent(const lookUpIdent& ident);
// The member without its scope, quoted; "'m' in the <kind> '<scope>'" for a
// member of a scope that is not the built-in or global class.
std::u16string similiarIdentifier2message(eScopeUnit* unit, const eMemberDeclaration* member);

}  // namespace zrk::compiler::lookUpErrorReports
