#include "runtime/support/descriptors/numericDescriptor.h"

#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/processorException.h"

namespace ZRK::RunTime::descriptors {

NumericDomain numericDomainOf(const TypeDescriptorView& descriptor) {
  const void* record = descriptor.address();
  auto size = static_cast<unsigned>(readWord(record, typeFields::numericSize));
  NumericDomain domain{};
  switch (static_cast<TypeKind>(descriptor.kindNumber())) {
    case TypeKind::signedIntegralType:
      if (size == 8)
        domain = NumericDomain::signedInteger(size, readField<int64_t>(record, typeFields::numericMinimum),
                                              readField<int64_t>(record, typeFields::numericMaximumWide), {});
      else
        domain = NumericDomain::signedInteger(size, static_cast<int32_t>(readWord(record, typeFields::numericMinimum)),
                                              static_cast<int32_t>(readWord(record, typeFields::numericMaximumWord)), {});
      break;
    case TypeKind::unsignedIntegralType:
      if (size == 8)
        domain = NumericDomain::unsignedInteger(size, readField<uint64_t>(record, typeFields::numericMinimum),
                                                readField<uint64_t>(record, typeFields::numericMaximumWide), {});
      else
        domain = NumericDomain::unsignedInteger(
            size, static_cast<uint32_t>(readWord(record, typeFields::numericMinimum)),
            static_cast<uint32_t>(readWord(record, typeFields::numericMaximumWord)), {});
      break;
    case TypeKind::floatType:
      domain = NumericDomain::real(size, readField<double>(record, typeFields::numericMinimum),
                                   readField<double>(record, typeFields::numericMaximumWide), {});
      break;
    default:
      internalError("numericConvert");
  }
  auto [scope, name] = qualifiedNameParts(descriptor);
  domain.scope = scope;
  domain.name = name;
  return domain;
}

NumericDomain numericDomainOf(const numericTypeDescriptor_internal* descriptor) {
  return numericDomainOf(TypeDescriptorView(descriptor));
}

}  // namespace ZRK::RunTime::descriptors
