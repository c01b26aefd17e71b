// Starts the collector when the kernel loads and routes its messages into the
// kernel's trace log.
//
// Incremental collection stays off: it write-protects pages and catches the
// faults, which collides with the execution model's own fault handling.

#include <cstdio>

#define GC_THREADS
#include <gc/gc.h>

#include "platform/libraryLoading.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/imageRoots.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/traceLog.h"

namespace ZRK::Kernel {
namespace {

constexpr size_t maximalCollectorMessage = 1024;

void GC_CALLBACK logWarning(char* format, GC_word argument) {
  if (traceLevel() == 0) return;
  char message[maximalCollectorMessage];
  std::snprintf(message, sizeof message, format, static_cast<unsigned long>(argument));
  zrkLogPrintf(0, "%s", {message});
}

void GC_CALLBACK logAbort(const char* message) {
  if (message && traceLevel() != 0) zrkLogPrintf(0, "%s\n", {message});
}

// The collector starts its marker threads when threads may register and
// waits for them. Where a thread started during a library's load waits for
// that load to end (Windows), it marks alone.
CollectorTuning startTuning() {
  CollectorTuning tuning = userCollectorTuning();
  if (!zrk::platform::threadsRunDuringLibraryLoad()) tuning.markerThreads = 1;
  return tuning;
}

struct CollectorStart {
  CollectorStart() {
    applyCollectorTuning(startTuning());
    GC_INIT();
    GC_allow_register_threads();
    GC_set_warn_proc(logWarning);
    GC_set_abort_func(logAbort);
    installRootRangeHooks();
    followImageRoots();
  }
};

const CollectorStart collectorStart;

}  // namespace
}  // namespace ZRK::Kernel

// The collector clears the stack area below the stack pointer only in small
// steps on this platform; after a stack overflow there is nothing to
// postpone.
extern "C" void GC_noBigStack() {}
