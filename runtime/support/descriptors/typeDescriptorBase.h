// The base class of the type-descriptor classes: its routines (the
// defaults every class inherits) and its table, from which the classes'
// tables are derived by replacing slots. For the files that define the
// classes' tables; other code calls through the descriptor.
#pragma once

#include "runtime/support/binary/binaryForms.h"
#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/text/formatWriters.h"
#include "runtime/support/text/textReaders.h"
#include "runtime/support/text/textWriters.h"
#include "runtime/support/universal/conversionSlots.h"

namespace ZRK::RunTime::descriptors {

// A copy of base with the slots edit replaces: how a class derives its
// table from its base class's.
template <typename Table, typename Edit>
constexpr Table derived(const Table& base, Edit edit) {
  Table table = base;
  edit(table);
  return table;
}

namespace defaults {
uint32_t ZRK_STDCALL typeKind(const typeDescriptor* self);
const char16_t* ZRK_STDCALL typeName(const typeDescriptor* self);
const scopeDescriptor* ZRK_STDCALL ownerScope(const typeDescriptor* self);
void ZRK_STDCALL writeTermToStream(const typeDescriptor* self, const void* outputObject, const typeLibrary* type,
                                   Term term);
Word ZRK_STDCALL callObjectWithType(const typeDescriptor* self, const void* object, const typeLibrary* type);
compareResult ZRK_STDCALL compare(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
Presenter ZRK_STDCALL getPresenter(const typeDescriptor* self);
uint32_t ZRK_STDCALL zeroCount(const typeDescriptor* self);
const functorDescriptor* ZRK_STDCALL functorOfTerm(const typeDescriptor* self, Term term);
const functorDescriptor* ZRK_STDCALL functorAt(const typeDescriptor* self, uint32_t index);
uint32_t ZRK_STDCALL ownFunctorCount(const typeDescriptor* self);
uint32_t ZRK_STDCALL typeLibraryArgumentCount(const typeDescriptor* self);
void ZRK_STDCALL registerDomain(const typeDescriptor* self, const char16_t* moduleName, ContextsBuilder* builder);
uint32_t ZRK_STDCALL wordSized(const typeDescriptor* self, const typeLibrary* type);
uint32_t ZRK_STDCALL getSizeOfAlignedStructureInlinedArgument(const typeDescriptor* self, uint32_t count);
const typeDescriptor* ZRK_STDCALL asInline(const typeDescriptor* self);
bool ZRK_STDCALL yes(const typeDescriptor* self);
bool ZRK_STDCALL no(const typeDescriptor* self);
bool ZRK_STDCALL isPointerValueArg(const typeDescriptor* self, Term value);
void ZRK_STDCALL typeNameToTextStream(const typeDescriptor* self, ROutputStreamImpl* stream, const typeLibrary* type);
bool ZRK_STDCALL isDirectFactValue(const typeDescriptor* self, uint32_t representation);
bool ZRK_STDCALL isAlternative(const typeDescriptor* self, const typeDescriptor* other);
const numericTypeDescriptor_internal* ZRK_STDCALL asNumeric(const typeDescriptor* self);
uint32_t ZRK_STDCALL sizeOfTerm(const typeDescriptor* self, const typeLibrary* type, Term term);
compareResult ZRK_STDCALL compareInline(const typeDescriptor* self, const void* a, const void* b, uint32_t count);
Presenter ZRK_STDCALL defaultPresenter(const typeDescriptor* self);
}  // namespace defaults

// The routines that only some classes use, shared by the files that
// define them.
namespace shared {
// Two words (predicate values of the language's convention, `any`, fact
// database references): the domain size.
uint32_t ZRK_STDCALL twoWords(const typeDescriptor* self, const typeLibrary* type);
// The largest term size among the functors (0 without functors).
uint32_t ZRK_STDCALL largestFunctorTerm(const typeDescriptor* self, const typeLibrary* type);
// Compound, structure, inline and packed domains: the memory profiler's
// term context of the domain (addTerm).
void ZRK_STDCALL registerTermDomain(const typeDescriptor* self, const char16_t* moduleName, ContextsBuilder* builder);
uint32_t ZRK_STDCALL parameterCountField(const typeDescriptor* self);
// The word of a functor table at tableOffset, entry index.
const functorDescriptor* tableEntry(const typeDescriptor* self, size_t tableOffset, uint32_t index);
}  // namespace shared

inline constexpr TypeDescriptorMethods typeDescriptorBase{
    defaults::typeKind,                                  // 0
    defaults::typeName,                                  // 1
    defaults::ownerScope,                                // 2
    defaults::writeTermToStream,                         // 3
    defaults::callObjectWithType,                        // 4
    defaults::compare,                                   // 5
    defaults::getPresenter,                              // 6
    defaults::zeroCount,                                 // 7
    defaults::zeroCount,                                 // 8
    defaults::functorOfTerm,                             // 9
    defaults::functorAt,                                 // 10
    text::noText,                                    // 11
    binary::noBinary,                                    // 12
    text::noTextReader,                                  // 13
    binary::noBinaryReader,                              // 14
    text::quotedText,                                // 15
    defaults::ownFunctorCount,                           // 16
    defaults::typeLibraryArgumentCount,                  // 17
    defaults::registerDomain,                            // 18
    defaults::wordSized,                                 // 19
    defaults::getSizeOfAlignedStructureInlinedArgument,  // 20
    text::noInlineText,                              // 21
    text::noInlineFromText,                              // 22
    defaults::asInline,                                  // 23
    text::noFormat,                                  // 24
    defaults::yes,                                       // 25
    defaults::isPointerValueArg,                         // 26
    text::fieldFromText,                                 // 27
    binary::noInlineBinary,                              // 28
    binary::fieldFromBinary,                             // 29
    binary::noInlineFromBinary,                          // 30
    universal::boxed,                                // 31
    defaults::typeNameToTextStream,                      // 32
    defaults::isDirectFactValue,                         // 33
    universal::fromAny,                              // 34
    universal::sameTypeConversion,                   // 35
    defaults::isAlternative,                             // 36
    defaults::asNumeric,                                 // 37
    defaults::no,                                        // 38
    defaults::wordSized,                                 // 39
    defaults::sizeOfTerm,                                // 40
    defaults::compareInline,                             // 41
    defaults::no,                                        // 42
    image::measure,                                      // 43
    image::needsOwnBlock,                                // 44
    image::emit,                                         // 45
    image::readsImage,                                   // 46
    image::read,                                         // 47
    defaults::defaultPresenter,                          // 48
    defaults::no,                                        // 49
};

}  // namespace ZRK::RunTime::descriptors
