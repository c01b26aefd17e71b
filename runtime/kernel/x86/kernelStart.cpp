// The x86 kernel's process start: the main thread's block and the exception
// dispatch exist before any compiled code runs (collectorSetup.cpp starts
// the collector).
#include "platform/x86/exceptionDispatch.h"
#include "platform/x86/threadBlock.h"

namespace {

__attribute__((constructor)) void startExecutionModel() {
  zrk::platform::x86::attachThreadBlock();
  zrk::platform::x86::installExceptionDispatch();
}

}  // namespace
