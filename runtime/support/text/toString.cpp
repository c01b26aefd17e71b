#include "runtime/support/text/toString.h"

#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/streams/stringTarget.h"

namespace ZRK::RunTime {

const char16_t* termToString(const typeLibrary* type, descriptors::Term value) {
  return ZRK::Kernel::inProfileContext(RFastStringTarget::memoryContext, 0, [&] {
    RFastStringTarget target;
    const typeDescriptor* d = type->descriptor();
    d->methods()->toTextStream(d, target.stream(), value, type);
    return target.text();
  });
}

const char16_t* toString(const typeLibrary* type, void* value) {
  return termToString(type, reinterpret_cast<descriptors::Term>(value));
}

}  // namespace ZRK::RunTime
