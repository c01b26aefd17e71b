#include "runtime/kernel/callProfile.h"

#include <sys/mman.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/kernel/tests/profileTransfer.h"

namespace ZRK::Kernel {
namespace {

// A profiled entry as the compiler lays it out: a zero unit, the name with
// its terminator, zero bytes, then the 5-byte call; the key follows the call.
struct ProfiledEntry {
  alignas(4) unsigned char bytes[64] = {};
  explicit ProfiledEntry(std::u16string_view name) {
    std::memcpy(bytes + 2, name.data(), name.size() * 2);
    size_t call = 2 + name.size() * 2 + 2 + 3;
    const unsigned char instruction[5] = {0xE8, 0x10, 0x20, 0x30, 0x40};
    std::memcpy(bytes + call, instruction, 5);
    keyOffset = call + 5;
  }
  uintptr_t key() const { return reinterpret_cast<uintptr_t>(bytes + keyOffset); }
  size_t keyOffset;
};

using Lines = std::vector<TransferredLine>;

class CallProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    InitiateProfile();
    Reset();
  }
};

TEST_F(CallProfile, NameIsFoundFromTheKey) {
  for (std::u16string_view name : {u"p", u"pred", u"longer::predicate"}) {
    ProfiledEntry entry(name);
    EXPECT_EQ(profiledName(entry.key()), name);
  }
  EXPECT_EQ(profiledName(16), u"-- unloaded --");
}

// A key at the start of readable memory with nothing but zeros before it
// within the page: the search for the name reaches the unreadable page
// below and stops there.
TEST_F(CallProfile, NameSearchStopsAtUnreadableMemory) {
  constexpr size_t page = 4096;
  void* pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(pages, page, PROT_NONE), 0);
  auto secondPage = reinterpret_cast<uintptr_t>(pages) + page;
  EXPECT_EQ(profiledName(secondPage + 16), u"-- unloaded --") << "zeros down to the unreadable page";
  std::memcpy(reinterpret_cast<void*>(secondPage), u"name", 8);
  EXPECT_EQ(profiledName(secondPage + 16), u"-- unloaded --") << "a name without the zero unit before it";
  munmap(pages, 2 * page);
}

TEST_F(CallProfile, RecursionIsCountedEachTimeAndTimedOnce) {
  ProfiledEntry entry(u"rec");
  for (int i = 0; i < 3; ++i) RegisteredCall(entry.key());
  for (int i = 0; i < 3; ++i) RegisteredEndCall(entry.key());
  RegisteredEndCall(entry.key());
  ProfiledEntry never(u"never");
  RegisteredEndCall(never.key());
  EXPECT_EQ(profileCount(), 1u);
  Lines lines = transferredLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, u"rec");
  EXPECT_EQ(lines[0].count, 3u);
  EXPECT_GE(lines[0].time, 0);
}

TEST_F(CallProfile, EmptyTablesCallNothing) { EXPECT_TRUE(transferredLines().empty()); }

TEST_F(CallProfile, MinimalProfileIsReportedByCountThenName) {
  ProfiledEntry b(u"b"), a(u"a"), c(u"c");
  for (auto* e : {&b, &a, &c, &c}) RegisteredCallMinProfile(e->key());
  EXPECT_EQ(transferredLines(), (Lines{{u"c", 2, 0}, {u"a", 1, 0}, {u"b", 1, 0}}));
  Reset();
  EXPECT_EQ(profileCount(), 0u);
}

}  // namespace
}  // namespace ZRK::Kernel
