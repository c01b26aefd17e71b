#include "runtime/support/descriptors/numericDescriptor.h"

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

}  // namespace ZRK::RunTime::descriptors
