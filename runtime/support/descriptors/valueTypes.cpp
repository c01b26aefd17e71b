// The classes of the kinds without functors: texts, characters, binaries,
// the reference kinds (pointer, handle, interface, predicates), `any` and
// fact database references.
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/comparison/anyComparison.h"
#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/presenters.h"
#include "runtime/support/descriptors/scopeDescriptor.h"
#include "runtime/support/descriptors/typeDescriptorBase.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::descriptors {
namespace {

using FactRepresentation::representFactAs_determ;
using FactRepresentation::representFactAs_erroneous;

// Texts: (length + 1) x 2 bytes, 8-bit texts length + 1; inline fields of
// n characters take 2n and n bytes.
uint32_t ZRK_STDCALL utf16TermSize(const typeDescriptor*, const typeLibrary*, Term term) {
  return static_cast<uint32_t>((std::u16string_view(reinterpret_cast<const char16_t*>(term)).size() + 1) * 2);
}
uint32_t ZRK_STDCALL text8TermSize(const typeDescriptor*, const typeLibrary*, Term term) {
  return static_cast<uint32_t>(std::string_view(reinterpret_cast<const char*>(term)).size() + 1);
}
uint32_t ZRK_STDCALL twoPerElement(const typeDescriptor*, uint32_t count) { return 2 * count; }
uint32_t ZRK_STDCALL onePerElement(const typeDescriptor*, uint32_t count) { return count; }

// Characters: 2 bytes, not an address.
uint32_t ZRK_STDCALL twoBytes(const typeDescriptor*, const typeLibrary*) { return 2; }

// Binaries: their size word, the byte count + 4.
uint32_t ZRK_STDCALL binaryTermSize(const typeDescriptor*, const typeLibrary*, Term term) {
  return ZRK::Kernel::binarySizeWord(reinterpret_cast<const unsigned char*>(term));
}

// Pointers and interfaces are stored directly by erroneous and determ facts
// only; handles and predicates of other conventions never, predicates of
// the language's convention always.
bool ZRK_STDCALL erroneousOrDeterm(const typeDescriptor*, uint32_t representation) {
  return representation == static_cast<uint32_t>(representFactAs_erroneous) ||
         representation == static_cast<uint32_t>(representFactAs_determ);
}
bool ZRK_STDCALL never(const typeDescriptor*, uint32_t) { return false; }
bool ZRK_STDCALL always(const typeDescriptor*, uint32_t) { return true; }

// Interfaces: the type parameters are the interface scope's.
uint32_t ZRK_STDCALL interfaceParameterCount(const typeDescriptor* self) {
  return self->interfaceScope()->typeParameterCount();
}

// Predicates: the type-parameter count of the details word; their type
// libraries carry no arguments; their names are the qualified name alone.
uint32_t ZRK_STDCALL predicateParameterCount(const typeDescriptor* self) {
  return predicateDetails::parameterCount(self->predicateDetails());
}
void ZRK_STDCALL qualifiedNameOnly(const typeDescriptor* self, ROutputStreamImpl* stream, const typeLibrary*) {
  putText(stream, qualifiedTypeName(self));
}

Presenter ZRK_STDCALL anyPresenter(const typeDescriptor*) { return presenters::any; }

constexpr TypeDescriptorMethods stringClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::strings;
  m.getSizeOfAlignedStructureInlinedArgument = twoPerElement;
  m.sizeOfTerm = utf16TermSize;
  m.compareInline = comparison::inlineStrings;
  m.toTextStream = text::stringText;
  m.toTextStreamUnquoted = text::plainString;
  m.inline2textStream = text::inlineStringText;
  m.format_toTextStream = text::stringFormat;
  m.generalConversion = universal::stringConversion;
  m.toBinaryStream = binary::stringBinary;
  m.fromTextStream = text::stringFromText;
  m.fromBinaryStream = binary::stringFromBinary;
  m.inline2binaryStream = binary::inlineStringBinary;
  m.textStream2inline = text::inlineStringFromText;
  m.binaryStream2inline = binary::inlineStringFromBinary;
});

constexpr TypeDescriptorMethods symbolClass = derived(stringClass, [](auto& m) {
  m.generalConversion = universal::symbolConversion;
  m.fromTextStream = text::symbolFromText;
  m.fromBinaryStream = binary::symbolFromBinary;
});

constexpr TypeDescriptorMethods string8Class = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::strings8;
  m.getSizeOfAlignedStructureInlinedArgument = onePerElement;
  m.sizeOfTerm = text8TermSize;
  m.compareInline = comparison::inlineStrings8;
  m.toTextStream = text::string8Text;
  m.toTextStreamUnquoted = text::plainString8;
  m.inline2textStream = text::inlineString8Text;
  m.format_toTextStream = text::string8Format;
  m.generalConversion = universal::string8Conversion;
  m.toBinaryStream = binary::string8Binary;
  m.fromTextStream = text::string8FromText;
  m.fromBinaryStream = binary::string8FromBinary;
  m.inline2binaryStream = binary::inlineString8Binary;
  m.textStream2inline = text::inlineString8FromText;
  m.binaryStream2inline = binary::inlineString8FromBinary;
});

