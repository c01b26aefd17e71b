// The collected heap: the allocation interface over the garbage collector
// that compiled code and every library of the run time use.
//
// Kinds of memory: scanned (may hold pointers, returned cleared), atomic
// (pointer-free, not cleared), typed (scanned only at the words a pointer map
// names) and uncollectable. Every allocation that cannot be satisfied raises
// run-time error 206 "Heap exhausted. Request=%u (0x%08X)" with the requested
// size twice, except the typed and the WCA list-cell routines, which answer
// null. A context (kind, argument) is a memory-profile context opened around
// the allocation only while the memory profiler records.
//
// Collected pointers must be kept where the collector looks: thread stacks,
// registered roots and collected memory, not malloc'd memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"

namespace zrk::platform {
class SettingsStore;
}

namespace ZRK::Kernel {

using Finaliser = void(ZRK_STDCALL*)(void* object);

// A binary: the pointer to its first data byte; the 32-bit word just before
// it holds the byte count plus 4.
using TBinary = unsigned char*;

// A list cell of the language; the empty list is the value 1.
struct ListCell {
  void* head;
  ListCell* tail;
};
inline ListCell* const emptyList = reinterpret_cast<ListCell*>(1);

void* ZRK_STDCALL AllocHeap(size_t size);
void* ZRK_STDCALL AllocAtomicHeap(size_t size);
void* ZRK_STDCALL AllocHeapWithContext(size_t size, uintptr_t kind, uintptr_t argument);
void* ZRK_STDCALL AllocAtomicHeapWithContext(size_t size, uintptr_t kind, uintptr_t argument);
// A null finaliser registers nothing. A finaliser runs once, after the block
// became unreachable; whatever it raises is swallowed.
void* AllocHeapWithFinalization(size_t size, Finaliser finaliser);
void* AllocAtomicHeapWithFinalization(size_t size, Finaliser finaliser);

// Typed allocation: bit i of map set means word i may hold a pointer. Maps
// of 1024 and above have no cached descriptor; such blocks are allocated
// scanned as a whole. Answers null when the heap is exhausted.
void* ZRK_STDCALL AllocHeapWCTS(uintptr_t map, size_t size, uintptr_t kind, uintptr_t argument);
void* AllocHeapWCTSWithFinalization(uintptr_t map, size_t size, Finaliser finaliser, uintptr_t kind,
                                    uintptr_t argument);

void* AllocUncollectableHeap(size_t size);
// Keeps the contents up to the smaller size and the kind of the block.
void* ReAllocHeap(void* block, size_t size);
// Frees the block at once; null is ignored.
void ReleaseHeap(void* block);

// Strings: room for n characters and the terminator, which is written.
char16_t* AllocHeapString(size_t n);
char16_t* AllocHeapStringWithContext(size_t n, uintptr_t kind);
char16_t* ZRK_STDCALL CopyStringToHeap(const char16_t* text);
char16_t* CopyStringToHeapWithLength(const char16_t* text, size_t n);

// Count 0 gives the one static empty binary.
TBinary ZRK_STDCALL CreateBinary(size_t count, bool atomic);
TBinary CopyBinaryToHeapEx(const unsigned char* binary, bool atomic);
TBinary ZRK_STDCALL CopyBinaryToHeap(const unsigned char* binary);
uint32_t binarySizeWord(const unsigned char* binary);
inline size_t binaryByteCount(const unsigned char* binary) { return binarySizeWord(binary) - 4; }

ListCell* MEM_alloc_listElementP();
ListCell* ZRK_STDCALL MEM_alloc_listElementWithContextP();
// Only the tail is scanned; answers null when the heap is exhausted.
ListCell* ZRK_STDCALL MEM_alloc_listElementWCAP();

// The static table of 257 words, word k holding k, plus n bytes: n = k words
// points at a word holding k (a functor term without arguments).
const uintptr_t* ZRK_STDCALL MEM_alloc_nullfunctor(size_t n);

// The start of the collected block holding address (interior pointers
// allowed), or null.
void* GetAllocatedMemoryBaseAddress(const void* address);
// The cell is cleared when the collected block holding object becomes
// unreachable; an object outside the collected heap registers nothing.
void RegisterWeakPointer(void** cell, const void* object);
void UnRegisterWeakPointer(void** cell);

void GarbageCollectorDisable();
// Never takes the counter below 0.
void GarbageCollectorEnable();
void GarbageCollector();
int FinalizeAll();
size_t FreeHeapSize();
size_t UsedHeapSize();
size_t GetTotalStackBlackListed();
size_t FreeStackSize();
size_t UsedStackSize();

// Makes the calling thread known to the collector; threads that run
// collected code and were not created through the collector call it first,
// and ThreadDetachCurrent before they end.
void ThreadAttachCurrent();
void ThreadDetachCurrent();

// How the collector is set up when the kernel loads. The run time's callers
// allocate much and keep little (compiled code's terms, the disassembler's
// line per instruction), so a collection finds a small live heap; what
// costs is how often collections come and how many threads each one wakes.
// - markerThreads: the threads that mark during a collection, the caller
//   included. The DWORD setting "CollectorMarkerThreads" under the kernel's
//   settings key; when it is missing or 0, 1 on a machine of fewer than 4
//   processors and 2 on a larger one (more markers cost more to wake than
//   they save on a small heap, and save little on a large one).
// - bytesBetweenCollections: the fewest bytes allocated between two
//   collections, whatever the collector's free-space rule would allow.
// The collector's own GC_MARKERS variable, when set, still overrides.
struct CollectorTuning {
  unsigned markerThreads;
  size_t bytesBetweenCollections;
};
inline constexpr std::u16string_view markerThreadsValueName = u"CollectorMarkerThreads";
inline constexpr size_t bytesBetweenCollections = 4 << 20;

CollectorTuning defaultCollectorTuning(unsigned processors);
CollectorTuning readCollectorTuning(const zrk::platform::SettingsStore& store, unsigned processors);
// The tuning from the current user's settings and this machine's processors;
// an unreadable store counts as no setting.
CollectorTuning userCollectorTuning();
// Takes effect only before the collector starts.
void applyCollectorTuning(const CollectorTuning& tuning);

}  // namespace ZRK::Kernel
