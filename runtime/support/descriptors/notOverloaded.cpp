#include "runtime/support/descriptors/notOverloaded.h"

#include <string>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeDescriptor.h"
#include "runtime/support/descriptors/typeNames.h"

namespace ZRK::RunTime::descriptors {
namespace {

std::string_view fileNameOf(const std::source_location& where) {
  std::string_view file = where.file_name();
  return file.substr(file.find_last_of('/') + 1);
}

// Every slot's qualified name, in slot order.
constexpr const char* typeSlotNames[] = {
    "typeKind", "typeName", "ownerScope", "writeTermToStream", "callObjectWithType", "compare", "getPresenter",
    "functorCount", "typeParameterCount", "functorOfTerm", "functorAt", "toTextStream", "toBinaryStream",
    "fromTextStream", "fromBinaryStream", "toTextStreamUnquoted", "ownFunctorCount", "typeLibraryArgumentCount",
    "registerDomain", "alignedStructureArgumentSize", "getSizeOfAlignedStructureInlinedArgument",
    "inline2textStream", "textStream2inline", "asInline", "format_toTextStream", "isPointerValue",
    "isPointerValueArg", "textStream2alignedStructureArgument", "inline2binaryStream",
    "binaryStream2alignedStructureArgument", "binaryStream2inline", "toAny", "typeNameToTextStream",
    "isDirectFactValue", "fromAny", "generalConversion", "isAlternative", "asNumeric", "isAny", "sizeOfDomain",
    "sizeOfTerm", "compareInline", "isSomeType", "imageSize", "imageNeedsOwnBlock", "imageEmit",
    "imageReaderUsesImage", "imageRead", "defaultPresenter", "hasFunctors", "numericConvert_from64",
    "numericConvert_from32", "isSigned", "isUnsigned",
};
constexpr const char* functorSlotNames[] = {
    "functorName", "arity", "functorNumber", "functorIndex", "termSize", "getArgumentTypeLibrary",
    "argumentOffset", "getNthArgument", "functorToTextStream", "argumentsFromTextStream", "textStream2inline",
    "binaryStream2inline", "toBinaryStream", "fromBinaryStream", "allocateTerm", "compare", "imageSize",
    "imageNeedsOwnBlock", "imageEmit", "imageRead", "keepsFunctorNumber",
};

std::string qualified(const char* className, const char* slot) {
  return std::string("ZRK::RunTime::") + className + "::" + slot;
}

const char* typeSlotName(uint32_t slot) { return slot < std::size(typeSlotNames) ? typeSlotNames[slot] : "?"; }
const char* functorSlotName(uint32_t slot) { return slot < std::size(functorSlotNames) ? functorSlotNames[slot] : "?"; }

}  // namespace

void notOverloaded(const char* operation, uint32_t kind, std::source_location where) {
  ZRK::Kernel::InternalError(zrk::format(u"%S(%d): Not overloaded virtual function '%S' for type '%s'",
                                         fileNameOf(where), static_cast<int>(where.line()), operation,
                                         typeKindName(kind)));
}

void notOverloadedFunctor(const char* operation, std::source_location where) {
  ZRK::Kernel::InternalError(zrk::format(u"%S(%d): Not overloaded virtual function '%S'", fileNameOf(where),
                                         static_cast<int>(where.line()), operation));
}

void unbuiltTypeSlot(const void* descriptor, uint32_t slot) {
  notOverloaded(qualified("typeDescriptor", typeSlotName(slot)).c_str(),
                static_cast<const typeDescriptor*>(descriptor)->kindField());
}

void unbuiltFunctorSlot(uint32_t slot) {
  notOverloadedFunctor(qualified("functorDescriptor", functorSlotName(slot)).c_str());
}

}  // namespace ZRK::RunTime::descriptors
