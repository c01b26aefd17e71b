// The numeric classes: signed and unsigned integers of 1, 2, 4 and 8 bytes
// and reals of 4 and 8, chosen by the compiler by kind and size. Values of
// more than 4 bytes are held through an address.
#include <type_traits>

#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/typeDescriptorBase.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/numericConversion.h"

namespace ZRK::RunTime::descriptors {
namespace {

// The size field, checked: a size no class has would make the services
// read or copy past a value.
uint32_t checkedSize(const typeDescriptor* self) {
  uint32_t size = self->numericSize();
  if (size != 1 && size != 2 && size != 4 && size != 8) unsupportedTypeDescriptor(self->kindField());
  return size;
}
uint32_t ZRK_STDCALL sizeField(const typeDescriptor* self, const typeLibrary*) { return checkedSize(self); }
bool ZRK_STDCALL aboveFourBytes(const typeDescriptor* self) { return checkedSize(self) > 4; }
const numericTypeDescriptor_internal* ZRK_STDCALL itself(const typeDescriptor* self) {
  return static_cast<const numericTypeDescriptor_internal*>(self);
}

bool ZRK_STDCALL convertFrom64(const numericTypeDescriptor_internal* self, const numericTypeDescriptor_internal* target,
                               uint64_t value, void* out, bool raise) {
  return universalNumericConvert8_ex(numericDomainOf(self), numericDomainOf(target), value, out, raise);
}
bool ZRK_STDCALL convertFrom32(const numericTypeDescriptor_internal* self, const numericTypeDescriptor_internal* target,
                               uint32_t value, void* out, bool raise) {
  return universalNumericConvert4_ex(numericDomainOf(self), numericDomainOf(target), value, out, raise);
}
bool ZRK_STDCALL yes(const numericTypeDescriptor_internal*) { return true; }
bool ZRK_STDCALL no(const numericTypeDescriptor_internal*) { return false; }

constexpr NumericTypeDescriptorMethods numericBase = [] {
  NumericTypeDescriptorMethods m{};
  static_cast<TypeDescriptorMethods&>(m) = derived(typeDescriptorBase, [](auto& t) {
    t.alignedStructureArgumentSize = sizeField;
    t.isPointerValue = aboveFourBytes;
    t.asNumeric = itself;
    t.sizeOfDomain = sizeField;
    t.fromAny = universal::numericFromAny;
    t.toBinaryStream = binary::numberBinary;
    t.fromBinaryStream = binary::numberFromBinary;
  });
  m.numericConvert_from64 = convertFrom64;
  m.numericConvert_from32 = convertFrom32;
  m.isSigned = no;
  m.isUnsigned = no;
  return m;
}();

// A numeric class comparing its values as T; signed integer classes answer
// isSigned, unsigned ones isUnsigned.
template <typename T>
constexpr NumericTypeDescriptorMethods numericClass() {
  NumericTypeDescriptorMethods m = numericBase;
  m.compare = comparison::numbers<T>;
  if constexpr (std::is_integral_v<T>) {
    m.toTextStream = text::integerText;
    m.format_toTextStream = text::integerFormat;
    m.generalConversion = universal::integerConversion;
    m.fromTextStream = text::integerFromText;
  } else {
    m.toTextStream = text::realText;
    m.format_toTextStream = text::realFormat;
    m.generalConversion = universal::realConversion;
    m.fromTextStream = text::realFromText;
  }
  if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) m.isSigned = yes;
  if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) m.isUnsigned = yes;
  return m;
}

}  // namespace

constinit const NumericTypeDescriptorMethods integer8TypeDescriptorMethods = numericClass<int8_t>();
constinit const NumericTypeDescriptorMethods integer16TypeDescriptorMethods = numericClass<int16_t>();
constinit const NumericTypeDescriptorMethods integer32TypeDescriptorMethods = numericClass<int32_t>();
constinit const NumericTypeDescriptorMethods integer64TypeDescriptorMethods = numericClass<int64_t>();
constinit const NumericTypeDescriptorMethods unsigned8TypeDescriptorMethods = numericClass<uint8_t>();
constinit const NumericTypeDescriptorMethods unsigned16TypeDescriptorMethods = numericClass<uint16_t>();
constinit const NumericTypeDescriptorMethods unsigned32TypeDescriptorMethods = numericClass<uint32_t>();
constinit const NumericTypeDescriptorMethods unsigned64TypeDescriptorMethods = numericClass<uint64_t>();
constinit const NumericTypeDescriptorMethods real32TypeDescriptorMethods = numericClass<float>();
constinit const NumericTypeDescriptorMethods real64TypeDescriptorMethods = numericClass<double>();

}  // namespace ZRK::RunTime::descriptors
