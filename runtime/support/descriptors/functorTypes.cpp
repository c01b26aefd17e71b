// The classes of the kinds with functors: compound, packed compound,
// structures (aligned or not), inline, enumeration, fact databases and
// unions of structures.
#include <string_view>

#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/presenters.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/descriptors/typeDescriptorBase.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::descriptors {
namespace {

using shared::tableEntry;

Word firstWordOf(Term term) { return readWord(reinterpret_cast<const void*>(term), 0); }

// The entry of a counted table, null outside it.
const functorDescriptor* countedEntry(const typeDescriptor* self, size_t tableOffset, uint32_t count, Word index) {
  return index < count ? tableEntry(self, tableOffset, static_cast<uint32_t>(index)) : nullptr;
}

Presenter ZRK_STDCALL functorPresenter(const typeDescriptor*) { return presenters::withFunctors; }

// Compound: {functor number, arguments}.
uint32_t ZRK_STDCALL compoundCount(const typeDescriptor* self) { return read32(self, typeFields::compoundCount); }
const functorDescriptor* ZRK_STDCALL compoundAt(const typeDescriptor* self, uint32_t index) {
  return countedEntry(self, typeFields::compoundTable, compoundCount(self), index);
}
const functorDescriptor* ZRK_STDCALL compoundOfTerm(const typeDescriptor* self, Term term) {
  return countedEntry(self, typeFields::compoundTable, compoundCount(self), firstWordOf(term) - 1);
}

// Enumeration and fact database: a counted table after the count.
uint32_t ZRK_STDCALL listedCount(const typeDescriptor* self) { return read32(self, typeFields::listedCount); }
const functorDescriptor* ZRK_STDCALL listedAt(const typeDescriptor* self, uint32_t index) {
  return countedEntry(self, typeFields::listedTable, listedCount(self), index);
}
const functorDescriptor* ZRK_STDCALL enumerationOfTerm(const typeDescriptor* self, Term term) {
  return countedEntry(self, typeFields::listedTable, listedCount(self), term - 1);
}
const functorDescriptor* ZRK_STDCALL factOfTerm(const typeDescriptor* self, Term term) {
  return countedEntry(self, typeFields::listedTable, listedCount(self), firstWordOf(term) - 1);
}

// Each fact of a database is a context of the memory profile (class and
// object databases alike: fact kind 1).
void ZRK_STDCALL registerFacts(const typeDescriptor* self, const char16_t* moduleName, ContextsBuilder* builder) {
  const scopeDescriptor* scope = self->scopeField();
  const char16_t* database = qualifiedTypeName(self);
  for (uint32_t i = 0, n = listedCount(self); i < n; ++i) {
    const functorDescriptor* fact = listedAt(self, i);
    builder->methods->addFact(builder, ZRK::Kernel::context::classFact, reinterpret_cast<uintptr_t>(fact),
                              fact->functorName(), scope->declarationCursor(), database, moduleName);
  }
}

// Structures and inline: the single functor.
uint32_t ZRK_STDCALL one(const typeDescriptor*) { return 1; }
const functorDescriptor* ZRK_STDCALL singleAt(const typeDescriptor* self, uint32_t index) {
  return index == 0 ? readPointer<functorDescriptor>(self, typeFields::singleFunctor) : nullptr;
}
const functorDescriptor* ZRK_STDCALL singleOfTerm(const typeDescriptor* self, Term) { return singleAt(self, 0); }
uint32_t ZRK_STDCALL singleTermSize(const typeDescriptor* self, uint32_t) { return singleAt(self, 0)->termSize(); }
bool ZRK_STDCALL namedSomeType(const typeDescriptor* self) {
  const char16_t* name = self->nameField();
  return name && std::u16string_view(name) == u"_someType";
}

// Inline: count elements of type argument 0.
uint32_t ZRK_STDCALL inlineFieldSize(const typeDescriptor* self, const typeLibrary* type) {
  const typeLibrary* element = singleAt(self, 0)->getArgumentTypeLibrary(type, 0);
  return element->descriptor()->getSizeOfAlignedStructureInlinedArgument(self->inlineElementCount());
}
const typeDescriptor* ZRK_STDCALL itself(const typeDescriptor* self) { return self; }
Presenter ZRK_STDCALL inlinePresenter(const typeDescriptor*) { return presenters::inlineBlock; }

// Packed compound: N non-constant functors, then C constants.
uint32_t ZRK_STDCALL packedCount(const typeDescriptor* self) {
  return uint32_t{self->packedConstantCount()} + self->packedFunctorCount();
}
const functorDescriptor* ZRK_STDCALL packedAt(const typeDescriptor* self, uint32_t index) {
  return countedEntry(self, typeFields::packedTable, packedCount(self), index);
}
const functorDescriptor* ZRK_STDCALL packedOfTerm(const typeDescriptor* self, Term term) {
  return packedAt(self, packedFunctorIndex(self, term));
}
bool ZRK_STDCALL packedIsBlock(const typeDescriptor* self, Term value) {
  const functorDescriptor* functor = packedOfTerm(self, value);
  return functor && functor->arity() > 0;
}
// A list names itself by its element type followed by "*".
void ZRK_STDCALL packedTypeName(const typeDescriptor* self, ROutputStreamImpl* stream, const typeLibrary* type) {
  const functorDescriptor* first = packedAt(self, 0);
  if (!isListDomain(self)) {
    defaults::typeNameToTextStream(self, stream, type);
    return;
  }
  const typeLibrary* element = first->getArgumentTypeLibrary(type, 0);
  element->descriptor()->typeNameToTextStream(stream, element);
  putCharacter(stream, u'*');
}
Presenter ZRK_STDCALL packedPresenter(const typeDescriptor*) { return presenters::packed; }

// Union: structure alternatives; functor i is alternative i's.
uint32_t ZRK_STDCALL unionCount(const typeDescriptor* self) { return self->unionCount(); }
const functorDescriptor* ZRK_STDCALL alternativeFunctor(const typeDescriptor* self, uint32_t index) {
  if (index >= self->unionCount()) return nullptr;
  const typeDescriptor* alternative = self->unionAlternative(index);
  // Only structures are alternatives; anything else (a union among them
  // would recurse without end) is no descriptor this library knows.
  uint32_t kind = alternative->kindField();
  if (kind != static_cast<uint32_t>(TypeKind::functorlessType) &&
      kind != static_cast<uint32_t>(TypeKind::alignedFunctorlessType))
    unsupportedTypeDescriptor(kind);
  return alternative->functorAt(0);
}
const functorDescriptor* ZRK_STDCALL unionOfTerm(const typeDescriptor* self, Term) {
  notOverloaded("getFunctor_value", self->kindField());
}
uint32_t ZRK_STDCALL alternativeZeroTermSize(const typeDescriptor* self, uint32_t) {
  const functorDescriptor* functor = alternativeFunctor(self, 0);
  if (functor == nullptr) notOverloaded("ZRK::RunTime::functorlessUnionTypeDescriptor::alternative", self->kindField());
  return functor->termSize();
}
uint32_t ZRK_STDCALL alternativeZeroSize(const typeDescriptor* self, const typeLibrary*) {
  return alternativeZeroTermSize(self, 0);
}
bool ZRK_STDCALL isOneOfTheAlternatives(const typeDescriptor* self, const typeDescriptor* other) {
  for (uint32_t i = 0, n = self->unionCount(); i < n; ++i)
    if (self->unionAlternative(i) == other) return true;
  return false;
}

// The classes that list functors share these slots.
constexpr TypeDescriptorMethods withFunctorsBase = derived(typeDescriptorBase, [](auto& m) {
  m.defaultPresenter = functorPresenter;
  m.hasFunctors = defaults::yes;
  m.sizeOfDomain = shared::largestFunctorTerm;
});

// The common base of compound and structure domains.
constexpr TypeDescriptorMethods compoundPatternBase = derived(withFunctorsBase, [](auto& m) {
  m.typeParameterCount = shared::parameterCountField;
  m.registerDomain = shared::registerTermDomain;
  m.toTextStream = text::termText;
  m.format_toTextStream = text::termFormat;
  m.toBinaryStream = binary::termBinary;
  m.fromTextStream = text::termFromText;
  m.fromBinaryStream = binary::termFromBinary;
});

constexpr TypeDescriptorMethods compoundClass = derived(compoundPatternBase, [](auto& m) {
  m.compare = comparison::numberedTerms;
  m.functorCount = compoundCount;
  m.functorOfTerm = compoundOfTerm;
  m.functorAt = compoundAt;
});

constexpr TypeDescriptorMethods functorlessClass = derived(compoundPatternBase, [](auto& m) {
  m.compare = comparison::structures;
  m.functorCount = one;
  m.functorOfTerm = singleOfTerm;
  m.functorAt = singleAt;
  m.getSizeOfAlignedStructureInlinedArgument = singleTermSize;
  m.isSomeType = namedSomeType;
  m.inline2textStream = text::inlineTermText;
  m.inline2binaryStream = binary::inlineStructureBinary;
  m.textStream2inline = text::inlineStructureFromText;
  m.binaryStream2inline = binary::inlineStructureFromBinary;
});

constexpr TypeDescriptorMethods inlineClass = derived(functorlessClass, [](auto& m) {
  m.compare = comparison::inlineValues;
  m.alignedStructureArgumentSize = inlineFieldSize;
  m.asInline = itself;
  m.isPointerValue = defaults::no;
  m.sizeOfDomain = inlineFieldSize;
  m.defaultPresenter = inlinePresenter;
  m.toTextStream = text::inlineText;
  m.format_toTextStream = text::inlineFormat;
  m.toBinaryStream = binary::inlineBinary;
  m.fromTextStream = text::inlineFromText;
  m.fromBinaryStream = binary::inlineFromBinary;
  m.inline2binaryStream = binary::noInlineBinary;
  m.textStream2inline = text::noInlineFromText;
  m.binaryStream2inline = binary::noInlineFromBinary;
  m.textStream2alignedStructureArgument = text::inlineFieldFromText;
  m.binaryStream2alignedStructureArgument = binary::inlineFieldFromBinary;
});

constexpr TypeDescriptorMethods packedCompoundClass = derived(withFunctorsBase, [](auto& m) {
  m.compare = comparison::packedTerms;
  m.functorCount = packedCount;
  m.typeParameterCount = shared::parameterCountField;
  m.functorOfTerm = packedOfTerm;
  m.functorAt = packedAt;
  m.isPointerValueArg = packedIsBlock;
  m.registerDomain = shared::registerTermDomain;
  m.typeNameToTextStream = packedTypeName;
  m.defaultPresenter = packedPresenter;
  m.toTextStream = text::termText;
  m.format_toTextStream = text::termFormat;
  m.toBinaryStream = binary::termBinary;
  m.fromTextStream = text::termFromText;
  m.fromBinaryStream = binary::termFromBinary;
});

constexpr TypeDescriptorMethods enumericClass = derived(withFunctorsBase, [](auto& m) {
  m.compare = comparison::unsignedWords;
  m.functorCount = listedCount;
  m.functorOfTerm = enumerationOfTerm;
  m.functorAt = listedAt;
  m.isPointerValue = defaults::no;
  m.sizeOfDomain = defaults::wordSized;
  m.toTextStream = text::enumerationText;
  m.format_toTextStream = text::termFormat;
  m.toBinaryStream = binary::enumerationBinary;
  m.fromTextStream = text::enumerationFromText;
  m.fromBinaryStream = binary::enumerationFromBinary;
});

constexpr TypeDescriptorMethods factDatabaseClass = derived(withFunctorsBase, [](auto& m) {
  m.compare = comparison::numberedTerms;
  m.functorCount = listedCount;
  m.functorOfTerm = factOfTerm;
  m.functorAt = listedAt;
  m.registerDomain = registerFacts;
  m.toTextStream = text::termText;
  m.toBinaryStream = binary::termBinary;
  m.fromTextStream = text::termFromText;
  m.fromBinaryStream = binary::termFromBinary;
});

constexpr TypeDescriptorMethods functorlessUnionClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::unionValues;
  m.functorCount = unionCount;
  m.functorOfTerm = unionOfTerm;
  m.functorAt = alternativeFunctor;
  m.ownFunctorCount = defaults::zeroCount;
  m.getSizeOfAlignedStructureInlinedArgument = alternativeZeroTermSize;
  m.isAlternative = isOneOfTheAlternatives;
  m.sizeOfDomain = alternativeZeroSize;
  m.hasFunctors = defaults::yes;
  m.toTextStream = text::wordText;
  m.inline2textStream = text::inlineUnionText;
  m.format_toTextStream = text::termFormat;
  m.generalConversion = universal::unionConversion;
  m.toBinaryStream = binary::unionBinary;
  m.fromTextStream = text::unionFromText;
  m.fromBinaryStream = binary::unionFromBinary;
});

}  // namespace

constinit const TypeDescriptorMethods compoundTypeDescriptorMethods = compoundClass;
constinit const TypeDescriptorMethods functorlessTypeDescriptorMethods = functorlessClass;
constinit const TypeDescriptorMethods inlineTypeDescriptorMethods = inlineClass;
constinit const TypeDescriptorMethods packedCompoundTypeDescriptorMethods = packedCompoundClass;
constinit const TypeDescriptorMethods enumericTypeDescriptorMethods = enumericClass;
constinit const TypeDescriptorMethods factDatabaseTypeDescriptorMethods = factDatabaseClass;
constinit const TypeDescriptorMethods functorlessUnionTypeDescriptorMethods = functorlessUnionClass;

}  // namespace ZRK::RunTime::descriptors
