#include "runtime/kernel/symbolTable.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/rootRanges.h"

namespace ZRK::RunTime {

namespace {

using ZRK::Kernel::context::runTimeInternals;

// One generation of the table. Its fields never change after publication
// except the slots, which are filled under the lock (hash first, string
// last, so that a lock-free reader that sees a string sees its hash).
struct Generation {
  uint32_t capacity;
  uint32_t limit;
  std::atomic<uint32_t>* hashes;
  std::atomic<const char16_t*>* strings;
};

// The generation pointer is a root of the kernel's; the count is the table's, across generations.
ZRK_GC_ROOT std::atomic<Generation*> current{nullptr};
uint32_t count = 0;
std::mutex insertLock;

Generation* makeGeneration(uint32_t capacity) {
  using namespace ZRK::Kernel;
  auto* g = static_cast<Generation*>(AllocHeapWithContext(sizeof(Generation), runTimeInternals, 0));
  g->capacity = capacity;
  g->limit = static_cast<uint32_t>(uint64_t(capacity) * 70 / 100);
  auto* hashes = AllocAtomicHeapWithContext(size_t(capacity) * sizeof(uint32_t), runTimeInternals, 0);
  std::memset(hashes, 0, size_t(capacity) * sizeof(uint32_t));
  g->hashes = static_cast<std::atomic<uint32_t>*>(hashes);
  g->strings = static_cast<std::atomic<const char16_t*>*>(
      AllocHeapWithContext(size_t(capacity) * sizeof(const char16_t*), runTimeInternals, 0));
  return g;
}

Generation* table() {
  Generation* g = current.load(std::memory_order_acquire);
  if (g) return g;
  std::lock_guard hold(insertLock);
  g = current.load(std::memory_order_acquire);
  if (!g) {
    g = makeGeneration(initialSymbolCapacity);
    current.store(g, std::memory_order_release);
  }
  return g;
}

// A stored string equals the key when it holds the key's characters and
// ends right after them.
bool sameText(const char16_t* stored, std::u16string_view key) {
  return std::char_traits<char16_t>::compare(stored, key.data(), key.size()) == 0 && stored[key.size()] == 0;
}

struct Probe {
  uint32_t slot;
  const char16_t* found;
};

// Walks from hash mod capacity to the slot holding the text or to the
// first empty slot.
Probe probe(const Generation& g, uint32_t hash, std::u16string_view key) {
  uint32_t slot = hash % g.capacity;
  while (const char16_t* stored = g.strings[slot].load(std::memory_order_acquire)) {
    if (g.hashes[slot].load(std::memory_order_relaxed) == hash && sameText(stored, key)) return {slot, stored};
    slot = slot + 1 == g.capacity ? 0 : slot + 1;
  }
  return {slot, nullptr};
}

void store(Generation& g, uint32_t slot, uint32_t hash, const char16_t* symbol) {
  g.hashes[slot].store(hash, std::memory_order_relaxed);
  g.strings[slot].store(symbol, std::memory_order_release);
}

// Builds the next generation whole, then publishes it; a reader still on the
// old one finds every symbol it held.
void grow(const Generation& old) {
  Generation* g = makeGeneration(old.capacity * 2 + 1);
  for (uint32_t i = 0; i < old.capacity; ++i)
    if (const char16_t* s = old.strings[i].load(std::memory_order_relaxed)) {
      uint32_t hash = old.hashes[i].load(std::memory_order_relaxed);
      store(*g, probe(*g, hash, s).slot, hash, s);
    }
  current.store(g, std::memory_order_release);
}

const char16_t* insert(std::u16string_view key, const char16_t* text, bool copy) {
  uint32_t hash = hashUnits(key.data(), key.size());
  if (const char16_t* found = probe(*table(), hash, key).found) return found;
  const char16_t* symbol = copy ? ZRK::Kernel::CopyStringToHeapWithLength(key.data(), key.size()) : text;
  std::lock_guard hold(insertLock);
  Generation* g = current.load(std::memory_order_acquire);
  Probe p = probe(*g, hash, key);
  if (p.found) return p.found;
  store(*g, p.slot, hash, symbol);
  // Growth allocates under the lock; the guard releases it should the heap
  // be exhausted, and the symbol stays stored in the older generation.
  if (++count > g->limit) grow(*g);
  return symbol;
}

}  // namespace

uint32_t hashUnits(const char16_t* u, size_t n) {
  uint32_t h = 0x9E3779B9;
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    h += u[i];
    h ^= ((h << 5) ^ uint32_t(u[i + 1])) << 11;
    h += h >> 11;
  }
  if (n % 2) {
    h += u[n - 1];
    h ^= h << 11;
    h += h >> 17;
  }
  h ^= h << 3;
  h += h >> 5;
  h ^= h << 2;
  h += h >> 15;
  h ^= h << 10;
  return h ? h : 0x80000000;
}

uint32_t ZRK_STDCALL HashValueString(const char16_t* text) {
  return hashUnits(text, std::char_traits<char16_t>::length(text));
}

void HashValueString_Zarnik(const char16_t* text, uint32_t* result) { *result = HashValueString(text); }

const char16_t* ZRK_STDCALL InsertSymbol(const char16_t* text) { return insertSymbol(text, true); }

const char16_t* ZRK_STDCALL InsertSymbolWithLength(const char16_t* text, size_t length) {
  return insert(std::u16string_view(text, length), text, true);
}

const char16_t* insertSymbol(const char16_t* text, bool copy) { return insert(std::u16string_view(text), text, copy); }

SymbolTableStatistics symbolTableStatistics() {
  table();
  std::lock_guard hold(insertLock);
  Generation* g = current.load(std::memory_order_acquire);
  return {g->capacity, g->limit, count};
}

}  // namespace ZRK::RunTime
