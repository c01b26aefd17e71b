// How the exports hand out results: stored through the caller's pointers,
// or a failure (Run_Fail) when there is none. Run_Fail leaves the export
// without running destructors, so a caller computes its result (and drops
// its temporaries) in a statement of its own before handing it here.
#pragma once

#include <cstring>
#include <optional>
#include <string_view>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/statistics.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/x86/executionModel.h"

namespace chainDB::exported {

// Memory of the external database in the memory profile.
inline constexpr uintptr_t externalDatabaseContext = 18;

inline void succeedIf(bool success) {
  if (!success) ZRK::Kernel::Run_Fail();
}

template <typename T>
void storeOrFail(T* out, std::optional<T> value) {
  succeedIf(value.has_value());
  *out = *value;
}

// A new string of the collected heap.
inline char16_t* heapText(std::u16string_view text) {
  char16_t* copy = ZRK::Kernel::AllocHeapStringWithContext(text.size(), externalDatabaseContext);
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  return copy;
}

inline void storeStatistics(const DatabaseStatistics& s, uint32_t* terms, uint32_t* memoryBytes,
                            uint32_t* bytesInUse, uint32_t* freeDiskBytes) {
  *terms = s.terms;
  *memoryBytes = s.memoryBytes;
  *bytesInUse = s.bytesInUse;
  *freeDiskBytes = s.freeDiskBytes;
}

inline void storeStatistics(const BtreeStatistics& s, uint32_t* keys, uint32_t* nodes, uint32_t* depth,
                            uint32_t* keyLength, uint32_t* order, uint32_t* nodeSize) {
  *keys = s.keys;
  *nodes = s.nodes;
  *depth = s.depth;
  *keyLength = s.keyLength;
  *order = s.order;
  *nodeSize = s.nodeSize;
}

// The entry under the selector's cursor: its key, as text() gives it for
// the caller, stored in *key, and its reference; empty without one.
template <typename Text>
std::optional<Ref> currentKey(FILEDESCR& db, SelectorId selector, char16_t** key, Text&& text) {
  std::optional<KeyEntry> current = KeyCurrent(db, selector);
  if (!current) return std::nullopt;
  *key = heapText(text(current->key));
  return current->ref;
}

}  // namespace chainDB::exported
