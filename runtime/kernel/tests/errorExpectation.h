// Test helper: run a call that must raise a numbered run-time error and
// hand back what was raised, as a RunTimeErrorException in both builds. The
// host build catches the exception; the x86 build runs the call under a
// trap record and describes the trap information caught there. In the x86
// build the raise leaves the call's C++ frames without destructors, as it
// leaves compiled code's.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/trapInfo.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::Kernel::testing {

#if defined(ZRK_X86)
inline RunTimeErrorException exceptionOf(trapInfo_interface* trap) {
  const char16_t* description = trap->methods->getDescription(trap);
  std::optional<RaiseCursor> cursor;
  if (const TFullCursor* c = trap->methods->getCursor(trap))
    cursor = RaiseCursor{c->packedCursor, c->fileName ? c->fileName : u""};
  return RunTimeErrorException(static_cast<unsigned>(trap->errorCode), description ? description : u"",
                               trap->errorAddress, cursor, trap->stackPosition);
}
#endif

template <typename Call>
std::optional<RunTimeErrorException> raisedBy(Call&& call) {
#if defined(ZRK_X86)
  using Routine = std::remove_reference_t<Call>;
  trapInfo_interface* trap = zrkKernel_runTrapped([](const void* c) { (*static_cast<const Routine*>(c))(); }, &call);
  if (trap == nullptr) return std::nullopt;
  return exceptionOf(trap);
#else
  try {
    call();
  } catch (const RunTimeErrorException& e) {
    return e;
  }
  return std::nullopt;
#endif
}

// The code of the error the call raised, or 0 when it returned.
template <typename Call>
unsigned raisedCode(Call&& call) {
  auto e = raisedBy(call);
  return e ? e->code() : 0;
}

}  // namespace ZRK::Kernel::testing
