#include "runtime/support/descriptors/numericDescriptor.h"

#include <bit>

#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/processorException.h"

namespace ZRK::RunTime::descriptors {

NumericDomain numericDomainOf(const typeDescriptor* descriptor) {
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

}  // namespace ZRK::RunTime::descriptors
