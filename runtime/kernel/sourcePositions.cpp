#include "runtime/kernel/sourcePositions.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/imageBase.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/rootRanges.h"

#if defined(ZRK_X86)
#include "runtime/kernel/x86/executionModel.h"
#endif

namespace ZRK::Kernel {

namespace {

// The cache: chains of collected entries, pushed lock-free and never
// removed, so that readers need no lock and a raise (an exhausted heap)
// can never leave one held. Two threads that miss the same address both
// push it; either entry answers alike. Forgetting replaces the whole
// bucket array.
struct CachedPosition {
  CachedPosition* next;
  uintptr_t address;
  SourcePosition position;
};
constexpr size_t cacheBuckets = 256;
struct Cache {
  std::atomic<CachedPosition*> buckets[cacheBuckets];
};
ZRK_GC_ROOT std::atomic<Cache*> cache{nullptr};

std::atomic<CachedPosition*>& bucketOf(Cache& c, uintptr_t address) {
  return c.buckets[(address ^ address >> 8) % cacheBuckets];
}

std::optional<SourcePosition> cached(uintptr_t address) {
  Cache* c = cache.load(std::memory_order_acquire);
  if (!c) return std::nullopt;
  for (CachedPosition* entry = bucketOf(*c, address).load(std::memory_order_acquire); entry; entry = entry->next)
    if (entry->address == address) return entry->position;
  return std::nullopt;
}

void remember(uintptr_t address, SourcePosition position) {
  Cache* c = cache.load(std::memory_order_acquire);
  if (!c) {
    // Collected memory comes cleared: every bucket starts empty.
    auto* fresh = static_cast<Cache*>(AllocHeapWithContext(sizeof(Cache), context::lineTables, 0));
    c = cache.compare_exchange_strong(c, fresh, std::memory_order_acq_rel) ? fresh : c;
  }
  auto* entry = static_cast<CachedPosition*>(AllocHeapWithContext(sizeof(CachedPosition), context::lineTables, 0));
  entry->address = address;
  entry->position = position;
  std::atomic<CachedPosition*>& bucket = bucketOf(*c, address);
  entry->next = bucket.load(std::memory_order_relaxed);
  while (!bucket.compare_exchange_weak(entry->next, entry, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

// The last module whose table was read: tables are read whole, and the
// addresses asked about mostly lie in one module.
struct LoadedTable {
  const void* base;
  LineTable* table;
};
ZRK_GC_ROOT std::atomic<LoadedTable*> lastTable{nullptr};

constexpr size_t longestName = 255;  // the table keeps a length byte

// The 8-bit name (UTF-8 on this platform) as UTF-16 on the collected heap.
const char16_t* heapFileName(const char* name) {
  char16_t converted[longestName + 1];
  size_t length = 0;
  {
    // No C++ object may outlive this block: the allocation below may raise.
    std::u16string text = zrk::fromUtf8Lossy(std::string_view(name).substr(0, longestName));
    length = std::min(text.size(), longestName);
    std::copy_n(text.begin(), length, converted);
  }
  char16_t* file = AllocHeapStringWithContext(length, context::errorManagement);
  std::copy_n(converted, length, file);
  return file;
}

bool endsWithIgnoringCase(std::u16string_view text, std::u16string_view tail) {
  return text.size() >= tail.size() && zrk::path::equalNames(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

LineTable* moduleLineTable(const void* base) {
  if (LoadedTable* last = lastTable.load(std::memory_order_acquire); last && last->base == base) return last->table;
  LineTable* table = loadLineTable(base);
  auto* loaded = static_cast<LoadedTable*>(AllocHeapWithContext(sizeof(LoadedTable), context::lineTables, 0));
  *loaded = {base, table};
  lastTable.store(loaded, std::memory_order_release);
  return table;
}

std::optional<SourcePosition> sourcePositionIn(const LineTable& table, const void* base, uintptr_t address) {
  const uintptr_t code = reinterpret_cast<uintptr_t>(base) + codeSectionOffset;
  if (address < code || address - code > UINT32_MAX) return std::nullopt;
  std::optional<SourceLine> found = findSourceLine(table, static_cast<uint32_t>(address - code));
  if (!found) return std::nullopt;
  return SourcePosition{found->line, heapFileName(found->name)};
}

std::optional<SourcePosition> GetLineFromAddrZarnik(uintptr_t address) {
  if (auto position = cached(address)) return position;
  std::optional<const void*> module = zrk::platform::allocationBaseOf(reinterpret_cast<const void*>(address));
  const void* base = module ? *module : zrk::platform::programImageBase();
  LineTable* table = moduleLineTable(base);
  if (!table) return std::nullopt;
  std::optional<SourcePosition> position = sourcePositionIn(*table, base, address);
  if (position) remember(address, *position);
  return position;
}

void forgetSourcePositions() {
  cache.store(nullptr, std::memory_order_release);
  lastTable.store(nullptr, std::memory_order_release);
}

bool isRunTimeSourceName(const char16_t* file) {
  if (!file) return false;
  std::u16string_view name(file);
  return name.size() > 5 &&
         (endsWithIgnoringCase(name, u".cpp") || endsWithIgnoringCase(name, u".h") || endsWithIgnoringCase(name, u".c"));
}

#if defined(ZRK_X86)
namespace {

// Every C++ object of the query is gone when this returns, so that the
// export may leave through Run_Fail.
__attribute__((noinline)) bool storeLineFromAddr(const void* address, unsigned* line, const char16_t** file) {
  std::optional<SourcePosition> position = GetLineFromAddrZarnik(reinterpret_cast<uintptr_t>(address));
  if (!position) return false;
  *line = position->line;
  *file = position->file;
  return true;
}

}  // namespace

void ZRK_STDCALL x86::GetLineFromAddrZarnik(const void* address, unsigned* line, const char16_t** file) {
  if (storeLineFromAddr(address, line, file)) return;
  Run_Fail();
  __builtin_unreachable();
}
#endif

}  // namespace ZRK::Kernel
