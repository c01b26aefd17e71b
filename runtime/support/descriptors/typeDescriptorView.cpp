#include "runtime/support/descriptors/typeDescriptorView.h"

#include <algorithm>
#include <source_location>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeNames.h"

namespace ZRK::RunTime::descriptors {
namespace {

constexpr uint16_t indexKeptInBlock = 0x8000;
constexpr uint32_t largestNumericSize = 8;

// The internal error of an operation that the kind does not define.
[[noreturn]] void notOverloaded(const char* operation, uint32_t kind,
                                std::source_location where = std::source_location::current()) {
  std::string_view file = where.file_name();
  file = file.substr(file.find_last_of('/') + 1);
  ZRK::Kernel::InternalError(zrk::format(u"%S(%d): Not overloaded virtual function '%S' for type '%s'", file,
                                         static_cast<int>(where.line()), operation, typeKindName(kind)));
}

uint32_t halfAt(const void* table, uint32_t index) { return readHalf(table, index * 2); }

}  // namespace

uint32_t FunctorView::arity() const {
  return table_ == FunctorTable::enumeration ? 0 : readHalf(record_, functorFields::arity);
}

uint32_t FunctorView::termSize() const {
  uint32_t n = arity();
  switch (table_) {
    case FunctorTable::compound:
    case FunctorTable::factDatabase:
      return static_cast<uint32_t>(wordSize * (n + 1));
    case FunctorTable::structure:
    case FunctorTable::inlineElement:
      return static_cast<uint32_t>(wordSize * n);
    case FunctorTable::alignedStructure:
      return halfAt(readPointer<void>(record_, functorFields::alignedOffsetTable), n);
    case FunctorTable::packed: {
      if (n == 0) return static_cast<uint32_t>(wordSize);
      bool indexKept = readHalf(record_, functorFields::packedTagWord) & indexKeptInBlock;
      return static_cast<uint32_t>(wordSize * (n + (indexKept ? 1 : 0)));
    }
    case FunctorTable::enumeration:
    case FunctorTable::none:
    case FunctorTable::unionAlternatives:
      break;
  }
  return static_cast<uint32_t>(wordSize);
}

Word FunctorView::argumentWord(uint32_t i) const {
  size_t first = functorFields::structureArguments;
  switch (table_) {
    case FunctorTable::compound: first = functorFields::compoundArguments; break;
    case FunctorTable::factDatabase: first = functorFields::factArguments; break;
    case FunctorTable::alignedStructure: first = functorFields::alignedArguments; break;
    case FunctorTable::packed: first = functorFields::packedArguments; break;
    default: break;
  }
  return readWord(record_, first + i * wordSize);
}

KindAnswers TypeDescriptorView::answers() const {
  auto answers = answersOf(kindNumber());
  if (!answers) unsupportedTypeDescriptor(kindNumber());
  return *answers;
}

uint32_t TypeDescriptorView::functorCount() const {
  switch (functorTable()) {
    case FunctorTable::none: return 0;
    case FunctorTable::packed:
      return uint32_t{readHalf(record_, typeFields::packedConstantCount)} +
             readHalf(record_, typeFields::packedFunctorCount);
    case FunctorTable::compound: return static_cast<uint32_t>(readWord(record_, typeFields::compoundCount));
    case FunctorTable::structure:
    case FunctorTable::alignedStructure:
    case FunctorTable::inlineElement: return 1;
    case FunctorTable::enumeration:
    case FunctorTable::factDatabase: return static_cast<uint32_t>(readWord(record_, typeFields::listedCount));
    case FunctorTable::unionAlternatives: return readHalf(record_, typeFields::unionCount);
  }
  return 0;
}

std::optional<FunctorView> TypeDescriptorView::functorAt(uint32_t index) const {
  FunctorTable table = functorTable();
  if (index >= functorCount()) return std::nullopt;
  auto entry = [&](size_t tableOffset) { return readPointer<void>(record_, tableOffset + index * wordSize); };
  switch (table) {
    case FunctorTable::packed: return FunctorView(entry(typeFields::packedTable), table);
    case FunctorTable::compound: return FunctorView(entry(typeFields::compoundTable), table);
    case FunctorTable::structure:
    case FunctorTable::alignedStructure:
    case FunctorTable::inlineElement: return FunctorView(readPointer<void>(record_, typeFields::singleFunctor), table);
    case FunctorTable::enumeration:
    case FunctorTable::factDatabase: return FunctorView(entry(typeFields::listedTable), table);
    case FunctorTable::unionAlternatives: {
      // Alternatives are structures; anything else (a union among them
      // would recurse without end) is not a descriptor this library knows.
      TypeDescriptorView alternative(entry(typeFields::unionTable));
      FunctorTable its = alternative.functorTable();
      if (its != FunctorTable::structure && its != FunctorTable::alignedStructure)
        unsupportedTypeDescriptor(alternative.kindNumber());
      return alternative.functorAt(0);
    }
    case FunctorTable::none: break;
  }
  return std::nullopt;
}

FactFunctorView TypeDescriptorView::factFunctor(uint32_t factNumber) const {
  std::optional<FunctorView> functor;
  if (functorTable() == FunctorTable::factDatabase && factNumber > 0) functor = functorAt(factNumber - 1);
  if (!functor)
    ZRK::Kernel::InternalError(zrk::format(u"Fact number %u is not in the database '%s'", factNumber,
                                           qualifiedTypeName(*this)));
  return FactFunctorView(functor->address());
}

bool TypeDescriptorView::isPointerValue() const {
  switch (answers().pointerValue) {
    case PointerValue::yes: return true;
    case PointerValue::no: return false;
    case PointerValue::aboveFourBytes: return readWord(record_, typeFields::numericSize) > 4;
  }
  return true;
}

bool TypeDescriptorView::isDirectFactValue(uint16_t representation) const {
  using enum FactRepresentation;
  switch (answers().directFactValue) {
    case DirectFactValue::asPointerValue: return isPointerValue();
    case DirectFactValue::erroneousOrDeterm:
      return representation == static_cast<uint16_t>(representFactAs_erroneous) ||
             representation == static_cast<uint16_t>(representFactAs_determ);
    case DirectFactValue::never: return false;
    case DirectFactValue::always: return true;
  }
  return false;
}

uint32_t TypeDescriptorView::largestFunctorTerm() const {
  uint32_t largest = 0;
  for (uint32_t i = 0, n = functorCount(); i < n; ++i) largest = std::max(largest, functorAt(i)->termSize());
  return largest;
}

uint32_t TypeDescriptorView::alternativeZeroTerm() const {
  auto functor = functorAt(0);
  if (!functor) notOverloaded("ZRK::RunTime::functorlessUnionTypeDescriptor::alternative", kindNumber());
  return functor->termSize();
}

uint32_t TypeDescriptorView::sizeBy(Size rule, const TypeLibraryView& library) const {
  switch (rule) {
    case Size::word: return static_cast<uint32_t>(wordSize);
    case Size::twoWords: return static_cast<uint32_t>(2 * wordSize);
    case Size::character: return 2;
    case Size::numericSize: {
      auto size = static_cast<uint32_t>(readWord(record_, typeFields::numericSize));
      if (size == 0 || size > largestNumericSize) unsupportedTypeDescriptor(kindNumber());
      return size;
    }
    case Size::largestFunctorTerm: return largestFunctorTerm();
    case Size::alternativeZeroTerm: return alternativeZeroTerm();
    case Size::inlineField: {
      auto element = argumentDescriptor(functorAt(0)->argumentWord(0), library);
      return element.sizeOfAlignedStructureInlinedArgument(
          static_cast<uint32_t>(readWord(record_, typeFields::inlineElementCount)));
    }
  }
  return static_cast<uint32_t>(wordSize);
}

uint32_t TypeDescriptorView::sizeOfDomain(const TypeLibraryView& library) const {
  return sizeBy(answers().domainSize, library);
}

uint32_t TypeDescriptorView::alignedStructureArgumentSize(const TypeLibraryView& library) const {
  return sizeBy(answers().fieldSize, library);
}

uint32_t TypeDescriptorView::sizeOfAlignedStructureInlinedArgument(uint32_t count) const {
  switch (answers().inlinedSize) {
    case InlinedSize::twoPerElement: return 2 * count;
    case InlinedSize::onePerElement: return count;
    case InlinedSize::singleFunctorTerm: return functorAt(0)->termSize();
    case InlinedSize::alternativeZeroFunctor: return alternativeZeroTerm();
    case InlinedSize::notOverloaded: break;
  }
  notOverloaded("ZRK::RunTime::typeDescriptor::getSizeOfAlignedStructureInlinedArgument", kindNumber());
}

TypeDescriptorView argumentDescriptor(Word argumentWord, const TypeLibraryView& domain) {
  switch (argumentWord & 3) {
    case 0: return TypeLibraryView(reinterpret_cast<const typeLibrary*>(argumentWord)).descriptor();
    case 1:
    case 2: return TypeDescriptorView(readPointer<void>(reinterpret_cast<const void*>(argumentWord & ~Word{3}), 0));
    default: break;
  }
  if (argumentWord == 3) return domain.descriptor();
  return domain.argument(static_cast<uint32_t>((argumentWord >> 2) - 1)).descriptor();
}

const char16_t* scopeName(const void* scope) {
  return scope ? readPointer<char16_t>(scope, scopeFields::name) : nullptr;
}

}  // namespace ZRK::RunTime::descriptors
