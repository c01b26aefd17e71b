#include "runtime/kernel/collectedHeap.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <memory>

#include <gc/gc.h>
#include <gtest/gtest.h>

#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/kernel/traceLog.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::Kernel {
namespace {

using ZRK::Kernel::testing::raisedBy;

// A collector scans stacks conservatively: a dead block may still be named
// by a stale stack word. The helpers allocate in frames of their own and
// wipe the stack below before collecting.
__attribute__((noinline)) void wipeStack() {
  volatile char area[16384];
  std::memset(const_cast<char*>(area), 0, sizeof area);
}

void collect() {
  for (int i = 0; i < 3; ++i) {
    wipeStack();
    GarbageCollector();
  }
}

// A conservative collector may keep any one block alive through a stale
// word; the reclaiming tests watch many blocks and expect most to go.
constexpr int watched = 64;

// Weak cells live in malloc'd memory, which the collector does not scan.
struct WeakCells {
  ~WeakCells() {
    for (int i = 0; i < watched; ++i) UnRegisterWeakPointer(&cells[i]);
  }
  void watch(int i, void* block) {
    cells[i] = block;
    RegisterWeakPointer(&cells[i], block);
  }
  int clearedCount() const {
    int n = 0;
    for (int i = 0; i < watched; ++i) n += cells[i] == nullptr;
    return n;
  }
  std::unique_ptr<void*[]> cells{new void*[watched]{}};
};

TEST(CollectedHeap, EmptyBinaryIsOneStaticBlock) {
  TBinary a = CreateBinary(0, true);
  EXPECT_EQ(a, CreateBinary(0, false));
  EXPECT_EQ(binarySizeWord(a), 4u);
  EXPECT_EQ(GetAllocatedMemoryBaseAddress(a), nullptr);
  EXPECT_EQ(CopyBinaryToHeap(a), a);
}

TEST(CollectedHeap, BinarySizeWordCountsItself) {
  for (bool atomic : {false, true}) {
    TBinary b = CreateBinary(10, atomic);
    EXPECT_EQ(binarySizeWord(b), 14u);
    EXPECT_EQ(GetAllocatedMemoryBaseAddress(b), static_cast<void*>(b - 4));
    std::memcpy(b, "0123456789", 10);
    TBinary copy = CopyBinaryToHeapEx(b, atomic);
    EXPECT_NE(copy, b);
    EXPECT_EQ(binarySizeWord(copy), 14u);
    EXPECT_EQ(std::memcmp(copy, "0123456789", 10), 0);
  }
}

TEST(CollectedHeap, NullFunctorTableHoldsItsIndex) {
  const struct {
    size_t words;
  } cases[] = {{0}, {1}, {3}, {255}, {256}};
  for (auto c : cases) EXPECT_EQ(*MEM_alloc_nullfunctor(c.words * sizeof(uintptr_t)), c.words);
  EXPECT_EQ(MEM_alloc_nullfunctor(3 * sizeof(uintptr_t)), MEM_alloc_nullfunctor(0) + 3);
}

TEST(CollectedHeap, StringsAreTerminated) {
  char16_t* empty = AllocHeapString(0);
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(std::u16string_view(CopyStringToHeap(u"symbol")), u"symbol");
  EXPECT_EQ(std::u16string_view(CopyStringToHeapWithLength(u"symbol", 3)), u"sym");
}

TEST(CollectedHeap, HugeRequestRaisesHeapExhaustedExactly) {
  size_t request = SIZE_MAX - 0xFF;
  using Allocation = void* (*)(size_t);
  const Allocation routines[] = {[](size_t n) { return AllocHeap(n); }, [](size_t n) { return AllocAtomicHeap(n); },
                                 AllocUncollectableHeap,
                                 [](size_t n) -> void* { return AllocHeapWithContext(n, 3, 0); },
                                 [](size_t n) -> void* { return AllocHeapString(n / 2); }};
  for (auto routine : routines) {
    if (auto raised = raisedBy([&] {
      routine(request);
        })) {
      const auto& e = *raised;
      EXPECT_EQ(e.code(), 206u);
      if (routine != routines[4]) {
        EXPECT_EQ(e.description(), u"Heap exhausted. Request=4294967040 (0xFFFFFF00)");
      }
    } else {
      FAIL() << "allocated";
    }
  }
  EXPECT_EQ(AllocHeapWCTS(1, request, 3, 0), nullptr);
  EXPECT_TRUE(raisedBy([&] { CreateBinary(size_t(UINT32_MAX), true); }));
}

// Word 0 of each holder is a pointer word, word 1 is not.
__attribute__((noinline)) void** makeTypedHolders(WeakCells& kept, WeakCells& dropped) {
  auto** holders = static_cast<void**>(AllocHeap(watched * sizeof(void*)));
  for (int i = 0; i < watched; ++i) {
    auto** holder = static_cast<void**>(AllocHeapWCTS(1, 2 * sizeof(void*), 3, 0));
    holder[0] = AllocAtomicHeap(64);
    holder[1] = AllocAtomicHeap(64);
    kept.watch(i, holder[0]);
    dropped.watch(i, holder[1]);
    holders[i] = holder;
  }
  return holders;
}

TEST(CollectedHeap, TypedBlockKeepsOnlyItsPointerWords) {
  WeakCells kept, dropped;
  void** volatile holders = makeTypedHolders(kept, dropped);
  collect();
  EXPECT_EQ(kept.clearedCount(), 0);
  EXPECT_GT(dropped.clearedCount(), watched / 2);
  EXPECT_NE(holders[0], nullptr);
}

TEST(CollectedHeap, MapsBeyondTheCacheFallBackToScannedBlocks) {
  auto** block = static_cast<void**>(AllocHeapWCTS(5000, 16 * sizeof(void*), 3, 0));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GetAllocatedMemoryBaseAddress(block + 3), block);
}

