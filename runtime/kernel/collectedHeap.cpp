#if defined(ZRK_X86)
#include "platform/x86/threadBlock.h"
#include "runtime/kernel/x86/executionModel.h"
#endif
#include "runtime/kernel/collectedHeap.h"

#include <array>
#include <atomic>
#include <cstring>
#include <thread>

#define GC_THREADS
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>
#include <gc/gc_typed.h>
#include <gc/javaxfc.h>

#include "platform/process.h"
#include "platform/settingsStore.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/traceLog.h"

namespace ZRK::Kernel {

namespace {

constexpr unsigned heapExhausted = 206;

[[noreturn]] void raiseHeapExhausted(size_t size) { RunTimeError(heapExhausted, {size, size}); }

void* checked(void* block, size_t size) {
  if (!block) raiseHeapExhausted(size);
  return block;
}

size_t granuleSize(size_t size) { return (size + 7) & ~size_t(7); }

// How the collector reports a block to the memory profiler depends on the
// routine that made it: its scanned and pointer-free small-object routines
// report every block (bit 0 set for scanned memory), its large-block
// allocator reports every large block whatever its kind, and small blocks
// of other kinds (typed, uncollectable) are not reported.
enum class BlockKind { scanned, atomic, other };

// The collector's small objects are at most half of its 4 KB heap block;
// anything bigger comes from its large-block allocator.
constexpr size_t largestSmallObject = 2048;

// Writes the allocation record of a block (null: a failed request). Large
// blocks carry the allocator's first-page-only flag in bit 0, which is never
// set here since no block is allocated that way; a failed large request is
// recorded with that flag alone as its address.
void recordAllocation(void* block, size_t size, BlockKind kind) {
  if (!IsMemoryProfilingON()) return;
  auto address = reinterpret_cast<uintptr_t>(block);
  bool large = block ? GC_size(block) > largestSmallObject : size > largestSmallObject;
  if (large) {
    memProf_WriteAlloc(address, granuleSize(size));
  } else if (block && kind != BlockKind::other) {
    memProf_WriteAlloc(address | (kind == BlockKind::scanned ? 1 : 0), granuleSize(size));
  }
}

// The block the collector gave (or null), recorded as the collector would.
void* recorded(void* block, size_t size, BlockKind kind) {
  recordAllocation(block, size, kind);
  return block;
}

void* scanned(size_t size) { return checked(recorded(GC_MALLOC(size), size, BlockKind::scanned), size); }
void* atomic(size_t size) { return checked(recorded(GC_MALLOC_ATOMIC(size), size, BlockKind::atomic), size); }

template <typename Allocate>
auto withContext(uintptr_t kind, uintptr_t argument, Allocate allocate) {
  if (!IsMemoryProfilingON()) return allocate();
  unsigned depth = memProf_ContextOpen(kind, argument);
  auto block = allocate();
  memProf_ContextClose(depth);
  return block;
}

// A finaliser's failure must not reach the collector.
void GC_CALLBACK runFinaliser(void* object, void* finaliser) {
#if defined(ZRK_X86)
  struct Call {
    void* object;
    Finaliser finaliser;
  } call{object, reinterpret_cast<Finaliser>(finaliser)};
  zrkKernel_runTrapped([](const void* c) {
    auto* call = static_cast<const Call*>(c);
    call->finaliser(call->object);
  }, &call);
#else
  try {
    reinterpret_cast<Finaliser>(finaliser)(object);
  } catch (...) {
  }
#endif
}

void registerFinaliser(void* block, Finaliser finaliser) {
  if (finaliser)
    GC_register_finalizer_no_order(block, runFinaliser, reinterpret_cast<void*>(finaliser), nullptr, nullptr);
}

// Descriptors of the typed allocation, one per pointer map, made on first
// use. Two threads meeting a new map at once both make an equal descriptor.
constexpr size_t typedMaps = 1024;
std::array<std::atomic<GC_descr>, typedMaps> descriptorCache{};
std::atomic<GC_descr> tailOnlyDescriptor{0};

GC_descr makeDescriptor(uintptr_t map) {
  GC_word bitmap[1] = {map};
  size_t length = 1;
  for (size_t bit = 0; bit < sizeof(uintptr_t) * 8; ++bit)
    if (map >> bit & 1) length = bit + 1;
  return GC_make_descriptor(bitmap, length);
}

GC_descr cachedDescriptor(std::atomic<GC_descr>& slot, uintptr_t map) {
  GC_descr d = slot.load(std::memory_order_acquire);
  if (d == 0) {
    d = makeDescriptor(map);
    slot.store(d, std::memory_order_release);
  }
  return d;
}

void* typedBlock(uintptr_t map, size_t size) {
  if (map >= typedMaps) return recorded(GC_MALLOC(size), size, BlockKind::scanned);
  return recorded(GC_malloc_explicitly_typed(size, cachedDescriptor(descriptorCache[map], map)), size,
                  BlockKind::other);
}

// The kind a block of the collector was made as, for reporting a moved
// block.
BlockKind kindOf(void* block) {
  switch (GC_get_kind_and_size(block, nullptr)) {
    case GC_I_NORMAL:
      return BlockKind::scanned;
    case GC_I_PTRFREE:
      return BlockKind::atomic;
    default:
      return BlockKind::other;
  }
}

template <size_t... k>
constexpr std::array<uintptr_t, sizeof...(k)> countingWords(std::index_sequence<k...>) {
  return {k...};
}
constexpr auto nullFunctorTable = countingWords(std::make_index_sequence<257>());

// The empty binary: a size word of 4 and no data.
alignas(8) constexpr uint32_t emptyBinaryBlock[2] = {4, 0};

uintptr_t stackPointer() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

}  // namespace

void* AllocHeap(size_t size) { return scanned(size); }
void* AllocAtomicHeap(size_t size) { return atomic(size); }

void* AllocHeapWithContext(size_t size, uintptr_t kind, uintptr_t argument) {
  return withContext(kind, argument, [&] { return scanned(size); });
}

void* AllocAtomicHeapWithContext(size_t size, uintptr_t kind, uintptr_t argument) {
  return withContext(kind, argument, [&] { return atomic(size); });
}

void* AllocHeapWithFinalization(size_t size, Finaliser finaliser) {
  void* block = scanned(size);
  registerFinaliser(block, finaliser);
  return block;
}

void* AllocAtomicHeapWithFinalization(size_t size, Finaliser finaliser) {
  void* block = atomic(size);
  registerFinaliser(block, finaliser);
  return block;
}

void* AllocHeapWCTS(uintptr_t map, size_t size, uintptr_t kind, uintptr_t argument) {
  return withContext(kind, argument, [&] { return typedBlock(map, size); });
}

void* AllocHeapWCTSWithFinalization(uintptr_t map, size_t size, Finaliser finaliser, uintptr_t kind,
                                    uintptr_t argument) {
  void* block = AllocHeapWCTS(map, size, kind, argument);
  if (block) registerFinaliser(block, finaliser);
  return block;
}

void* AllocUncollectableHeap(size_t size) {
  return checked(recorded(GC_MALLOC_UNCOLLECTABLE(size), size, BlockKind::other), size);
}

void* ReAllocHeap(void* block, size_t size) {
  if (!block) return scanned(size);
  // The collector's reallocation to 0 bytes frees the block and answers
  // null, which is no exhausted heap.
  if (size == 0) {
    ReleaseHeap(block);
    return nullptr;
  }
  // A block that moves is a new allocation of the old kind followed by the
  // explicit release of the old block. The kind is asked only when it will
  // be recorded: the old block is gone once it has moved.
  BlockKind kind = IsMemoryProfilingON() ? kindOf(block) : BlockKind::other;
  void* moved = GC_REALLOC(block, size);
  if (moved != block) {
    recordAllocation(moved, size, kind);
    if (moved) memProf_WriteDeAlloc(reinterpret_cast<uintptr_t>(block));
  }
  return checked(moved, size);
}

void ReleaseHeap(void* block) {
  if (!block) return;
  memProf_WriteDeAlloc(reinterpret_cast<uintptr_t>(block));
  GC_FREE(block);
}

char16_t* AllocHeapStringWithContext(size_t n, uintptr_t kind) {
  if (n > (SIZE_MAX - sizeof(char16_t)) / sizeof(char16_t)) raiseHeapExhausted(SIZE_MAX);
  size_t size = n * sizeof(char16_t) + sizeof(char16_t);
  auto* text = static_cast<char16_t*>(withContext(kind, 0, [&] { return atomic(size); }));
  text[n] = 0;
  return text;
}

char16_t* AllocHeapString(size_t n) { return AllocHeapStringWithContext(n, context::string); }

char16_t* CopyStringToHeapWithLength(const char16_t* text, size_t n) {
  char16_t* copy = AllocHeapString(n);
  std::memcpy(copy, text, n * sizeof(char16_t));
  return copy;
}

char16_t* CopyStringToHeap(const char16_t* text) {
  return CopyStringToHeapWithLength(text, std::char_traits<char16_t>::length(text));
}

uint32_t binarySizeWord(const unsigned char* binary) {
  uint32_t size;
  std::memcpy(&size, binary - 4, 4);
  return size;
}

TBinary CreateBinary(size_t count, bool isAtomic) {
  if (count == 0) return reinterpret_cast<TBinary>(const_cast<uint32_t*>(&emptyBinaryBlock[1]));
  // The size word is 32 bits: a count it cannot hold is a request no heap
  // can satisfy.
  if (count > UINT32_MAX - 4) raiseHeapExhausted(count);
  uint32_t size = static_cast<uint32_t>(count + 4);
  auto* block = static_cast<unsigned char*>(
      withContext(context::binary, 0, [&] { return isAtomic ? atomic(size) : scanned(size); }));
  std::memcpy(block, &size, 4);
  return block + 4;
}

TBinary CopyBinaryToHeapEx(const unsigned char* binary, bool isAtomic) {
  size_t count = binaryByteCount(binary);
  if (count == 0) return CreateBinary(0, isAtomic);
  TBinary copy = CreateBinary(count, isAtomic);
  std::memcpy(copy, binary, count);
  return copy;
}

TBinary CopyBinaryToHeap(const unsigned char* binary) { return CopyBinaryToHeapEx(binary, true); }

ListCell* MEM_alloc_listElementP() { return static_cast<ListCell*>(scanned(sizeof(ListCell))); }

ListCell* MEM_alloc_listElementWithContextP() {
  return static_cast<ListCell*>(AllocHeapWithContext(sizeof(ListCell), context::listAllocations, 0));
}

ListCell* MEM_alloc_listElementWCAP() {
  return withContext(context::listAllocations, 0, [] {
    return static_cast<ListCell*>(recorded(
        GC_malloc_explicitly_typed(sizeof(ListCell), cachedDescriptor(tailOnlyDescriptor, 2)), sizeof(ListCell),
        BlockKind::other));
  });
}

const uintptr_t* MEM_alloc_nullfunctor(size_t n) {
  return reinterpret_cast<const uintptr_t*>(reinterpret_cast<const char*>(nullFunctorTable.data()) + n);
}

void* GetAllocatedMemoryBaseAddress(const void* address) { return GC_base(const_cast<void*>(address)); }

void RegisterWeakPointer(void** cell, const void* object) {
  void* base = GC_base(const_cast<void*>(object));
  if (!base) return;
  // A cell registered before now follows the new object.
  if (GC_general_register_disappearing_link(cell, base) == GC_DUPLICATE) {
    GC_unregister_disappearing_link(cell);
    GC_general_register_disappearing_link(cell, base);
  }
}

void UnRegisterWeakPointer(void** cell) { GC_unregister_disappearing_link(cell); }

void GarbageCollectorDisable() { GC_disable(); }

void GarbageCollectorEnable() {
  if (GC_is_disabled()) GC_enable();
}

void GarbageCollector() { GC_gcollect(); }

int FinalizeAll() {
  GC_finalize_all();
  return 0;
}

size_t FreeHeapSize() { return GC_get_free_bytes(); }
size_t UsedHeapSize() { return GC_get_heap_size(); }

// The collector keeps its count of black-listed stack bytes to itself; its
// public interface offers no way to read it.
size_t GetTotalStackBlackListed() { return 0; }

size_t FreeStackSize() { return stackPointer() - zrk::platform::currentThreadStack().limit; }
size_t UsedStackSize() { return zrk::platform::currentThreadStack().base - stackPointer(); }

void ThreadAttachCurrent() {
#if defined(ZRK_X86)
  // Compiled code finds its backtrack and trap tops through the thread's
  // own block.
  zrk::platform::x86::attachThreadBlock();
#endif
  if (GC_thread_is_registered()) return;
  GC_stack_base base;
  if (GC_get_stack_base(&base) == GC_SUCCESS) GC_register_my_thread(&base);
}

void ThreadDetachCurrent() {
  if (GC_thread_is_registered()) GC_unregister_my_thread();
}

CollectorTuning defaultCollectorTuning(unsigned processors) {
  return {processors < 4 ? 1u : 2u, bytesBetweenCollections};
}

CollectorTuning readCollectorTuning(const zrk::platform::SettingsStore& store, unsigned processors) {
  CollectorTuning tuning = defaultCollectorTuning(processors);
  if (unsigned markers = store.readDword(kernelSettingsKey, markerThreadsValueName).value_or(0)) tuning.markerThreads = markers;
  return tuning;
}

CollectorTuning userCollectorTuning() {
  unsigned processors = std::thread::hardware_concurrency();
  try {
    return readCollectorTuning(zrk::platform::SettingsStore::user(), processors);
  } catch (...) {
    return defaultCollectorTuning(processors);
  }
}

void applyCollectorTuning(const CollectorTuning& tuning) {
  GC_set_markers_count(tuning.markerThreads);
  GC_set_min_bytes_allocd(tuning.bytesBetweenCollections);
}

}  // namespace ZRK::Kernel
