// Run-time routines called from C++ that must see their numbered errors as
// C++ exceptions. The host build's raises already throw a
// RunTimeErrorException. The 32-bit build's raises go to the nearest trap
// record, as compiled code expects; there the work runs under a trap record
// of its own and what that caught is thrown as the same exception. A raise
// leaves the work's C++ frames without destructors, so work must hold no
// C++ resource.
#pragma once

#include <optional>
#include <type_traits>

#include "runtime/kernel/runTimeError.h"

#if defined(ZRK_X86)
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::Kernel {

#if defined(ZRK_X86)
// What a trap record caught, as the exception the host build would throw.
inline RunTimeErrorException exceptionOf(trapInfo_interface* trap) {
  const char16_t* description = trap->methods->getDescription(trap);
  std::optional<RaiseCursor> cursor;
  if (const TFullCursor* c = trap->methods->getCursor(trap))
    cursor = RaiseCursor{c->packedCursor, c->fileName ? c->fileName : u""};
  return RunTimeErrorException(static_cast<unsigned>(trap->errorCode), description ? description : u"",
                               trap->errorAddress, cursor, trap->stackPosition);
}
#endif

// What work() returns; the numbered error it raises leaves as a
// RunTimeErrorException in every build.
template <class Work>
auto raisingAsException(Work work) -> decltype(work()) {
#if defined(ZRK_X86)
  using Result = decltype(work());
  if constexpr (std::is_void_v<Result>) {
    trapInfo_interface* trap = zrkKernel_runTrapped([](const void* w) { (*static_cast<Work*>(const_cast<void*>(w)))(); },
                                                    &work);
    if (trap != nullptr) throw exceptionOf(trap);
  } else {
    struct Call {
      Work* work;
      std::optional<Result> result;
    } call{&work, std::nullopt};
    trapInfo_interface* trap = zrkKernel_runTrapped(
        [](const void* p) {
          auto* c = static_cast<Call*>(const_cast<void*>(p));
          c->result = (*c->work)();
        },
        &call);
    if (trap != nullptr) throw exceptionOf(trap);
    return *std::move(call.result);
  }
#else
  return work();
#endif
}

}  // namespace ZRK::Kernel
