#include "runtime/support/ownConventionCall.h"

namespace ZRK::RunTime {

void callOwnConvention(const void* routine, const uintptr_t* words, size_t count) {
  reinterpret_cast<HostOwnConventionRoutine>(const_cast<void*>(routine))(words, count);
}

}  // namespace ZRK::RunTime