constexpr TypeDescriptorMethods charClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::characters;
  m.alignedStructureArgumentSize = twoBytes;
  m.isPointerValue = defaults::no;
  m.sizeOfDomain = twoBytes;
  m.toTextStream = text::characterText;
  m.toTextStreamUnquoted = text::plainCharacter;
  m.format_toTextStream = text::characterFormat;
  m.generalConversion = universal::sameKindConversion;
  m.toBinaryStream = binary::characterBinary;
  m.fromTextStream = text::characterFromText;
  m.fromBinaryStream = binary::characterFromBinary;
});

constexpr TypeDescriptorMethods binaryClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::binaries;
  m.sizeOfTerm = binaryTermSize;
  m.toTextStream = text::binaryText;
  m.format_toTextStream = text::binaryFormat;
  m.generalConversion = universal::binaryConversion;
  m.toBinaryStream = binary::binaryBinary;
  m.fromTextStream = text::binaryFromText;
  m.fromBinaryStream = binary::binaryFromBinary;
});

constexpr TypeDescriptorMethods pointerClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::unsignedWords;
  m.getSizeOfAlignedStructureInlinedArgument = onePerElement;
  m.isDirectFactValue = erroneousOrDeterm;
  m.compareInline = comparison::inlineBytes;
  m.toTextStream = text::wordText;
  m.inline2textStream = text::inlineBytesText;
  m.format_toTextStream = text::wordFormat;
  m.generalConversion = universal::sameKindConversion;
  m.toBinaryStream = binary::wordBinary;
  m.fromTextStream = text::wordFromText;
  m.fromBinaryStream = binary::wordFromBinary;
  m.inline2binaryStream = binary::inlineBytesBinary;
  m.textStream2inline = text::inlineBytesFromText;
  m.binaryStream2inline = binary::inlineBytesFromBinary;
});

constexpr TypeDescriptorMethods handleClass =
    derived(pointerClass, [](auto& m) {
      m.isPointerValue = defaults::no;
      m.isDirectFactValue = never;
    });

constexpr TypeDescriptorMethods interfaceClass =
    derived(pointerClass, [](auto& m) {
      m.compare = comparison::objects;
      m.typeParameterCount = interfaceParameterCount;
      m.format_toTextStream = text::objectFormat;
  m.generalConversion = universal::objectConversion;
  m.fromTextStream = text::objectFromText;
});

constexpr TypeDescriptorMethods otherArrowClass =
    derived(pointerClass, [](auto& m) {
      m.typeParameterCount = predicateParameterCount;
      m.typeLibraryArgumentCount = defaults::zeroCount;
      m.typeNameToTextStream = qualifiedNameOnly;
      m.isDirectFactValue = never;
      m.format_toTextStream = text::predicateFormat;
  m.generalConversion = universal::predicateConversion;
});

constexpr TypeDescriptorMethods zarnikArrowClass =
    derived(otherArrowClass, [](auto& m) {
      m.compare = comparison::wordPairs;
      m.isDirectFactValue = always;
      m.sizeOfDomain = shared::twoWords;
      m.toTextStream = text::ownPredicateText;
  m.toBinaryStream = binary::wordPairBinary;
  m.fromTextStream = text::ownPredicateFromText;
  m.fromBinaryStream = binary::wordPairFromBinary;
});

constexpr TypeDescriptorMethods anyClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::anyValues;
  m.isAny = defaults::yes;
  m.sizeOfDomain = shared::twoWords;
  m.defaultPresenter = anyPresenter;
  m.toTextStream = text::anyText;
  m.format_toTextStream = text::anyFormat;
  m.toAny = universal::unboxed;
  m.generalConversion = universal::sameKindConversion;
  m.toBinaryStream = binary::anyBinary;
  m.fromTextStream = text::anyFromText;
  m.fromBinaryStream = binary::anyFromBinary;
});

constexpr TypeDescriptorMethods factDbClass = derived(typeDescriptorBase, [](auto& m) {
  m.compare = comparison::wordPairs;
  m.sizeOfDomain = shared::twoWords;
  m.toTextStream = text::factDbText;
  m.format_toTextStream = text::factDbFormat;
  m.toBinaryStream = binary::wordPairBinary;
  m.fromTextStream = text::factDbFromText;
  m.fromBinaryStream = binary::wordPairFromBinary;
});

}  // namespace

constinit const TypeDescriptorMethods stringTypeDescriptorMethods = stringClass;
constinit const TypeDescriptorMethods symbolTypeDescriptorMethods = symbolClass;
constinit const TypeDescriptorMethods string8TypeDescriptorMethods = string8Class;
constinit const TypeDescriptorMethods charTypeDescriptorMethods = charClass;
constinit const TypeDescriptorMethods binaryTypeDescriptorMethods = binaryClass;
constinit const TypeDescriptorMethods pointerTypeDescriptorMethods = pointerClass;
constinit const TypeDescriptorMethods handleTypeDescriptorMethods = handleClass;
constinit const TypeDescriptorMethods interfaceTypeDescriptorMethods = interfaceClass;
constinit const TypeDescriptorMethods otherArrowTypeDescriptorMethods = otherArrowClass;
constinit const TypeDescriptorMethods zarnikArrowTypeDescriptorMethods = zarnikArrowClass;
constinit const TypeDescriptorMethods anyTypeDescriptorMethods = anyClass;
constinit const TypeDescriptorMethods factDbTypeDescriptorMethods = factDbClass;

}  // namespace ZRK::RunTime::descriptors
