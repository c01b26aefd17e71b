// The last-resort handler of RunTrappedProgramWithDiagnostics
// (executionModel.S): the x86 build's way into the kernel's fatal report,
// for the kernel exception and for every system exception that no trap
// record took.
#include "platform/x86/exceptionDispatch.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/x86/executionModel.h"

using namespace zrk::platform::x86;
using namespace ZRK::Kernel;

extern "C" {

void zrkKernel_trappedProgramLanding() __attribute__((visibility("hidden")));

__attribute__((visibility("hidden"))) void zrkKernel_clearApplicationExitCode() { SetApplicationExitCode(0); }
__attribute__((visibility("hidden"))) unsigned zrkKernel_applicationExitCode() { return applicationExitCode(); }

// The handler of RunTrappedProgramWithDiagnostics' registration record
// {next, handler, backtrack top, EBP}: reports the exception and lands at
// the routine's end with the error code as its result.
__attribute__((visibility("hidden"))) int ZRK_STDCALL zrkKernel_trappedProgramHandler(ExceptionRecord* record,
                                                                                   void* establisherFrame,
                                                                                   Context* context, void*) {
  if (record->exceptionFlags & (exceptionUnwinding | exceptionExitUnwind | exceptionNestedCall))
    return continueSearch;
  trapInfo_interface* trap;
  if (record->exceptionCode == kernelExceptionCode && record->numberParameters == 2 &&
      record->exceptionInformation[0] == kernelExceptionCode) {
    trap = reinterpret_cast<trapInfo_interface*>(record->exceptionInformation[1]);
  } else {
    ExceptionRecord copy = *record;
    if (copy.exceptionCode == statusIntegerOverflow && copy.exceptionAddress == context->eip)
      copy.exceptionAddress -= 1;
    trap = newSystemTrapInfo(copy);
  }
  unsigned result = reportFatalError(trap);
  auto* frame = static_cast<uint32_t*>(establisherFrame);
  context->eip = reinterpret_cast<uint32_t>(&zrkKernel_trappedProgramLanding);
  context->esp = reinterpret_cast<uint32_t>(frame);
  context->ebp = frame[3];
  context->eax = result;
  if (record->exceptionFlags & exceptionNoncontinuable) resumeContext(context);
  return continueExecution;
}
}
