// The structured-exception handler of trap records: turns whatever reached
// the record into a trap information object and resumes at the record
// through a resume routine (executionModel.S), which runs the raising step
// so that the hook sees the error before the catch code.
#include <cstring>

#include "platform/memoryAccess.h"
#include "platform/miniDump.h"
#include "platform/x86/exceptionDispatch.h"
#include "platform/x86/threadBlock.h"
#include "runtime/kernel/x86/executionModel.h"
#include "runtime/kernel/trapInfo.h"

using namespace zrk::platform::x86;
using namespace ZRK::Kernel;

extern "C" {
void zrkKernel_resumeAtTrap() __attribute__((visibility("hidden")));
void zrkKernel_resumeAfterOverflow() __attribute__((visibility("hidden")));
}

namespace {

constexpr uint32_t unwindFlags = exceptionUnwinding | exceptionExitUnwind | exceptionNestedCall;
constexpr unsigned nonInitializedFactError = 207;

bool isKernelException(const ExceptionRecord& record) {
  return record.exceptionCode == kernelExceptionCode && record.numberParameters == 2 &&
         record.exceptionInformation[0] == kernelExceptionCode;
}

// A read through a null (or never written, 0xCCCCCCCC) pointer by one of
// the two instruction sequences with which compiled code reads a single
// fact: 8B 00 not followed by 5F, or 5F 57 8B 3F.
bool isNonInitializedFactRead(const ExceptionRecord& record, const Context& context) {
  if (record.exceptionCode != statusAccessViolation || record.numberParameters != 2) return false;
  if (record.exceptionInformation[0] != 0) return false;
  uint32_t address = record.exceptionInformation[1];
  if (address != 0 && address != 0xCCCCCCCC) return false;
  uint32_t eip = context.eip;
  if (eip <= 2 || !zrk::platform::isReadable(reinterpret_cast<const void*>(eip - 2), 5)) return false;
  uint8_t b[5];
  std::memcpy(b, reinterpret_cast<const void*>(eip - 2), sizeof b);
  bool loadEax = b[2] == 0x8B && b[3] == 0x00 && b[4] != 0x5F;
  bool loadEdi = b[2] == 0x8B && b[3] == 0x3F && b[0] == 0x5F && b[1] == 0x57;
  return loadEax || loadEdi;
}

}  // namespace

extern "C" __attribute__((visibility("hidden"))) int ZRK_STDCALL zrkKernel_trapHandlerBody(ExceptionRecord* record,
                                                                                        void* establisherFrame,
                                                                                        Context* context, void*) {
  if (record->exceptionFlags & unwindFlags) return continueSearch;
  auto frame = reinterpret_cast<uint32_t>(establisherFrame);
  auto resume = reinterpret_cast<uint32_t>(&zrkKernel_resumeAtTrap);
  trapInfo_interface* info;
  if (isKernelException(*record)) {
    info = reinterpret_cast<trapInfo_interface*>(record->exceptionInformation[1]);
  } else {
    // Every stack overflow re-arms the guard, wherever the fault lay: the
    // dispatch opened all of it, and an overflow through a large frame
    // (far from ESP) that left it open would end the process the next time.
    if (record->exceptionCode == statusStackOverflow)
      resume = reinterpret_cast<uint32_t>(&zrkKernel_resumeAfterOverflow);
    if (isNonInitializedFactRead(*record, *context))
      info = newTrapInfo(nonInitializedFactError, record->exceptionAddress);
    else
      info = newSystemTrapInfo(*record);
  }
  // The dump, when requested, shows the exception where it happened: before
  // the context is turned towards the trap.
  zrk::platform::writeRequestedMiniDump(record, context);
  context->eip = resume;
  context->eax = reinterpret_cast<uint32_t>(info);
  context->esp = frame;
  auto* top = GetBackTrackTop();
  while (top != nullptr && reinterpret_cast<uint32_t>(top) <= frame) top = top->previous;
  SetBackTrackTop(top);
  // A non-continuable exception (error 17 of Run_Fail) is not continued by
  // the dispatch: the trap takes it all the same, by resuming here.
  if (record->exceptionFlags & exceptionNoncontinuable) resumeContext(context);
  return continueExecution;
}

extern "C" __attribute__((visibility("hidden"))) void zrkKernel_rearmStackGuard() {
  if (auto* block = currentThreadBlock()) rearmStackGuard(*block);
}
