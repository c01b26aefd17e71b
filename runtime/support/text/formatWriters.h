// format_toTextStream (slot 24): a term under one "%" directive of
// formatted output. Each class accepts its kinds of directive; any other
// kind raises run-time error 312 "Invalid format '%c' for the domain '%s'"
// (the kind and the type's qualified name).
#pragma once

#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/streams/formatDirective.h"

namespace ZRK::RunTime::text {

using descriptors::Term;

#define ZRK_FORMAT_WRITER(name)                                                                                \
  void ZRK_STDCALL name(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type, \
                        const FormatDirective* directive)

// Not overloaded (fact databases): the kernel's internal error.
ZRK_FORMAT_WRITER(noFormat);
// Strings and symbols: none, s; the text padded as text.
ZRK_FORMAT_WRITER(stringFormat);
// 8-bit strings: none, s; the converted text padded as text.
ZRK_FORMAT_WRITER(string8Format);
// Characters: none, c; padded as a number string.
ZRK_FORMAT_WRITER(characterFormat);
// Integers: none, d, D (signed decimal), u, U (decimal of the 32-bit, for
// 64-bit types the 64-bit, pattern), o, O (octal), x, X (hexadecimal).
ZRK_FORMAT_WRITER(integerFormat);
// Reals: none (as f), e, f, g.
ZRK_FORMAT_WRITER(realFormat);
// Pointers and handles: none (the word's digits), x, X (hexadecimal
// without leading zeros, padded).
ZRK_FORMAT_WRITER(wordFormat);
// Objects: none, the word's digits; the width is ignored.
ZRK_FORMAT_WRITER(objectFormat);
// Predicate values: none, P; the code address in hexadecimal without
// leading zeros; the width is ignored.
ZRK_FORMAT_WRITER(predicateFormat);
// Fact database references: none; the first word in hexadecimal without
// leading zeros.
ZRK_FORMAT_WRITER(factDbFormat);
// Binaries (none, B) and universal values (none): the text form; the
// width is ignored.
ZRK_FORMAT_WRITER(binaryFormat);
ZRK_FORMAT_WRITER(anyFormat);
// Compound, packed, enumerations, structures and unions: none; the whole
// toString text padded as text.
ZRK_FORMAT_WRITER(termFormat);
// Inline values: as their element type.
ZRK_FORMAT_WRITER(inlineFormat);

#undef ZRK_FORMAT_WRITER

}  // namespace ZRK::RunTime::text
