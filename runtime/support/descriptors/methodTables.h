// The method tables of the descriptor classes: arrays of routines in slot
// order, reached through word 0 of every type descriptor, functor
// descriptor, type library and scope descriptor. Compiled code calls
// through them by slot number, so they are plain structures of routine
// pointers, one word per slot, never C++ virtual tables; every routine takes
// the record as an explicit first argument in the standard platform
// convention.
//
// A class is its table: a derived class copies its base's table and
// replaces some slots (see the tables' definitions).
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/typeKinds.h"

namespace ZRK::RunTime {
class typeDescriptor;
class numericTypeDescriptor_internal;
class functorDescriptor;
class typeLibrary;
class scopeDescriptor;
struct ROutputStreamImpl;
struct RInputStreamImpl;
struct FormatDirective;
struct anyTermValue;
}  // namespace ZRK::RunTime

namespace ZRK::RunTime::image {
struct ImageWriter;
struct ImageReader;
}  // namespace ZRK::RunTime::image

namespace ZRK::RunTime::descriptors {

// A term: the word compiled code passes (a value, or the address of the
// term's block; numbers of more than 4 bytes are held through an address).
using Term = Word;

// A presenter: writes a readable form of a term of the type through an
// output object of the language (an object reference).
using Presenter = void(ZRK_STDCALL*)(const typeLibrary* type, const void* outputObject, Term term);

// Writes a term of the type as text into the stream (the text forms).
using TextWriter = void(ZRK_STDCALL*)(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                      const typeLibrary* type);

// Writes a term of the type in the binary form into the stream.
using BinaryWriter = TextWriter;
// Reads one term of the type from the stream into out (the text and binary
// readers). Bad data raises its numbered error when raise is set; without
// it the reader answers false.
using TermReader = bool(ZRK_STDCALL*)(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                      bool raise, Term* out);
// Reads a fixed-size inline field of capacity bytes into field.
using InlineReader = bool(ZRK_STDCALL*)(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                        bool raise, uint32_t capacity, void* field);
// Reads one field of an aligned structure into its place; the count is the
// structure type's type-parameter count.
using FieldReader = bool(ZRK_STDCALL*)(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                                       bool raise, void* field, uint32_t typeParameterCount);
// Measures or emits a term in the older image form.
using ImageWalker = void(ZRK_STDCALL*)(const typeDescriptor* self, image::ImageWriter* writer, Term value,
                                       const typeLibrary* type);

using ContextsBuilder = ZRK::Kernel::IPredefinedContextsBuilder;

// Type descriptors: 50 slots; numeric classes add four.
struct TypeDescriptorMethods {
  uint32_t(ZRK_STDCALL* typeKind)(const typeDescriptor* self);                                  // 0
  const char16_t*(ZRK_STDCALL* typeName)(const typeDescriptor* self);                           // 1
  const scopeDescriptor*(ZRK_STDCALL* ownerScope)(const typeDescriptor* self);                  // 2
  void(ZRK_STDCALL* writeTermToStream)(const typeDescriptor* self, const void* outputObject,
                                       const typeLibrary* type, Term term);                     // 3
  Word(ZRK_STDCALL* callObjectWithType)(const typeDescriptor* self, const void* object,
                                        const typeLibrary* type);                               // 4
  compareResult(ZRK_STDCALL* compare)(const typeDescriptor* self, const typeLibrary* type, Term a,
                                      Term b);                                                  // 5
  Presenter(ZRK_STDCALL* getPresenter)(const typeDescriptor* self);                             // 6
  uint32_t(ZRK_STDCALL* functorCount)(const typeDescriptor* self);                              // 7
  uint32_t(ZRK_STDCALL* typeParameterCount)(const typeDescriptor* self);                        // 8
  const functorDescriptor*(ZRK_STDCALL* functorOfTerm)(const typeDescriptor* self, Term term);  // 9
  const functorDescriptor*(ZRK_STDCALL* functorAt)(const typeDescriptor* self, uint32_t index);  // 10
  TextWriter toTextStream;                                                                      // 11
  BinaryWriter toBinaryStream;                                                                  // 12
  TermReader fromTextStream;                                                                    // 13
  TermReader fromBinaryStream;                                                                  // 14
  TextWriter toTextStreamUnquoted;                                                              // 15
  uint32_t(ZRK_STDCALL* ownFunctorCount)(const typeDescriptor* self);                           // 16
  uint32_t(ZRK_STDCALL* typeLibraryArgumentCount)(const typeDescriptor* self);                  // 17
  void(ZRK_STDCALL* registerDomain)(const typeDescriptor* self, const char16_t* moduleName,
                                    ContextsBuilder* builder);                                  // 18
  // The type library names the element type of inline domains.
  uint32_t(ZRK_STDCALL* alignedStructureArgumentSize)(const typeDescriptor* self,
                                                      const typeLibrary* type);                 // 19
  uint32_t(ZRK_STDCALL* getSizeOfAlignedStructureInlinedArgument)(const typeDescriptor* self,
                                                                  uint32_t count);              // 20
  // count elements held in place at data.
  void(ZRK_STDCALL* inline2textStream)(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data,
                                       const typeLibrary* type, uint32_t count);                // 21
  InlineReader textStream2inline;                                                               // 22
  const typeDescriptor*(ZRK_STDCALL* asInline)(const typeDescriptor* self);                     // 23
  void(ZRK_STDCALL* format_toTextStream)(const typeDescriptor* self, ROutputStreamImpl* stream, Term value,
                                         const typeLibrary* type, const FormatDirective* directive);  // 24
  bool(ZRK_STDCALL* isPointerValue)(const typeDescriptor* self);                                // 25
  bool(ZRK_STDCALL* isPointerValueArg)(const typeDescriptor* self, Term value);                  // 26
  FieldReader textStream2alignedStructureArgument;                                               // 27
  // A fixed-size inline field of size bytes at value.
  void(ZRK_STDCALL* inline2binaryStream)(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                                         const typeLibrary* type, uint32_t size);               // 28
  FieldReader binaryStream2alignedStructureArgument;                                            // 29
  InlineReader binaryStream2inline;                                                             // 30
  const anyTermValue*(ZRK_STDCALL* toAny)(const typeDescriptor* self, const typeLibrary* type, Term value);  // 31
  void(ZRK_STDCALL* typeNameToTextStream)(const typeDescriptor* self, ROutputStreamImpl* stream,
                                          const typeLibrary* type);                             // 32
  bool(ZRK_STDCALL* isDirectFactValue)(const typeDescriptor* self, uint32_t representation);    // 33
  // On the descriptor of the type inside the universal value: its value
  // converted to target, stored at out; false when that is impossible and
  // raise is clear.
  bool(ZRK_STDCALL* fromAny)(const typeDescriptor* self, const typeLibrary* target, const anyTermValue* value,
                             Word* out, bool raise);                                            // 34
  // On the source descriptor: value converted from source to target,
  // stored at out; false when that is impossible and raise is clear.
  // flags: conversionResult bits (universalValues.h).
  bool(ZRK_STDCALL* generalConversion)(const typeDescriptor* self, const typeLibrary* target,
                                       const typeLibrary* source, Term value, bool raise, Word* out,
                                       uint32_t flags);                                         // 35
  bool(ZRK_STDCALL* isAlternative)(const typeDescriptor* self, const typeDescriptor* other);    // 36
  const numericTypeDescriptor_internal*(ZRK_STDCALL* asNumeric)(const typeDescriptor* self);    // 37
  bool(ZRK_STDCALL* isAny)(const typeDescriptor* self);                                         // 38
  uint32_t(ZRK_STDCALL* sizeOfDomain)(const typeDescriptor* self, const typeLibrary* type);     // 39
  uint32_t(ZRK_STDCALL* sizeOfTerm)(const typeDescriptor* self, const typeLibrary* type, Term term);  // 40
  // Two inline values (their addresses) of count elements.
  compareResult(ZRK_STDCALL* compareInline)(const typeDescriptor* self, const void* a, const void* b,
                                            uint32_t count);                                    // 41
  bool(ZRK_STDCALL* isSomeType)(const typeDescriptor* self);                                    // 42
  // The older image form (image/imageForm.h).
  ImageWalker imageSize;                                                                        // 43
  bool(ZRK_STDCALL* imageNeedsOwnBlock)(const typeDescriptor* self, const typeLibrary* type, Term value);  // 44
  ImageWalker imageEmit;                                                                        // 45
  bool(ZRK_STDCALL* imageReaderUsesImage)(const typeDescriptor* self);                          // 46
  // The term whose value or block lies at position of the image.
  Term(ZRK_STDCALL* imageRead)(const typeDescriptor* self, image::ImageReader* reader, const typeLibrary* type,
                               uint32_t position);                                              // 47
  Presenter(ZRK_STDCALL* defaultPresenter)(const typeDescriptor* self);                         // 48
  bool(ZRK_STDCALL* hasFunctors)(const typeDescriptor* self);                                   // 49
};
inline constexpr uint32_t typeDescriptorSlotCount = 50;
static_assert(sizeof(TypeDescriptorMethods) == typeDescriptorSlotCount * wordSize);

struct NumericTypeDescriptorMethods : TypeDescriptorMethods {
  // The universal conversions (numericConversion.h) from a value of this
  // domain: false when a check fails and raise is clear.
  bool(ZRK_STDCALL* numericConvert_from64)(const numericTypeDescriptor_internal* self,
                                           const numericTypeDescriptor_internal* target, uint64_t value,
                                           void* out, bool raise);  // 50
  bool(ZRK_STDCALL* numericConvert_from32)(const numericTypeDescriptor_internal* self,
                                           const numericTypeDescriptor_internal* target, uint32_t value,
                                           void* out, bool raise);  // 51
  bool(ZRK_STDCALL* isSigned)(const numericTypeDescriptor_internal* self);    // 52
  bool(ZRK_STDCALL* isUnsigned)(const numericTypeDescriptor_internal* self);  // 53
};
static_assert(sizeof(NumericTypeDescriptorMethods) == 54 * wordSize);

// Functor descriptors: 14 slots; every class but the enumeration's adds 7.
struct FunctorDescriptorMethods {
  const char16_t*(ZRK_STDCALL* functorName)(const functorDescriptor* self);  // 0
  uint32_t(ZRK_STDCALL* arity)(const functorDescriptor* self);               // 1
  uint32_t(ZRK_STDCALL* functorNumber)(const functorDescriptor* self);       // 2
  uint32_t(ZRK_STDCALL* functorIndex)(const functorDescriptor* self);        // 3
  uint32_t(ZRK_STDCALL* termSize)(const functorDescriptor* self);            // 4
  const typeLibrary*(ZRK_STDCALL* getArgumentTypeLibrary)(const functorDescriptor* self,
                                                          const typeLibrary* domain, uint32_t index);  // 5
  uint32_t(ZRK_STDCALL* argumentOffset)(const functorDescriptor* self, uint32_t index);  // 6
  Term(ZRK_STDCALL* getNthArgument)(const functorDescriptor* self, Term term, const typeLibrary* domain,
                                    uint32_t index);  // 7
  // One term of this functor.
  void(ZRK_STDCALL* functorToTextStream)(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                         const typeLibrary* domain);  // 8
  // The term of this functor read from the stream (after its name or
  // functor number); the count is the domain's type-parameter count.
  bool(ZRK_STDCALL* argumentsFromTextStream)(const functorDescriptor* self, RInputStreamImpl* stream,
                                             const typeLibrary* domain, bool raise, uint32_t typeParameterCount,
                                             Term* out);  // 9
  // A structure of this functor read into an inline field of capacity bytes.
  bool(ZRK_STDCALL* textStream2inline)(const functorDescriptor* self, RInputStreamImpl* stream,
                                       const typeLibrary* domain, bool raise, uint32_t capacity, void* field);  // 10
  bool(ZRK_STDCALL* binaryStream2inline)(const functorDescriptor* self, RInputStreamImpl* stream,
                                         const typeLibrary* domain, bool raise, uint32_t capacity, void* field);  // 11
  // One term of this functor, its functor number first where it keeps one.
  void(ZRK_STDCALL* toBinaryStream)(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                                    const typeLibrary* domain, uint32_t typeParameterCount);  // 12
  bool(ZRK_STDCALL* fromBinaryStream)(const functorDescriptor* self, RInputStreamImpl* stream,
                                      const typeLibrary* domain, bool raise, uint32_t typeParameterCount,
                                      Term* out);  // 13
};
static_assert(sizeof(FunctorDescriptorMethods) == 14 * wordSize);

struct FunctorDescriptorExMethods : FunctorDescriptorMethods {
  // A new block for a term of this functor (memory-profile context 3).
  void*(ZRK_STDCALL* allocateTerm)(const functorDescriptor* self, const typeLibrary* domain,
                                   bool fromArguments);  // 14
  // The arguments of two blocks of this functor, in order.
  compareResult(ZRK_STDCALL* compare)(const functorDescriptor* self, const typeLibrary* domain,
                                      const void* block1, const void* block2,
                                      uint32_t typeParameterCount);  // 15
  // The older image form: measure the arguments' sub-blocks, emit the
  // block, the length of the block, read the block at a position.
  void(ZRK_STDCALL* imageMeasure)(const functorDescriptor* self, image::ImageWriter* writer, Term term,
                                  const typeLibrary* domain);  // 16
  void(ZRK_STDCALL* imageEmit)(const functorDescriptor* self, image::ImageWriter* writer, Term term,
                               const typeLibrary* domain);  // 17
  uint32_t(ZRK_STDCALL* imageBlockLength)(const functorDescriptor* self, const typeLibrary* domain);  // 18
  Term(ZRK_STDCALL* imageRead)(const functorDescriptor* self, image::ImageReader* reader, const typeLibrary* domain,
                               uint32_t position);  // 19
  bool(ZRK_STDCALL* keepsFunctorNumber)(const functorDescriptor* self);  // 20
};
static_assert(sizeof(FunctorDescriptorExMethods) == 21 * wordSize);

// Type libraries: 11 slots; the functor class adds three. The two slots
// that fail answer null and false in C++; in the x86 build, where compiled
// code calls them, they fail to the newest backtrack point instead.
struct TypeLibraryMethods {
  const char16_t*(ZRK_STDCALL* typeName)(const typeLibrary* self);                 // 0
  const char16_t*(ZRK_STDCALL* qualifiedTypeName)(const typeLibrary* self);        // 1
  uint32_t(ZRK_STDCALL* typeKind)(const typeLibrary* self);                        // 2
  uint32_t(ZRK_STDCALL* typeParameterCount)(const typeLibrary* self);              // 3
  const typeLibrary*(ZRK_STDCALL* typeArgument)(const typeLibrary* self, uint32_t n);  // 4
  void(ZRK_STDCALL* writeTermToStream)(const typeLibrary* self, const void* outputObject, Term term);  // 5
  Word(ZRK_STDCALL* callObjectWithType)(const typeLibrary* self, const void* object);  // 6
  compareResult(ZRK_STDCALL* compare)(const typeLibrary* self, Term a, Term b);        // 7
  const typeLibrary*(ZRK_STDCALL* tryFunctorTypeLibrary)(const typeLibrary* self);     // 8
  Presenter(ZRK_STDCALL* getPresenter)(const typeLibrary* self);                       // 9
  bool(ZRK_STDCALL* checkPointerValue)(const typeLibrary* self, Term value);           // 10
};
static_assert(sizeof(TypeLibraryMethods) == 11 * wordSize);

struct FunctorTypeLibraryMethods : TypeLibraryMethods {
  uint32_t(ZRK_STDCALL* functorCount)(const typeLibrary* self);                              // 11
  const functorDescriptor*(ZRK_STDCALL* functorOfTerm)(const typeLibrary* self, Term term);  // 12
  const functorDescriptor*(ZRK_STDCALL* functorAt)(const typeLibrary* self, uint32_t index);  // 13
};
static_assert(sizeof(FunctorTypeLibraryMethods) == 14 * wordSize);

struct ScopeDescriptorMethods {
  const char16_t*(ZRK_STDCALL* scopeName)(const scopeDescriptor* self);  // 0
  uint32_t(ZRK_STDCALL* typeParameterCount)(const scopeDescriptor* self);  // 1
  uint32_t(ZRK_STDCALL* scopeKind)(const scopeDescriptor* self);           // 2
};
static_assert(sizeof(ScopeDescriptorMethods) == 3 * wordSize);

// The reflection enumeration `scopeKind` (index + 1).
enum class ScopeKind : uint32_t { moduleScope = 1, objectProviderScope = 2, interfaceScope = 3 };

}  // namespace ZRK::RunTime::descriptors
