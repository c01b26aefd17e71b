#include "runtime/kernel/callProfile.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/memoryAccess.h"

namespace ZRK::Kernel {

using zrk::platform::isReadable;

namespace {

struct FullEntry {
  unsigned count;
  unsigned nesting;
  int64_t start;
  int64_t total;
};

// The tables hold code addresses and numbers only, nothing the collector
// must see.
std::mutex profileLock;
std::unordered_map<uintptr_t, FullEntry> fullTable;
std::unordered_map<uintptr_t, unsigned> minimalTable;

// The performance counter: nanoseconds of the monotonic clock.
int64_t performanceCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Reported {
  std::u16string name;
  unsigned count;
  int64_t total;
};

constexpr size_t callInstructionSize = 5;

}  // namespace

std::u16string profiledName(uintptr_t key) {
  constexpr std::u16string_view unloaded = u"-- unloaded --";
  // Memory before a key that a module did not lay out as a profiled entry
  // need not be readable at all: the walk asks about each page at the first
  // address it reads there, and a walk that reaches an unreadable page
  // finds no name.
  constexpr uintptr_t pageSize = 4096;
  uintptr_t readablePage = 0;
  auto readable = [&](uintptr_t address) {
    uintptr_t page = address & ~(pageSize - 1);
    if (page == readablePage && page != 0) return true;
    if (!isReadable(reinterpret_cast<const void*>(address), 1)) return false;
    readablePage = page;
    return true;
  };
  if (!readable(key)) return std::u16string(unloaded);
  // Back over the padding to the name's last character, then over its
  // characters to the zero unit before it.
  auto p = key - callInstructionSize - 1;
  for (; readable(p); --p)
    if (*reinterpret_cast<const unsigned char*>(p) != 0) break;
  if (!readable(p)) return std::u16string(unloaded);
  p = (p + 1) & ~uintptr_t(1);
  for (; readable(p); p -= 2)
    if (*reinterpret_cast<const char16_t*>(p) == 0) return reinterpret_cast<const char16_t*>(p + 2);
  return std::u16string(unloaded);
}

// The lock and the tables exist from the kernel's load on; nothing is left to
// create.
void ZRK_STDCALL InitiateProfile() {}

void ZRK_STDCALL RegisteredCall(uintptr_t key) {
  std::lock_guard hold(profileLock);
  auto [it, inserted] = fullTable.try_emplace(key, FullEntry{1, 1, performanceCounter(), 0});
  if (inserted) return;
  FullEntry& e = it->second;
  ++e.count;
  if (e.nesting == 0) e.start = performanceCounter();
  ++e.nesting;
}

void ZRK_STDCALL RegisteredEndCall(uintptr_t key) {
  std::lock_guard hold(profileLock);
  auto it = fullTable.find(key);
  if (it == fullTable.end() || it->second.nesting == 0) return;
  FullEntry& e = it->second;
  if (--e.nesting == 0) e.total += performanceCounter() - e.start;
}

void ZRK_STDCALL RegisteredCallMinProfile(uintptr_t key) {
  std::lock_guard hold(profileLock);
  ++minimalTable[key];
}

void ZRK_STDCALL Reset() {
  std::lock_guard hold(profileLock);
  fullTable.clear();
  minimalTable.clear();
}

unsigned ZRK_STDCALL profileCount() {
  std::lock_guard hold(profileLock);
  return static_cast<unsigned>(fullTable.size() + minimalTable.size());
}

void ZRK_STDCALL Transfer7(ProfileCallback callback) {
  // The tables are copied under the lock; names are read and the callback
  // runs outside it, so neither a fault of a name nor the callback's work
  // can hold other threads.
  std::vector<std::pair<uintptr_t, unsigned>> minimal;
  std::vector<std::pair<uintptr_t, FullEntry>> full;
  {
    std::lock_guard hold(profileLock);
    minimal.assign(minimalTable.begin(), minimalTable.end());
    full.assign(fullTable.begin(), fullTable.end());
  }
  std::vector<Reported> reported;
  for (auto [key, count] : minimal) reported.push_back({profiledName(key), count, 0});
  std::sort(reported.begin(), reported.end(), [](const Reported& a, const Reported& b) {
    return std::tie(b.count, a.name) < std::tie(a.count, b.name);
  });
  const int64_t zero = 0;
  for (const auto& r : reported) callback(r.name.c_str(), r.count, &zero);

  reported.clear();
  for (const auto& [key, e] : full) reported.push_back({profiledName(key), e.count, e.total});
  std::sort(reported.begin(), reported.end(), [](const Reported& a, const Reported& b) {
    return std::tie(b.total, b.count, a.name) < std::tie(a.total, a.count, b.name);
  });
  for (const auto& r : reported) callback(r.name.c_str(), r.count, &r.total);
}

}  // namespace ZRK::Kernel
