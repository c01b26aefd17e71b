#include "runtime/support/descriptors/numericDescriptor.h"

#include <bit>
#include <cstring>

#include "foundation/format.h"
#include "runtime/kernel/collectedHeap.h"

#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/processorException.h"

namespace ZRK::RunTime::descriptors {

namespace {

// The kind, size and bounds of the descriptor's domain, without its names
// (which take a walk over the scopes): what a range test needs.
NumericDomain numericBoundsOf(const typeDescriptor* descriptor) {
  unsigned size = descriptor->numericSize();
  NumericDomain domain{};
  switch (static_cast<TypeKind>(descriptor->kindField())) {
    case TypeKind::signedIntegralType:
      if (size == 8)
        domain = NumericDomain::signedInteger(size, readField<int64_t>(descriptor, typeFields::numericMinimum),
                                              readField<int64_t>(descriptor, typeFields::numericMaximum64), {});
      else
        domain = NumericDomain::signedInteger(size, readField<int32_t>(descriptor, typeFields::numericMinimum),
                                              readField<int32_t>(descriptor, typeFields::numericMaximum32), {});
      break;
    case TypeKind::unsignedIntegralType:
      if (size == 8)
        domain = NumericDomain::unsignedInteger(size, readField<uint64_t>(descriptor, typeFields::numericMinimum),
                                                readField<uint64_t>(descriptor, typeFields::numericMaximum64), {});
      else
        domain = NumericDomain::unsignedInteger(size, read32(descriptor, typeFields::numericMinimum),
                                                read32(descriptor, typeFields::numericMaximum32), {});
      break;
    case TypeKind::floatType:
      domain = NumericDomain::real(size, readField<double>(descriptor, typeFields::numericMinimum),
                                   readField<double>(descriptor, typeFields::numericMaximum64), {});
      break;
    default:
      internalError("numericConvert");
  }
  return domain;
}

// Raises 302 for the value's text with the domain named.
[[noreturn]] void outOfDomain(const std::string& text, NumericDomain domain, const typeDescriptor* descriptor) {
  auto [scope, name] = qualifiedNameParts(descriptor);
  domain.scope = scope;
  domain.name = name;
  raiseRangeError(text, domain);
}

}  // namespace

NumericDomain numericDomainOf(const typeDescriptor* descriptor) {
  NumericDomain domain = numericBoundsOf(descriptor);
  auto [scope, name] = qualifiedNameParts(descriptor);
  domain.scope = scope;
  domain.name = name;
  return domain;
}

NumericValue numericValueOf(const typeDescriptor* descriptor, Term value) {
  auto kind = static_cast<NumericKind>(descriptor->kindField());
  unsigned size = descriptor->numericSize();
  NumericValue v{kind, 0, 0, 0, size};
  const void* cell = reinterpret_cast<const void*>(value);
  auto word = static_cast<uint32_t>(value);
  switch (kind) {
    case NumericKind::signedInteger:
      switch (size) {
        case 1: v.signedValue = static_cast<int8_t>(word); break;
        case 2: v.signedValue = static_cast<int16_t>(word); break;
        case 4: v.signedValue = static_cast<int32_t>(word); break;
        case 8: v.signedValue = readField<int64_t>(cell, 0); break;
        default: unsupportedTypeDescriptor(descriptor->kindField());
      }
      v.unsignedValue = static_cast<uint64_t>(v.signedValue);
      break;
    case NumericKind::unsignedInteger:
      switch (size) {
        case 1: v.unsignedValue = static_cast<uint8_t>(word); break;
        case 2: v.unsignedValue = static_cast<uint16_t>(word); break;
        case 4: v.unsignedValue = word; break;
        case 8: v.unsignedValue = readField<uint64_t>(cell, 0); break;
        default: unsupportedTypeDescriptor(descriptor->kindField());
      }
      break;
    case NumericKind::real:
      if (size == 4)
        v.realValue = std::bit_cast<float>(word);
      else if (size == 8)
        v.realValue = readField<double>(cell, 0);
      else
        unsupportedTypeDescriptor(descriptor->kindField());
      break;
    default:
      unsupportedTypeDescriptor(descriptor->kindField());
  }
  return v;
}

namespace {

template <typename T>
Term eightByteCell(T value) {
  void* cell = ZRK::Kernel::AllocAtomicHeap(8);
  std::memcpy(cell, &value, 8);
  return reinterpret_cast<Term>(cell);
}

}  // namespace

bool integerTermOf(const typeDescriptor* descriptor, uint64_t pattern, bool raise, Term* out) {
  NumericDomain domain = numericBoundsOf(descriptor);
  bool isSigned = domain.kind == NumericKind::signedInteger;
  auto value = static_cast<int64_t>(pattern);
  if (isSigned ? value < domain.signedMin || value > domain.signedMax
               : pattern < domain.unsignedMin || pattern > domain.unsignedMax) {
    if (raise)
      outOfDomain(isSigned ? zrk::format(std::string_view("%I64d"), value)
                           : zrk::format(std::string_view("%I64u"), pattern),
                  domain, descriptor);
    return false;
  }
  *out = domain.size == 8 ? eightByteCell(pattern) : static_cast<Term>(static_cast<uint32_t>(pattern));
  return true;
}

bool realTermOf(const typeDescriptor* descriptor, double value, bool raise, Term* out) {
  NumericDomain domain = numericBoundsOf(descriptor);
  if (!(value >= domain.realMin && value <= domain.realMax)) {
    if (raise) outOfDomain(formatReal(value), domain, descriptor);
    return false;
  }
  *out = domain.size == 8 ? eightByteCell(value) : static_cast<Term>(std::bit_cast<uint32_t>(static_cast<float>(value)));
  return true;
}

}  // namespace ZRK::RunTime::descriptors
