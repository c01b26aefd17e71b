// Structural equality of the semantic tree's values, as the run time's
// unification compares two ground terms: the same alternative with equal
// fields in order; texts and bytes by content, symbols, information
// objects and other objects by identity, numbers by value, cursors by
// their file object, positions and comments.
//
// It is what "equal" means where a recorded type is set again (a term's
// type, context type). The meaning-based equality of the tree (types by
// their declarations, flows by their kind) is another operation.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

namespace eTree {
#define ZRK_ETREE_EQUAL(domain, table) bool equalValues(const domain* a, const domain* b);
ZRK_ETREE_UNIONS(ZRK_ETREE_EQUAL)
ZRK_ETREE_RECORDS(ZRK_ETREE_EQUAL)
#undef ZRK_ETREE_EQUAL
}  // namespace eTree

// Two cursors are the same value: the same source-file object, the same
// positions, and comments equal one by one (place, text, kind).
bool isSameCursor(const syntax::cursor& a, const syntax::cursor& b);

}  // namespace zrk::compiler
