// The binary term form: the binary slots of the descriptor classes
// (toBinaryStream 12, fromBinaryStream 14, inline2binaryStream 28,
// binaryStream2alignedStructureArgument 29, binaryStream2inline 30) and of
// the functor classes (binaryStream2inline 11, toBinaryStream 12,
// fromBinaryStream 13).
//
// A term is the concatenation of what its type writes: no header, no
// length of its own; multi-byte values little-endian, nothing aligned.
// Texts are their units and a zero unit; a binary its size word (count +
// 4) and bytes; numbers their 1, 2, 4 or 8 bytes; addresses (pointers,
// handles, objects, the words of predicate and fact-database values, the
// type library of an `any`) a word; enumerations 4 bytes; compound and fact
// terms their functor number (4 bytes) and arguments; structures their
// arguments; packed terms their declaration position and arguments; lists
// their element count and elements. A null reference, where the provider
// allows it, is four zero bytes.
//
// Readers answer false for bad data when raise is clear and raise its
// numbered error when it is set: 304 for data that ends inside a value, a
// functor number or position that the type does not have, a size word
// below 4 or beyond the data, an `any` whose type library the run time
// does not know, or nesting beyond maximalNesting; 319 for a text without
// terminator; 302 for a number outside its domain; 330 for an inline text
// that does not fit.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::binary {

using descriptors::Term;

// toBinaryStream.
void ZRK_STDCALL noBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
void ZRK_STDCALL stringBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                              const typeLibrary* type);
void ZRK_STDCALL string8Binary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                               const typeLibrary* type);
void ZRK_STDCALL characterBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                 const typeLibrary* type);
void ZRK_STDCALL binaryBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                              const typeLibrary* type);
// Pointers, handles, objects, predicates of other conventions: the word.
void ZRK_STDCALL wordBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Predicate values of the language's convention, fact-database values:
// the two words of their block.
void ZRK_STDCALL wordPairBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                const typeLibrary* type);
void ZRK_STDCALL anyBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// Integers and reals by the domain's size.
void ZRK_STDCALL numberBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                              const typeLibrary* type);
void ZRK_STDCALL enumerationBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                   const typeLibrary* type);
// Compound, fact, structure and packed terms and lists. Terms nested
// through their last argument are written in a loop (no stack).
void ZRK_STDCALL termBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type);
// The raw bytes of the first alternative's size.
void ZRK_STDCALL unionBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                             const typeLibrary* type);
// The element type's fixed-size form.
void ZRK_STDCALL inlineBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                              const typeLibrary* type);

// inline2binaryStream of a field of size bytes at value.
void ZRK_STDCALL noInlineBinary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                const typeLibrary* type, uint32_t size);
// min(size, length + 1) units / bytes.
void ZRK_STDCALL inlineStringBinary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                    const typeLibrary* type, uint32_t size);
void ZRK_STDCALL inlineString8Binary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                     const typeLibrary* type, uint32_t size);
// size raw bytes.
void ZRK_STDCALL inlineBytesBinary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                   const typeLibrary* type, uint32_t size);
// A structure held in place: its fields.
void ZRK_STDCALL inlineStructureBinary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                       const typeLibrary* type, uint32_t size);

// fromBinaryStream.
bool ZRK_STDCALL noBinaryReader(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                bool raise, Term* out);
bool ZRK_STDCALL stringFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, Term* out);
bool ZRK_STDCALL symbolFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, Term* out);
bool ZRK_STDCALL string8FromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                   bool raise, Term* out);
bool ZRK_STDCALL characterFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                     bool raise, Term* out);
bool ZRK_STDCALL binaryFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, Term* out);
bool ZRK_STDCALL wordFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                bool raise, Term* out);
bool ZRK_STDCALL wordPairFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                    bool raise, Term* out);
bool ZRK_STDCALL anyFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                               bool raise, Term* out);
bool ZRK_STDCALL numberFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, Term* out);
bool ZRK_STDCALL enumerationFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                       bool raise, Term* out);
// Compound and fact terms (functor number first), structures, packed
// terms and lists.
bool ZRK_STDCALL termFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                bool raise, Term* out);
bool ZRK_STDCALL unionFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                 bool raise, Term* out);
// An inline value cannot be read as a root: the not-overloaded error.
bool ZRK_STDCALL inlineFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                  bool raise, Term* out);

// binaryStream2alignedStructureArgument: what fromBinaryStream reads,
// stored in place (storeAlignedField: numbers at their own width); inline
// fields read in place.
bool ZRK_STDCALL fieldFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                 bool raise, void* field, uint32_t typeParameterCount);
bool ZRK_STDCALL inlineFieldFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                       bool raise, void* field, uint32_t typeParameterCount);

// binaryStream2inline into a field of capacity bytes.
bool ZRK_STDCALL noInlineFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                    bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineStringFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                        bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineString8FromBinary(const typeDescriptor* self, RInputStreamImpl* stream,
                                         const typeLibrary* type, bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineBytesFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                       bool raise, uint32_t capacity, void* field);
bool ZRK_STDCALL inlineStructureFromBinary(const typeDescriptor* self, RInputStreamImpl* stream,
                                           const typeLibrary* type, bool raise, uint32_t capacity, void* field);

// The functor classes.
void ZRK_STDCALL noFunctorBinary(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                 const typeLibrary* domain, uint32_t typeParameterCount);
// The functor number or position where the functor has one, then the
// arguments (compound, fact, structure and packed functors).
void ZRK_STDCALL functorBinary(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                               const typeLibrary* domain, uint32_t typeParameterCount);
// The fields of an aligned structure.
void ZRK_STDCALL alignedFunctorBinary(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                      const typeLibrary* domain, uint32_t typeParameterCount);
bool ZRK_STDCALL noFunctorFromBinary(const functorDescriptor* self, RInputStreamImpl* stream,
                                     const typeLibrary* domain, bool raise, uint32_t typeParameterCount, Term* out);
// A new block of the functor, its arguments (or the fields of an aligned
// structure) read into it.
bool ZRK_STDCALL functorFromBinary(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain,
                                   bool raise, uint32_t typeParameterCount, Term* out);
bool ZRK_STDCALL noFunctorInlineFromBinary(const functorDescriptor* self, RInputStreamImpl* stream,
                                           const typeLibrary* domain, bool raise, uint32_t capacity, void* field);
// A structure's fields read into the inline space, the rest zero-filled.
bool ZRK_STDCALL structureInlineFromBinary(const functorDescriptor* self, RInputStreamImpl* stream,
                                           const typeLibrary* domain, bool raise, uint32_t capacity, void* field);

}  // namespace ZRK::RunTime::binary
