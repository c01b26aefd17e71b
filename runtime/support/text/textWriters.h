// The term text writer: the text-form slots of the descriptor classes
// (toTextStream 11, toTextStreamUnquoted 15, inline2textStream 21,
// format_toTextStream 24) and the functor classes' functorToTextStream (8).
// Every writer takes the output stream, the term and its type library, and
// writes UTF-16 text that the term reader accepts back.
//
// Values are passed as terms are: up to a word (integers up to 32 bits,
// characters, 32-bit reals, enumerations, pointers, handles, objects,
// references to heap terms) as the word, 64-bit numbers, predicate values
// of the language's convention and fact database references through their
// address.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::text {

using descriptors::Term;

// toTextStream.
// Not overloaded (the base class's): the kernel's internal error.
void ZRK_STDCALL noText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Strings and symbols in double quotes, escaped.
void ZRK_STDCALL stringText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// 8-bit strings converted by the code page, in double quotes, not escaped.
void ZRK_STDCALL string8Text(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Characters in single quotes, escaped.
void ZRK_STDCALL characterText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                               const typeLibrary* type);
// Integers in decimal ("-" and the magnitude; the minimum as it is).
void ZRK_STDCALL integerText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Reals as "%.*g" with min(the domain's digits, 15), three-digit exponents.
void ZRK_STDCALL realText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Pointers, handles, objects, predicates of other conventions and unions:
// the word in hexadecimal, leading zeros kept.
void ZRK_STDCALL wordText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// "@obj_proc(" code word "," object word ")".
void ZRK_STDCALL ownPredicateText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                  const typeLibrary* type);
// "@factDB(" first word "," second word ")".
void ZRK_STDCALL factDbText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// "@any(" the type library's address "," the value's text ")".
void ZRK_STDCALL anyText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// "$[" the bytes in hexadecimal, separated by "," "]".
void ZRK_STDCALL binaryText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Compound, packed compound (lists as "[" elements "]"), structures and
// facts: the term's functor's functorToTextStream. Terms nested through
// their last argument (a million deep) take no stack.
void ZRK_STDCALL termText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Enumerations: the functor's name.
void ZRK_STDCALL enumerationText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                 const typeLibrary* type);
// Inline values: the element type's inline2textStream over the data.
void ZRK_STDCALL inlineText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);

// toTextStreamUnquoted: toTextStream (the default), or texts without
// quotes and escapes and a character as itself.
void ZRK_STDCALL quotedText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
void ZRK_STDCALL plainString(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
void ZRK_STDCALL plainString8(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                              const typeLibrary* type);
void ZRK_STDCALL plainCharacter(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                const typeLibrary* type);

// inline2textStream of count elements at data.
// Not overloaded (the default): the kernel's internal error.
void ZRK_STDCALL noInlineText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                              const typeLibrary* type, uint32_t count);
// Quoted and escaped, at most count characters (ending at U+0000).
void ZRK_STDCALL inlineStringText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                  const typeLibrary* type, uint32_t count);
// Converted, quoted, cut to count characters.
void ZRK_STDCALL inlineString8Text(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                   const typeLibrary* type, uint32_t count);
// Raw areas of the reference kinds: two hexadecimal digits per byte.
void ZRK_STDCALL inlineBytesText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                 const typeLibrary* type, uint32_t count);
// Unions: the data's address as a word ("<NULL>" where allowed).
void ZRK_STDCALL inlineUnionText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                 const typeLibrary* type, uint32_t count);
// Structures and inline values: their toTextStream.
void ZRK_STDCALL inlineTermText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                const typeLibrary* type, uint32_t count);

// functorToTextStream.
// Compound, packed and fact functors: the name, then "(" the arguments
// separated by "," ")" when there are any.
void ZRK_STDCALL compoundFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                     const typeLibrary* domain);
// Structures: the name and "(" the arguments ")", also for none.
void ZRK_STDCALL structureFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                      const typeLibrary* domain);
// Enumerations: the name.
void ZRK_STDCALL enumerationFunctorText(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                        const typeLibrary* domain);

}  // namespace ZRK::RunTime::text
