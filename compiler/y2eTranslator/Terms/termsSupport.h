// What the files of term translation share besides their entries.
#pragma once

#include <cstddef>
#include <string_view>

#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

// A syntax term that is not a chain of conjunctions and disjunctions
// (translateTerm walks those).
const eTerm* translateSingleTerm(translation& t, const yTree::yTerm* term);

// Warning 303 for the old call form of finally/2, before it is translated.
void warning_deprecatedFinally(translation& t, const syntax::cursor* at, const yTree::yTerm* body,
                               const yTree::yTerm* finalPart);
// Warning 303 for a call of trap/3 or findall/3 by its plain name.
void checkDeprecatedBuiltinPredicateCall(translation& t, const syntax::cursor* at, const yTree::yTerm* functor,
                                         List<const yTree::yTerm*> arguments);

// The last element of a term list: inside a clause a variable may be "...".
const eTerm* translateTermList_LastElement(translation& t, const yTree::yTerm* term);

// A copy of the cursor that ends on its start line, length columns after
// its start (the column kept to 12 bits).
syntax::cursor* cursorOfLength(translation& t, const syntax::cursor* at, uint32_t length);

// A guard declaration becomes the pending one; one already pending is
// c180 (with a see-also at the new one's name).
void saveGuardDeclaration_withCheck(translation& t, const yTree::yClause* guard);
// The pending guard, if any, goes to every clause of the family just
// added; then none is pending.
void checkGuardEntry_IfAny(translation& t, List<const eClause*> family);

}  // namespace zrk::compiler::y2eTranslator
