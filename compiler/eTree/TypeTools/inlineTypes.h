// Inline types: typeApplication(N, [E]) of an inline domain N of n
// elements, n values of the element type E stored in place (a character
// buffer, a byte block, an embedded structure). Recognition, the element
// size, inline subtyping, which types may be inlined, and the check that a
// string literal fits the inline type it is stored into (message 508).
//
// Recognition looks through bound meta-variables only: a formal name, box
// or type-library type around an inline application hides it.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eTermInfo;
}

namespace zrk::compiler::eTypeTools {

struct inlinedTypeInfo {
  const eTypeExpression* element;
  uint32_t size;  // in elements
};
std::optional<inlinedTypeInfo> tryGetInlinedTypeInfo(const eTypeExpression* type);
// The element count of the inline domain a declared name names; none for
// any other name.
std::optional<uint32_t> _tryGetInlinedTypeSize_eTypeName(const eTypeName* name);
// The first is inline and the second its element type (or both strings).
bool isInlineApplicationOfType(const eTypeExpression* inlineType, const eTypeExpression* type);
bool isInlinedPointerType(const eTypeExpression* type);
// Both inline, with equal elements (or both strings), the first no larger.
bool isInlineSubtyping(const eTypeExpression* sub, const eTypeExpression* super);
// The element type of an inline type; any other type as it is.
const eTypeExpression* _removeInline(const eTypeExpression* type);
// Strings, 8-bit strings, pointers, and names of functorless or union
// domains without parameters (through synonyms).
bool typeCanBeInlined(const eTypeExpression* type);
// Strings, 8-bit strings and pointers: their storage has no natural size.
bool inlineTypeMustHaveExplicitSize(const eTypeExpression* type);
// Bytes of one element: 2 for a string, 1 for an 8-bit string or a
// pointer, else the type's size in memory.
uint32_t _getSizeOfTypeElement(eTreeContext& ctx, const eTypeExpression* type);

// Reports a string literal that overruns the inline type of its term (its
// own type first, else its context type); anything else passes.
void checkLiteral_ifInlined(eTreeContext& ctx, eTermInfo& term, const eLiteral* literal);
// Reports c508 at the term's cursor when the string literal needs more
// than size elements (its characters and the terminating zero).
void overrunCheck_InlineLiteral(eTreeContext& ctx, eTermInfo& term, const eLiteral* literal, uint32_t size);

}  // namespace zrk::compiler::eTypeTools