__attribute__((noinline)) void makeWeakTargets(WeakCells& weak, size_t offset) {
  for (int i = 0; i < watched; ++i) weak.watch(i, static_cast<char*>(AllocHeap(128)) + offset);
}

TEST(CollectedHeap, WeakCellIsClearedAfterCollection) {
  for (size_t offset : {0, 40}) {
    WeakCells weak;
    makeWeakTargets(weak, offset);
    ASSERT_EQ(weak.clearedCount(), 0);
    collect();
    EXPECT_GT(weak.clearedCount(), watched / 2) << offset;
  }
}

// Static data of the program, zero-filled and initialised: collector roots
// in every build.
void* namedFromZeroFilledData[watched];
void* namedFromInitialisedData[watched] = {&namedFromInitialisedData};

__attribute__((noinline)) void fillStaticData(WeakCells& weak) {
  for (int i = 0; i < watched; ++i) {
    namedFromZeroFilledData[i] = AllocHeap(64);
    namedFromInitialisedData[i] = AllocHeap(64);
    weak.watch(i, i % 2 ? namedFromZeroFilledData[i] : namedFromInitialisedData[i]);
  }
}

TEST(CollectedHeap, BlocksNamedFromStaticDataSurvive) {
  WeakCells weak;
  fillStaticData(weak);
  collect();
  EXPECT_EQ(weak.clearedCount(), 0);
  std::fill(std::begin(namedFromZeroFilledData), std::end(namedFromZeroFilledData), nullptr);
  std::fill(std::begin(namedFromInitialisedData), std::end(namedFromInitialisedData), nullptr);
  collect();
  EXPECT_GT(weak.clearedCount(), watched / 2);
}

// The symbol table's generation is named from the kernel library's own
// root section only.
__attribute__((noinline)) void watchNewSymbols(WeakCells& weak) {
  for (int i = 0; i < watched; ++i) {
    std::u16string text = u"symbolNamedFromTheKernelsData" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    weak.watch(i, const_cast<char16_t*>(ZRK::RunTime::InsertSymbol(text.c_str())));
  }
}

TEST(CollectedHeap, BlocksNamedFromALibrarysDataSurvive) {
  WeakCells weak;
  watchNewSymbols(weak);
  collect();
  EXPECT_EQ(weak.clearedCount(), 0);
}

TEST(CollectedHeap, WeakRegistrationOutsideTheHeapIsIgnored) {
  static int outside;
  WeakCells weak;
  weak.cells[0] = &outside;
  RegisterWeakPointer(&weak.cells[0], &outside);
  collect();
  EXPECT_EQ(weak.cells[0], &outside);
}

