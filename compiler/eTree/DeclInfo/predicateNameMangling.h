// The C++-compatible link name of a predicate, in the decorated-name
// notation of Visual C++ for x86 (?name@scope@namespace@@SAX...@Z). Object
// files, libraries and symbol maps of separately compiled modules meet by
// these names, so every character is fixed by the rules here: the order
// in which name pieces are recorded (a namespace path records its inner
// pieces again for every piece in front of them), the position-based
// back-references to argument codes and name pieces, the limits on their
// reuse, and the "/N" form of generic scopes. The declared (not the
// target's) calling convention is coded, so both targets give one name.
//
// One mangling's state lives in the call; nothing is kept between calls.
#pragma once

#include <optional>
#include <string>

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler::predicateNameMangling {

// The mangled name; empty (fails) when the predicate has no normalized
// predicate type, an anyflow pattern, fewer flows than arguments, an
// unbound type meta-variable, a compound flow of a named type, type
// application or list, or a list whose element is no type name, box or
// type application. Types that cannot be coded are the internal error
// "Unexpected TypeExpression or Flow: %s, %s"; a compound flow of a
// string "Unexpected compound flow".
std::optional<std::u16string> _tryGetCPPMangling(const ePredicateInfo& predicate);

// The rewriting of a mangled text by its recorded name pieces: for each
// piece in recording order, while it occurs more than once, its last
// occurrence becomes its index in decimal.
std::u16string _replaceSubstringsSinceSecondEntry(std::u16string text, std::u16string_view piece,
                                                  std::u16string_view replacement);

}  // namespace zrk::compiler::predicateNameMangling
