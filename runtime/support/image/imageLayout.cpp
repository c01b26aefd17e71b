#include "runtime/support/image/imageLayout.h"

#include <algorithm>

#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime::image {

using descriptors::TypeKind;

ArgumentForm argumentForm(const typeDescriptor* descriptor) {
  switch (static_cast<TypeKind>(descriptor->kindField())) {
    case TypeKind::characterType:
    case TypeKind::pointerType:
    case TypeKind::signedIntegralType:
    case TypeKind::unsignedIntegralType:
    case TypeKind::floatType:
    case TypeKind::handleType:
    case TypeKind::othersArrowType:
    case TypeKind::interfaceType:
      return ArgumentForm::inPlace;
    case TypeKind::packedCompoundType:
      return ArgumentForm::packedWord;
    case TypeKind::anyType:
    case TypeKind::classFactsDatabaseType:
    case TypeKind::objectFactsDatabaseType:
    case TypeKind::inlineType:
      return ArgumentForm::none;
    default:
      return ArgumentForm::ownBlock;
  }
}

uint32_t placeSize(const typeDescriptor* descriptor) {
  switch (static_cast<TypeKind>(descriptor->kindField())) {
    case TypeKind::characterType:
      return 2;
    case TypeKind::signedIntegralType:
    case TypeKind::unsignedIntegralType:
    case TypeKind::floatType:
      return descriptor->numericSize();
    case TypeKind::pointerType:
    case TypeKind::handleType:
    case TypeKind::othersArrowType:
    case TypeKind::interfaceType:
      return static_cast<uint32_t>(descriptors::wordSize);
    default:
      return 4;
  }
}

bool hasFunctorWord(const typeDescriptor* domain) {
  switch (static_cast<TypeKind>(domain->kindField())) {
    case TypeKind::compoundType:
    case TypeKind::packedCompoundType:
    case TypeKind::classFactsDatabaseType:
    case TypeKind::objectFactsDatabaseType:
      return true;
    default:
      return false;
  }
}

uint32_t functorBlockLength(const functorDescriptor* functor, const typeLibrary* domain) {
  uint32_t length = hasFunctorWord(domain->descriptor()) ? 4 : 0;
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i)
    length += std::max<uint32_t>(4, placeSize(functor->getArgumentTypeLibrary(domain, i)->descriptor()));
  return alignedTo4(length);
}

}  // namespace ZRK::RunTime::image
