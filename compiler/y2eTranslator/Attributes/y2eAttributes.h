// The translation of attribute lists: the attribute terms of a scope, of a
// member declaration or of a formal argument become attribute objects of
// the semantic tree (compiler/eTree/Attribute), checked pairwise within
// their owner; and the two services of argument flow attributes (the flows
// they prescribe, their check against a declared flow pattern).
//
// Every entry reports through the compilation's message manager and goes
// on; none fails but isConflictingFlows. The terms of one list are
// translated from the last to the first, so the messages of their creation
// come in reverse source order; duplicate warnings come from the first
// attribute on.
#pragma once

#include <cstdint>

#include "compiler/eTree/Attribute/argumentAttributes.h"
#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"

namespace zrk::compiler::y2eTranslator {

// The attribute objects of the terms, in source order, for the context and
// argument number (from 1; 1 outside arguments): terms of illegal form are
// reported by the checker (c150) and left out; a known name in a context
// its kind does not admit is c191 and left out; an unknown name, or a known
// one with an unlisted number of arguments, is a user attribute; of two
// duplicate or conflicting attributes the later is reported (c192 with a
// see-also at the earlier) and left out.
List<attribute*> y2e_attributesAll_withCheck(translation& t, List<const yTree::yTerm*> terms,
                                             attribute::attributeContext context, uint32_t argumentNumber);
// The attributes of a member declaration (predicate, constructor, fact,
// property, domain, constant).
List<attribute*> y2e_memberAttributesAll_withCheck(translation& t, List<const yTree::yTerm*> terms);
// The attributes of every formal argument, the first argument's first; an
// argument's position counts from firstPosition, an ellipsis taking one.
// Conflicts are looked for within one argument only.
List<argumentAttribute*> y2e_argumentAttributesAll_withCheck(translation& t, uint32_t firstPosition,
                                                             List<const yTree::yFormalArgument*> arguments);

// Warning c191 at the term, which cannot be used as an attribute here.
void illegalAttributeTerm(translation& t, const eTerm* term);

// For each position 1..count in order: the flow of the first attribute of
// the position that prescribes one, else an input flow at the cursor.
// Empty for a count of 0 or less.
List<const eFlow*> flowPatternFromArgumentAttributes(translation& t, const syntax::cursor& at, int32_t count,
                                                     List<argumentAttribute*> attributes);
// Each flow attribute that the pattern contradicts is c191 with a see-also
// at the pattern's flow; under anyflow every flow attribute is c191 with a
// see-also at the anyflow pattern. The attributes stay.
void checkArgumentFlowAttributes(translation& t, const eFlowPattern* pattern, List<argumentAttribute*> attributes);
// Succeeds for an input against an output flow, either way round.
bool isConflictingFlows(const eFlow* first, const eFlow* second);

}  // namespace zrk::compiler::y2eTranslator
