// zrkRun's own start and end in the process: its root section (the module
// list, the registration's current record, the symbols it keeps) becomes a
// root range under zrkRun's handle when the library loads, and goes when
// it unloads.
#include "runtime/kernel/rootRanges.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

struct RunLibraryRoots {
  RunLibraryRoots() { ZRK_RECORD_OWN_GC_ROOT(runModule(), false); }
  ~RunLibraryRoots() { ZRK::Kernel::ZRK_deregistrate_module(runModule()); }
};

const RunLibraryRoots roots;

}  // namespace
}  // namespace ZRK::RunTime
