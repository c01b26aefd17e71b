// The x86 kernel's process start: the collector, the main thread's block
// and the exception dispatch exist before any compiled code runs.
#include <gc/gc.h>

#include "platform/x86/exceptionDispatch.h"
#include "platform/x86/threadBlock.h"

namespace {

__attribute__((constructor)) void startExecutionModel() {
  GC_INIT();
  zrk::platform::x86::attachThreadBlock();
  zrk::platform::x86::installExceptionDispatch();
}

}  // namespace
