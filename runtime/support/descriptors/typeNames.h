// Names of types and kinds as the run time prints them in its messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/support/descriptors/typeDescriptor.h"

namespace ZRK::RunTime::descriptors {

// The kind's name from the kind table; kinds 12 and 23, which have none,
// and numbers outside the table as "0x" and the number in lower-case
// hexadecimal (a new string on the collected heap, memory-profile context
// 56).
const char16_t* typeKindName(uint32_t kind);

// The two parts of a type's qualified name, as views into the descriptor's
// texts: the owner scope's name cut before its last "{" (generic scopes),
// empty for the pseudo scopes (names beginning with "_" or "@") and for no
// scope; and the type's own name.
struct QualifiedNameParts {
  std::u16string_view scope;
  std::u16string_view name;
};
QualifiedNameParts qualifiedNameParts(const typeDescriptor* descriptor);

// "scope::name", or the name alone when the scope part is empty, as a new
// string on the collected heap (context 56).
const char16_t* qualifiedTypeName(const typeDescriptor* descriptor);

// A scope's name as messages print it: up to its last "{", or "::" when
// that begins with "_" or "@" (a new heap string, context 56).
const char16_t* scopeNameForMessages(const scopeDescriptor* scope);

// A new heap string (context 56) of the concatenated parts.
const char16_t* heapText(std::initializer_list<std::u16string_view> parts);

// Raises run-time error 339 "Unsupport type descriptor '%s'" with the
// kind's name.
[[noreturn]] void unsupportedTypeDescriptor(uint32_t kind);

}  // namespace ZRK::RunTime::descriptors
