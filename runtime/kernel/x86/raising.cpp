#include "runtime/kernel/x86/raising.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <string>

#include "foundation/format.h"
#include "foundation/ustring.h"
#include "platform/process.h"
#include "platform/memoryAccess.h"
#include "platform/x86/exceptionDispatch.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/systemApiError.h"
#include "runtime/kernel/x86/varargsText.h"

using namespace zrk::platform::x86;

extern "C" int zrkKernel_callGuarded(const void* function, const void* data, const ZRK::Kernel::trapInfo_interface* info)
    __attribute__((visibility("hidden")));

namespace ZRK::Kernel::x86 {

namespace {

// Set from the first raise of a text until its trap information object is
// thrown: a raise in between (an exhausted heap) is that of the heap.
thread_local bool preparingRaise = false;
// The object of such a raise: the heap cannot give one.
thread_local trapInfo_interface raiseWhilePreparing;

uint32_t returnAddressOf(void* address) { return reinterpret_cast<uint32_t>(address); }

void resetFpu() {
  uint16_t cw;
  asm volatile(
      "fnclex\n\t"
      "ffree %%st(0)\n\tffree %%st(1)\n\tffree %%st(2)\n\tffree %%st(3)\n\t"
      "ffree %%st(4)\n\tffree %%st(5)\n\tffree %%st(6)\n\tffree %%st(7)\n\t"
      "fnclex\n\tfnstcw %0"
      : "=m"(cw));
  cw = static_cast<uint16_t>((cw & 0xE3F6) | 0x0376);
  asm volatile("fldcw %0" : : "m"(cw));
}

// A raise that no handler may continue: a continued one is raised again as
// non-continuable, which the dispatch refuses.
[[noreturn]] void raiseNeverContinued(uint32_t code, uint32_t flags, uint32_t n, const uint32_t* parameters) {
  RaiseException(code, flags, n, parameters);
  RaiseException(code, exceptionNoncontinuable, n, parameters);
  std::abort();
}

const char16_t* describe(ModuleHandle module, unsigned code, va_list args) {
  return heapDescription(describeWithVarargs(module, code, args));
}

}  // namespace

const char16_t* heapDescription(std::u16string_view text) {
  if (preparingRaise) return nullptr;
  preparingRaise = true;
  return CopyStringToHeapWithLength(text.data(), text.size());
}

void raiseError(unsigned code, uintptr_t address, uintptr_t stackPosition, const char16_t* description,
                const TFullCursor* cursor) {
  trapInfo_interface* info;
  if (description == nullptr) {
    info = placeTrapInfo(raiseWhilePreparing, code, address);
  } else {
    info = newTrapInfo(code, address);
    info->description = description;
  }
  preparingRaise = false;
  info->stackPosition = stackPosition;
  info->cursor = cursor;
  raisingStep(info);
  TrapFail(info);  // the hook let an exception escape: throw regardless
}

bool raisingStep(trapInfo_interface* info) {
  resetFpu();
  RZarnikExceptionPredicateStruct hook = installedExceptionPredicate();
  bool callable = hook.function != nullptr && zrk::platform::isReadable(hook.function, 1) &&
                  (hook.data == nullptr || zrk::platform::isReadable(hook.data, 4));
  if (callable && zrkKernel_callGuarded(hook.function, hook.data, info) != 0) return false;
  TrapFail(info);
}

void raiseKernelException(const trapInfo_interface* info, uint32_t flags) {
  auto* parameters = static_cast<uint32_t*>(AllocAtomicHeap(2 * sizeof(uint32_t)));
  parameters[0] = kernelExceptionCode;
  parameters[1] = reinterpret_cast<uint32_t>(info);
  raiseNeverContinued(kernelExceptionCode, flags, 2, parameters);
}

void RunTimeError(unsigned code, ...) {
  uint32_t address = returnAddressOf(__builtin_return_address(0)) - 1;
  va_list args;
  va_start(args, code);
  const char16_t* description = describe(&kernelStrings, code, args);
  va_end(args);
  raiseError(code, address, 0, description);
}

void RunTimeErrorFromModule(ModuleHandle module, unsigned code, ...) {
  uint32_t address = returnAddressOf(__builtin_return_address(0)) - 1;
  va_list args;
  va_start(args, code);
  const char16_t* description = describe(module, code, args);
  va_end(args);
  raiseError(code, address, 0, description);
}

void RunTimeErrorFromModule7(ModuleHandle module, unsigned code, uint32_t address, ...) {
  va_list args;
  va_start(args, address);
  const char16_t* description = describe(module, code, args);
  va_end(args);
  raiseError(code, address, 0, description);
}

void RunTimeErrorFromModule8(ModuleHandle module, unsigned code, const uint32_t* slot, ...) {
  va_list args;
  va_start(args, slot);
  const char16_t* description = describe(module, code, args);
  va_end(args);
  raiseError(code, *slot, reinterpret_cast<uint32_t>(slot), description);
}

void RunTimeErrorWithCursorFromModule(ModuleHandle module, unsigned code, const TFullCursor* cursor, ...) {
  va_list args;
  va_start(args, cursor);
  const char16_t* description = describe(module, code, args);
  va_end(args);
  raiseError(code, 0, 0, description, cursor);
}

void InternalError(const char16_t*, ...) {
  constexpr unsigned internalErrorCode = 321;
  auto* frame = static_cast<uint32_t*>(__builtin_frame_address(0));
  va_list none{};
  // The program's own executable has no string table here: "Unknown Error".
  raiseError(internalErrorCode, frame[1], reinterpret_cast<uint32_t>(frame + 1),
             describe(nullptr, internalErrorCode, none));
}

void SystemAPIError(const char* apiName) {
  constexpr unsigned apiFailed = 13;
  uint32_t address = returnAddressOf(__builtin_return_address(0)) - 1;
  int e = errno;
  const char16_t* description;
  {
    std::string_view name(apiName ? apiName : "");
    writeApiErrorLine(name, e);
    description = heapDescription(errorDescription(&kernelStrings, apiFailed, {name, e, e}));
  }
  raiseError(apiFailed, address, 0, description);
}

void RunTimeError_FloatDivideByZero() {
  constexpr uint16_t zeroDivideFlag = 0x0004;
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  resetFpu();
  raiseNeverContinued((status & zeroDivideFlag) ? statusFloatDivideByZero : statusFloatInvalidOperation, 0, 0,
                      nullptr);
}

trapInfo_interface* ZRK_ErrorExitCreate(unsigned code) {
  return newTrapInfo(code, returnAddressOf(__builtin_return_address(0)) - 1);
}

void ZRK_ErrorExit7(const trapInfo_interface* info) { TrapFail(info); }

}  // namespace ZRK::Kernel::x86

using namespace ZRK::Kernel;
using namespace ZRK::Kernel::x86;

// Entries from the assembly routines.
extern "C" {

__attribute__((visibility("hidden"))) void zrkKernel_raisingStep(trapInfo_interface* info) { raisingStep(info); }

[[noreturn]] __attribute__((visibility("hidden"))) void zrkKernel_raiseStackCorrupted() {
  uint32_t address = reinterpret_cast<uint32_t>(__builtin_return_address(0)) - 1;
  raiseKernelException(newTrapInfo(17, address), exceptionNoncontinuable);
}

[[noreturn]] __attribute__((visibility("hidden"))) void zrkKernel_raiseUncaught(const trapInfo_interface* info) {
  raiseKernelException(info, 0);
}

[[noreturn]] __attribute__((visibility("hidden"))) void zrkKernel_errorExit(unsigned code, uint32_t returnAddress,
                                                                             uint32_t slot) {
  trapInfo_interface* info = newTrapInfo(code, returnAddress - 1);
  info->stackPosition = slot;
  TrapFail(info);
}
}
