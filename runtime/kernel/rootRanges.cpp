#include "runtime/kernel/rootRanges.h"

#include "runtime/kernel/moduleStrings.h"

#include <algorithm>
#include <vector>

#define GC_THREADS
#include <gc/gc.h>
#include <gc/gc_mark.h>

namespace ZRK::Kernel {

namespace {

struct RootRange {
  RootModule module;
  uintptr_t start;
  uintptr_t end;
  bool dynamic;
};

// Address ranges only: nothing here is a collected pointer. Changed during
// module start-up and termination, one thread at a time.
std::vector<RootRange>& ranges() {
  static std::vector<RootRange> recorded;
  return recorded;
}
bool minimizedRoots = false;
GC_push_other_roots_proc collectorsOwnPush = nullptr;

// Asked for each writable segment of each loaded module before a
// collection: 0 keeps the collector from adding it.
int GC_CALLBACK moduleSegmentIsRoot(const char*, void*, size_t) { return minimizedRoots ? 0 : 1; }

void GC_CALLBACK pushRecordedRanges() {
  if (collectorsOwnPush) collectorsOwnPush();
  if (!minimizedRoots) return;
  for (const auto& r : ranges())
    if (r.end > r.start) GC_push_all(reinterpret_cast<void*>(r.start), reinterpret_cast<void*>(r.end));
}

}  // namespace

void installRootRangeHooks() {
  collectorsOwnPush = GC_get_push_other_roots();
  GC_set_push_other_roots(pushRecordedRanges);
  GC_register_has_static_roots_callback(moduleSegmentIsRoot);
  ZRK_RECORD_OWN_GC_ROOT(&kernelStrings, false);
}

void recordRootRange(RootModule module, uintptr_t start, uintptr_t end, bool dynamic) {
  auto& list = ranges();
  bool known = std::any_of(list.begin(), list.end(), [&](const RootRange& r) {
    return r.module == module && r.start == start && r.end == end;
  });
  if (!known) list.push_back({module, start, end, dynamic});
}

void ZRK_deregistrate_module(RootModule module) {
  std::erase_if(ranges(), [&](const RootRange& r) { return r.module == module; });
}

unsigned rootRangeCount() { return static_cast<unsigned>(ranges().size()); }

bool IsMinimizedRoots() { return minimizedRoots; }
void SetMinimizedRootsEnable() { minimizedRoots = true; }
void SetMinimizedRootsDisable() { minimizedRoots = false; }

}  // namespace ZRK::Kernel
