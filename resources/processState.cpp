#include "resources/processState.h"

#include "runtime/kernel/rootRanges.h"

namespace ZrkResource {

namespace {

// The session holds the queued icon groups, a collected block: it lives in
// the library's root section, which module start-up records.
ZRK_GC_ROOT ResWriter writer;
ResReader reader;

// Module start-up and termination: the library's root section is recorded
// with the kernel while the library is loaded. (Linux sends no thread
// attach or detach notifications to turn off.)
struct ModuleRoots {
  ModuleRoots() { ZRK_RECORD_OWN_GC_ROOT(&writer, false); }
  ~ModuleRoots() { ZRK::Kernel::ZRK_deregistrate_module(&writer); }
} moduleRoots;

}  // namespace

ResWriter& processWriter() { return writer; }
ResReader& processReader() { return reader; }

}  // namespace ZrkResource
