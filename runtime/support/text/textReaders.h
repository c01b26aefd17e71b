// The term text reader: the reading slots of the descriptor classes
// (fromTextStream 13, textStream2inline 22,
// textStream2alignedStructureArgument 27) and of the functor classes
// (argumentsFromTextStream 9, textStream2inline 10). The grammar is typed:
// what is expected depends on the type being read, and it is the form the
// text writer (textWriters.h) writes.
//
// White space is skipped before each term. Readers answer false for bad
// text when raise is clear and raise the numbered error when it is set:
// 302 a number outside its domain, 303 an unknown escape in a string, 309
// an unknown name, 316 an integer or real that does not fit, 317 a
// character where a digit must stand (also surplus digits in a binary),
// 319 the end of the text inside a term, 320 stepping back past the
// buffer, 322 a real that does not convert, nesting beyond maximalNesting
// or an "@any" whose type library the run time does not know, 327 a
// missing or wrong delimiter, 330 an inline text too long for its field.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::text {

using descriptors::Term;

#define ZRK_TEXT_READER(name)                                                                              \
  bool ZRK_STDCALL name(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise, \
                        Term* out)

// fromTextStream.
ZRK_TEXT_READER(noTextReader);          // the not-overloaded error
ZRK_TEXT_READER(stringFromText);        // three literal forms
ZRK_TEXT_READER(symbolFromText);        // a string, interned
ZRK_TEXT_READER(string8FromText);       // a string, converted by the code page
ZRK_TEXT_READER(characterFromText);     // 'c' with escapes
ZRK_TEXT_READER(integerFromText);       // sign, 0x / 0o / decimal digits
ZRK_TEXT_READER(realFromText);          // sign, digits, fraction, exponent
ZRK_TEXT_READER(binaryFromText);        // $[01,02]
ZRK_TEXT_READER(wordFromText);          // hexadecimal digits (pointers, handles, other predicates)
ZRK_TEXT_READER(objectFromText);        // an address converted to the interface
ZRK_TEXT_READER(ownPredicateFromText);  // @obj_proc(code,object)
ZRK_TEXT_READER(factDbFromText);        // @factDB(word,word)
ZRK_TEXT_READER(anyFromText);           // @any(type library, value)
ZRK_TEXT_READER(enumerationFromText);   // a name, optionally "()"
// Compound, packed, fact and structure terms by their functor's name, and
// lists in brackets.
ZRK_TEXT_READER(termFromText);
// A union: an alternative's name and arguments, or an address.
ZRK_TEXT_READER(unionFromText);
// An inline value: the element type's inline text into a new block.
ZRK_TEXT_READER(inlineFromText);

#undef ZRK_TEXT_READER

// textStream2alignedStructureArgument: what fromTextStream reads, stored
// in place (storeAlignedField: numbers at their own width); inline fields
// read in place.
bool ZRK_STDCALL fieldFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                               bool raise, void* field, uint32_t typeParameterCount);
bool ZRK_STDCALL inlineFieldFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                     bool raise, void* field, uint32_t typeParameterCount);

// textStream2inline into a field of capacity bytes.
bool ZRK_STDCALL noInlineFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineStringFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                      bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineString8FromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                       bool raise, uint32_t capacity, void* field);
// Two hexadecimal digits per byte of the field, without separators.
bool ZRK_STDCALL inlineBytesFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                     bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineStructureFromText(const typeDescriptor* self, RInputStreamImpl* stream,
                                         const typeLibrary* type, bool raise, uint32_t capacity, void* field);

// The functor classes: after the name, "(" the arguments separated by ","
// ")" (for a functor without arguments an optional "()").
bool ZRK_STDCALL noFunctorFromText(const functorDescriptor* self, RInputStreamImpl* stream,
                                   const typeLibrary* domain, bool raise, uint32_t typeParameterCount, Term* out);
bool ZRK_STDCALL functorFromText(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain,
                                 bool raise, uint32_t typeParameterCount, Term* out);
bool ZRK_STDCALL noFunctorInlineFromText(const functorDescriptor* self, RInputStreamImpl* stream,
                                         const typeLibrary* domain, bool raise, uint32_t capacity, void* field);
// A structure's name and arguments read into the inline space, the rest
// zero-filled.
bool ZRK_STDCALL structureInlineFromText(const functorDescriptor* self, RInputStreamImpl* stream,
                                         const typeLibrary* domain, bool raise, uint32_t capacity, void* field);

// The functor-name reader: skips white space and matches the name at the
// stream against the type's functors (and, with extraName, one more name
// after them, answered as the functor count), case-insensitively; a name
// matches when the next character is no letter, digit or "_". The index
// of the first match; false (309 with raise) when none matches.
bool readFunctorName(RInputStreamImpl* stream, const typeLibrary* type, const char16_t* extraName, bool raise,
                     uint32_t* index);

}  // namespace ZRK::RunTime::text
