#include "runtime/kernel/rootRanges.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/symbolTable.h"

namespace ZRK::Kernel {
namespace {

constexpr int watched = 32;
ZRK_GC_ROOT void* recordedRoots[watched];
void* volatile plainRoots[watched];

__attribute__((noinline)) void wipeStack() {
  volatile char area[16384];
  std::memset(const_cast<char*>(area), 0, sizeof area);
}

// Fills both root arrays with fresh blocks watched through weak cells kept
// in malloc'd memory.
__attribute__((noinline)) void fillRoots(void** recordedCells, void** plainCells) {
  for (int i = 0; i < watched; ++i) {
    recordedRoots[i] = recordedCells[i] = AllocAtomicHeap(48);
    plainRoots[i] = plainCells[i] = AllocAtomicHeap(48);
    RegisterWeakPointer(&recordedCells[i], recordedCells[i]);
    RegisterWeakPointer(&plainCells[i], plainCells[i]);
  }
}

int cleared(void** cells) {
  int n = 0;
  for (int i = 0; i < watched; ++i) n += cells[i] == nullptr;
  return n;
}

const char testModule = 0;

TEST(RootRanges, MinimizedRootsScanOnlyTheRecordedRanges) {
  EXPECT_FALSE(IsMinimizedRoots());
  ZRK_RECORD_OWN_GC_ROOT(&testModule, false);
  ZRK_RECORD_OWN_GC_ROOT(&testModule, false);
  const char16_t* symbol = ZRK::RunTime::InsertSymbol(u"survivesMinimizedRoots");
  auto recordedCells = std::make_unique<void*[]>(watched);
  auto plainCells = std::make_unique<void*[]>(watched);
  fillRoots(recordedCells.get(), plainCells.get());

  SetMinimizedRootsEnable();
  EXPECT_TRUE(IsMinimizedRoots());
  for (int i = 0; i < 3; ++i) {
    wipeStack();
    GarbageCollector();
  }
  SetMinimizedRootsDisable();
  EXPECT_EQ(cleared(recordedCells.get()), 0);
  EXPECT_GT(cleared(plainCells.get()), watched / 2);
  // The kernel's own roots were recorded: its symbols outlive the mode.
  EXPECT_EQ(ZRK::RunTime::InsertSymbol(u"survivesMinimizedRoots"), symbol);
  for (int i = 0; i < watched; ++i) {
    UnRegisterWeakPointer(&recordedCells[i]);
    UnRegisterWeakPointer(&plainCells[i]);
  }
}

TEST(RootRanges, RangesAreRecordedOnceAndDroppedPerModule) {
  static const char otherModule = 0;
  unsigned before = rootRangeCount();
  static char area[64];
  auto start = reinterpret_cast<uintptr_t>(area);
  recordRootRange(&otherModule, start, start + 32, false);
  recordRootRange(&otherModule, start, start + 32, false);
  recordRootRange(&otherModule, start + 32, start + 64, true);
  EXPECT_EQ(rootRangeCount(), before + 2);
  ZRK_deregistrate_module(&otherModule);
  EXPECT_EQ(rootRangeCount(), before);
}

}  // namespace
}  // namespace ZRK::Kernel
