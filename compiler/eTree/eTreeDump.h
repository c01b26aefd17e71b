// The text form of the semantic tree's values, as the run time writes a
// term: an alternative as its name followed by its fields in parentheses
// (the bare name when it has none), a list in brackets, "none" or
// "some(...)" for an optional, texts in double quotes, symbols as #text,
// characters in single quotes, cursors as @line:column-line:column with
// their comments, identity objects (information objects, argument-type
// lists, substitutions) as <serial>, enumeration values by name.
//
// It is what "%" shows of a tree value in an internal error's text and the
// debug dump the golden tests compare.
#pragma once

#include <string>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTree {

#define ZRK_ETREE_TEXT(domain, table) std::u16string text(const domain* value);
ZRK_ETREE_UNIONS(ZRK_ETREE_TEXT)
ZRK_ETREE_RECORDS(ZRK_ETREE_TEXT)
#undef ZRK_ETREE_TEXT

// The names of the unification kinds and of the run time's type kinds, as
// the run time writes the enumeration values.
std::u16string_view unifyName(basicTypes::unifyOperationKind k);
std::u16string_view typeKindName(typeKind k);

}  // namespace zrk::compiler::eTree
