// The text of a type expression in messages, listings and link names: the
// effective type printed by the box-free semantic-tree printer, with the
// mark of an implicit program-point argument.
#pragma once

#include <string>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// The type without formal names and boxes, bound meta-variables replaced
// by their types, repeatedly; an unbound meta-variable and every other
// type as it is.
const eTypeExpression* _getEffectiveType(const eTypeExpression* type);
// The effective type's text. An inline type prints as its element type
// with " [inline(<size>)]" when an inline use of the element needs an
// explicit size, else with " [inline]"; a predicate type with an implicit
// program-point argument gets " [programpoint])" after it.
std::u16string _format(const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools
