// The run time's errors that the semantic tree's classes raise, as the
// compiler meets them: a RunTimeErrorException with the run time's code and
// text, in every build. The compiler runs no trap records, so it raises
// the exception itself rather than through the run time's raise routines
// (which, in the x86 build, jump to the nearest trap record).
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"

#if defined(ZRK_X86)
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace zrk::compiler::runTimeErrors {

// The run-time support library's error of that code, its text filled with
// the arguments.
[[noreturn]] void raiseRunTimeError(unsigned code, std::initializer_list<FormatArg> args = {});
// Processor exception 1, "Integral overflow": a checked integer operation
// whose result does not fit.
[[noreturn]] void raiseIntegralOverflow();
// Processor exception 1, "Integral divide by zero".
[[noreturn]] void raiseIntegralDivideByZero();
// 311: a second value asserted into a single-valued fact (fact, class).
[[noreturn]] void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database);
// 329: a single-valued fact read before it has a value (fact, class).
[[noreturn]] void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database);

// What work() (a run-time routine that may raise a numbered error) returns;
// the error it raises leaves as a RunTimeErrorException in every build. The
// 32-bit build's raises go to the nearest trap record, so there work runs
// under a trap record of its own and what that caught is thrown here; work
// must hold no C++ resource, since a raise leaves its frames without
// destructors.
template <class Work>
auto raisingAsException(Work work) -> decltype(work()) {
#if defined(ZRK_X86)
  using Result = decltype(work());
  struct Call {
    Work* work;
    std::optional<Result> result;
  } call{&work, std::nullopt};
  ZRK::Kernel::trapInfo_interface* trap = ZRK::Kernel::zrkKernel_runTrapped(
      [](const void* p) {
        auto* c = static_cast<Call*>(const_cast<void*>(p));
        c->result = (*c->work)();
      },
      &call);
  if (trap != nullptr) {
    const char16_t* description = trap->methods->getDescription(trap);
    throw ZRK::Kernel::RunTimeErrorException(static_cast<unsigned>(trap->errorCode), description ? description : u"",
                                             trap->errorAddress);
  }
  return *call.result;
#else
  return work();
#endif
}

}  // namespace zrk::compiler::runTimeErrors
