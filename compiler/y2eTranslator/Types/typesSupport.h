// What the files of type translation share besides their entries.
#pragma once

#include "compiler/y2eTranslator/Types/y2eTypes.h"

namespace zrk::compiler::y2eTranslator {

// A type name: its information at the name's cursor, its qualifying scope
// (noScope for a simple name), its full symbol and its own text. A name
// qualified twice is a fatal c150.
const eTypeName* translateTypeName(translation& t, const yTree::yTypeName* name);
// The name of a type expression that must be one (the applied type of a
// type application); anything else is a fatal c150.
const eTypeName* translateTypeNameExpr(translation& t, const yTree::yTypeExpression* type);
// The full symbol of a name written after a namespace path: the path's
// declaration text followed by the name ("geo\shapes\point", from the root
// "\geo\shapes\point"); the name itself without a path.
Symbol mk_TypeName(eTreeContext& ctx, List<const yTree::yName*> path, Symbol name);
// A named type variable, or for "_" an anonymous one taking the next
// number of the counter ("@_" is c150 first).
const eTypeVariable* translateTypeVariableName(translation& t, const yTree::yName* name, bool scopeParameter);
// The predicate or function type written as a type expression.
const eTypeExpression* translateArrowType(translation& t, const yTree::yTypeExpression::arrowType* arrow);

}  // namespace zrk::compiler::y2eTranslator
