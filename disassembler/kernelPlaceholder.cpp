#include "disassembler/kernelPlaceholder.h"

#include <gc/gc.h>

#include <string>

#include "foundation/exception.h"
#include "foundation/ustring.h"

namespace zrk::kernelPlaceholder {

namespace {

void initialiseCollector() {
  static const bool initialised = [] {
    GC_INIT();
    return true;
  }();
  (void)initialised;
}

}  // namespace

void* AllocAtomicHeap(uint32_t size) {
  initialiseCollector();
  if (void* memory = GC_MALLOC_ATOMIC(size)) return memory;
  throw Exception(u"zrk::kernel::runtimeError", u"The collected heap is exhausted")
      .with(u"Code", u"206")
      .with(u"Size", fromUtf8(std::to_string(size)));
}

bool IsMemoryProfilingON() { return false; }

unsigned memProf_ContextOpen(unsigned, unsigned) { return 0; }

void memProf_ContextClose(unsigned) {}

}  // namespace zrk::kernelPlaceholder
