// Which argument types of a compound term are held as a pointer in their
// slot (references, pointers, objects, predicate values and, in a functor
// laid out for boxing, value types wider than 4 bytes on x86), and which
// types may be boxed on the context's target (none on x64).
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// An inline type never; a reference, pointer, interface or predicate type
// always; otherwise, when the functor requires boxing, a boxable type.
bool isFunctorArgumentTreatedAsPointer(eTreeContext& ctx, const eTypeExpression* type, bool isBoxingRequired);
bool typeCanBeBoxed(eTreeContext& ctx, const eTypeExpression* type);
// The x86 answer: a box, or a value type of more than 4 bytes that is not
// inline.
bool typeCanBeBoxed_x86(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools
