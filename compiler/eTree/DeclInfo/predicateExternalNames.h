// The link name of a predicate that is visible outside its compilation
// unit or stands for a function of another module, and its forms: the
// first that applies of an explicit link name (a text, used as it is
// unless an API call needs its C-style decoration; or decorated,
// decoratedA, decoratedW), the C-style name of an API call or of the c
// convention, the C++-compatible mangled name, and the system's own form
// "$name$scope_kind$predicate<flows><scope kind><position>". The 8-bit
// form converts through the run time's fixed 8-bit code page, the same
// for every machine, so object files never depend on where they are made.
//
// The operations the virtual members of ePredicateInfo use are here too.
#pragma once

#include <string>

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler::predicateExternalNames {

std::u16string _gen_GetExternalName_internal(const ePredicateInfo& predicate);
// Starts with "?", contains "@", or ends with "A" or "W".
bool isMangledApiLinkName(std::u16string_view name);
// No link name, or a decorated named term.
bool isValidLinkName_apicallFromComponent(const ePredicateInfo& predicate);
// "_" + the original name for the c convention; empty (fails) otherwise.
std::optional<std::u16string> _tryGetPureCMangling(const ePredicateInfo& predicate);
// "$" + the flow pattern's text; a type that is no predicate type is the
// internal error "Unexpected predicate type: %s".
std::u16string _mangleFlowPattern(const ePredicateInfo& predicate);
// "$c$", "$i$", "$b$" or "$".
std::u16string _getScopeKindImageInExternalName(const eScope& scope);
// The scope letters and the position of the original predicate among the
// owner scope's members, counted from 1; "" for the first or one not
// found.
std::u16string _getPredicateUniqueNumberPostfix(const ePredicateInfo& predicate);
// "_f", "_c" or "_m".
std::u16string _getScopeUniqNumberPostfix(const ePredicateInfo& predicate);
// The name in 8-bit text; c311 at the predicate and "ILLEGAL_NAME" when
// it has none.
std::string _externalName2ANSI(const ePredicateInfo& predicate, std::u16string_view name);

}  // namespace zrk::compiler::predicateExternalNames
