#include "platform/memoryAccess.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

namespace zrk::platform {
namespace {

// Three pages: readable, inaccessible, then given back to the system.
class ProbePages : public ::testing::Test {
 protected:
  void SetUp() override {
    page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* block = ::mmap(nullptr, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    base = static_cast<char*>(block);
    ASSERT_EQ(::mprotect(base + page, page, PROT_NONE), 0);
    ASSERT_EQ(::munmap(base + 2 * page, page), 0);
  }
  void TearDown() override { ::munmap(base, 2 * page); }

  size_t page = 0;
  char* base = nullptr;
};

TEST_F(ProbePages, AnswersWithoutFaulting) {
  struct Case {
    size_t offset;
    size_t size;
    bool readable;
  };
  const Case cases[] = {
      {0, 1, true},                // first byte of the readable page
      {0, page, true},             // the whole page
      {page - 4, 4, true},         // the last word
      {page - 4, 8, false},        // runs into the inaccessible page
      {page, 1, false},            // inaccessible
      {2 * page, 1, false},        // unmapped
      {2 * page - 1, 2, false},    // inaccessible into unmapped
      {0, 3 * page, false},        // more than one chunk, failing late
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isReadable(base + c.offset, c.size), c.readable) << "offset " << c.offset << " size " << c.size;
  }
}

// Protections come back as they were given; a protection the system does
// not know is refused.
TEST_F(ProbePages, ProtectionsAreReadAndChanged) {
  EXPECT_EQ(pageProtection(base), PROT_READ | PROT_WRITE);
  EXPECT_EQ(pageProtection(base + page), PROT_NONE);
  EXPECT_EQ(pageProtection(base + 2 * page), readWriteExecuteProtection());  // unmapped: unknown
  ASSERT_TRUE(protectPages(base + 10, 4, PROT_READ));  // the whole page that holds the range
  EXPECT_EQ(pageProtection(base), PROT_READ);
  EXPECT_EQ(pageProtection(base + page - 1), PROT_READ);
  EXPECT_TRUE(protectPages(base, page, PROT_READ | PROT_WRITE));
  EXPECT_EQ(pageProtection(base), PROT_READ | PROT_WRITE);
  EXPECT_FALSE(protectPages(base, 1, 0x7F0000));
}

TEST(MemoryAccess, NullAndEmpty) {
  EXPECT_FALSE(isReadable(nullptr, 4));
  EXPECT_TRUE(isReadable(nullptr, 0));
}

}  // namespace
}  // namespace zrk::platform