int finalised;
void ZRK_STDCALL raisingFinaliser(void*) {
  ++finalised;
  RunTimeError(17);
}

__attribute__((noinline)) void makeFinalisable() {
  AllocHeapWithFinalization(32, raisingFinaliser);
  AllocAtomicHeapWithFinalization(32, raisingFinaliser);
  AllocHeapWithFinalization(32, nullptr);
}

TEST(CollectedHeap, RaisingFinaliserIsSwallowed) {
  finalised = 0;
  makeFinalisable();
  collect();
  GC_invoke_finalizers();
  EXPECT_EQ(finalised, 2);
}

TEST(CollectedHeap, FinalizeAllRunsRegisteredFinalisers) {
  finalised = 0;
  void* kept = AllocHeapWithFinalization(32, raisingFinaliser);
  EXPECT_EQ(FinalizeAll(), 0);
  EXPECT_EQ(finalised, 1);
  EXPECT_NE(kept, nullptr);
}

TEST(CollectedHeap, EnableNeverGoesBelowZero) {
  GarbageCollectorEnable();
  EXPECT_FALSE(GC_is_disabled());
  GarbageCollectorDisable();
  GarbageCollectorDisable();
  EXPECT_TRUE(GC_is_disabled());
  GarbageCollectorEnable();
  EXPECT_TRUE(GC_is_disabled());
  GarbageCollectorEnable();
  EXPECT_FALSE(GC_is_disabled());
}

TEST(CollectedHeap, ReallocationKeepsContents) {
  auto* block = static_cast<char*>(AllocAtomicHeap(8));
  std::memcpy(block, "abcdefg", 8);
  auto* bigger = static_cast<char*>(ReAllocHeap(block, 4096));
  EXPECT_STREQ(bigger, "abcdefg");
  ReleaseHeap(bigger);
  ReleaseHeap(nullptr);
}

TEST(CollectedHeap, ListCellsAndStatistics) {
  for (auto cell : {MEM_alloc_listElementP(), MEM_alloc_listElementWithContextP(), MEM_alloc_listElementWCAP()}) {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(GetAllocatedMemoryBaseAddress(&cell->tail), cell);
  }
  EXPECT_GT(UsedHeapSize(), 0u);
  EXPECT_LE(FreeHeapSize(), UsedHeapSize());
  EXPECT_GT(UsedStackSize(), 0u);
  EXPECT_GT(FreeStackSize(), 0u);
}

TEST(CollectorTuning, MarkerThreadsComeFromTheSettingElseFromTheProcessors) {
  zrk::platform::testing::ScratchFolder scratch;
  zrk::platform::SettingsStore store(scratch.file("settings"));
  EXPECT_EQ(readCollectorTuning(store, 1).markerThreads, 1u);
  EXPECT_EQ(readCollectorTuning(store, 2).markerThreads, 1u);
  EXPECT_EQ(readCollectorTuning(store, 8).markerThreads, 2u);
  store.write(kernelSettingsKey, markerThreadsValueName, uint32_t(3));
  EXPECT_EQ(readCollectorTuning(store, 2).markerThreads, 3u);
  store.write(kernelSettingsKey, markerThreadsValueName, uint32_t(0));
  EXPECT_EQ(readCollectorTuning(store, 8).markerThreads, 2u);
  EXPECT_EQ(readCollectorTuning(store, 8).bytesBetweenCollections, bytesBetweenCollections);
}

// A caller that allocates much and keeps nothing (a disassembler line per
// instruction) meets a collection at most once per bytesBetweenCollections.
TEST(CollectorTuning, CollectionsComeAtMostOncePerTheBytesBetweenThem) {
  EXPECT_EQ(GC_get_min_bytes_allocd(), bytesBetweenCollections);
  constexpr size_t lineSize = 1536;
  constexpr size_t lines = 3 * bytesBetweenCollections / lineSize;
  GC_word before = GC_get_gc_no();
  for (size_t i = 0; i < lines; ++i) static_cast<char*>(AllocAtomicHeap(lineSize))[0] = 0;
  EXPECT_LE(GC_get_gc_no() - before, 4u);
}

}  // namespace
}  // namespace ZRK::Kernel
