// Work that may raise a run-time error, run so that the caller gets the
// error back instead of it travelling on: the caller cleans up (gives back
// locks, drops a half-made file) and then raises it again, or another one.
//
// Host build: the error is the RunTimeErrorException caught. x86 build: the
// work runs under a trap record and the error is the trap information; the
// work's C++ frames are left without their destructors, as every raise
// leaves them, so what they owned in malloc'd memory is lost.
#pragma once

#include <optional>
#include <type_traits>

#if defined(ZRK_X86)
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/executionModel.h"
#else
#include <exception>

#include "runtime/kernel/runTimeError.h"
#endif

namespace chainDB {

class CaughtError {
 public:
#if defined(ZRK_X86)
  explicit CaughtError(ZRK::Kernel::trapInfo_interface* trap) : trap_(trap) {}
  [[noreturn]] void raiseAgain() const { ZRK::Kernel::TrapFail(trap_); }
#else
  explicit CaughtError(std::exception_ptr error) : error_(std::move(error)) {}
  [[noreturn]] void raiseAgain() const { std::rethrow_exception(error_); }
#endif

 private:
#if defined(ZRK_X86)
  ZRK::Kernel::trapInfo_interface* trap_;
#else
  std::exception_ptr error_;
#endif
};

// Runs work; the error it raised, or nothing when it returned.
template <typename Work>
std::optional<CaughtError> runCatching(Work&& work) {
#if defined(ZRK_X86)
  using Routine = std::remove_reference_t<Work>;
  auto* trap = ZRK::Kernel::zrkKernel_runTrapped(
      [](const void* w) { (*static_cast<Routine*>(const_cast<void*>(w)))(); }, &work);
  if (trap == nullptr) return std::nullopt;
  return CaughtError(trap);
#else
  try {
    work();
  } catch (const ZRK::Kernel::RunTimeErrorException&) {
    return CaughtError(std::current_exception());
  }
  return std::nullopt;
#endif
}

}  // namespace chainDB
