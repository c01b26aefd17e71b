#include "platform/memoryMap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

TEST(MemoryMap, QuestionsAboutGivenMappings) {
  MemoryMap map({{0x3000, 0x4000, true, true, false},
                 {0x1000, 0x2000, true, false, true},
                 {0x2000, 0x3000, true, true, false},
                 {0x6000, 0x7000, true, true, false},
                 {0x7000, 0x8000, false, false, false}});
  struct Case {
    uintptr_t address;
    size_t size;
    bool found, code, readable, writable;
  };
  const Case cases[] = {
      {0x0FFF, 1, false, false, false, false},  // below every mapping
      {0x1000, 1, true, true, true, false},     // first byte
      {0x1FFF, 1, true, true, true, false},     // last byte
      {0x1FFC, 8, true, true, true, false},     // readable across two mappings, one not writable
      {0x2000, 8, true, false, true, true},     // the next mapping
      {0x2FFC, 8, true, false, true, true},     // across two mappings that follow on
      {0x3FFC, 8, true, false, false, false},   // runs into a gap
      {0x4000, 1, false, false, false, false},  // in the gap
      {0x6FFF, 1, true, false, true, true},
      {0x6FFF, 2, true, false, false, false},   // runs into memory without access
      {0x8000, 1, false, false, false, false},  // one past the end
      {UINTPTR_MAX, 2, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(map.find(c.address) != nullptr, c.found);
    EXPECT_EQ(map.isCode(c.address), c.code);
    EXPECT_EQ(map.isReadable(c.address, c.size), c.readable);
    EXPECT_EQ(map.isWritable(c.address, c.size), c.writable);
  }
  EXPECT_TRUE(map.isReadable(0x4000, 0));
  EXPECT_TRUE(map.isWritable(0x4000, 0));

  struct Extent {
    uintptr_t address, limit, end;
  };
  const Extent extents[] = {
      {0x1000, 0x1800, 0x1800},  // cut at the limit
      {0x1800, 0x9000, 0x4000},  // across three mappings to the gap
      {0x6800, 0x9000, 0x7000},  // to memory without access
      {0x4000, 0x5000, 0x4000},  // unreadable start
      {0x1800, 0x1000, 0x1800},  // a limit below the start
  };
  for (const Extent& e : extents) EXPECT_EQ(map.readableEnd(e.address, e.limit), e.end) << std::hex << e.address;
}

TEST(MemoryMap, NamesTheFilesItMaps) {
  char own[4096];
  ssize_t n = ::readlink("/proc/self/exe", own, sizeof own - 1);
  ASSERT_GT(n, 0);
  own[n] = 0;
  const MemoryMap map = MemoryMap::current();
  bool found = false;
  for (const MemoryMapping& m : map.mappings()) {
    found = found || m.file == own;
    if (!m.file.empty()) EXPECT_EQ(m.file.front(), '/') << m.file;
  }
  EXPECT_TRUE(found) << own;
}

// Mappings of the test's own making: qemu's user mode shows the text of
// the dynamic linker's modules without the execute flag.
TEST(MemoryMap, TheProcessAsItIs) {
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  struct Made {
    int protection;
    bool writable, executable;
  };
  const Made made[] = {
      {PROT_READ, false, false},
      {PROT_READ | PROT_EXEC, false, true},
      {PROT_READ | PROT_WRITE, true, false},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.protection);
    void* at = ::mmap(nullptr, page, m.protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(at, MAP_FAILED);
    const auto address = reinterpret_cast<uintptr_t>(at);
    MemoryMap map = MemoryMap::current();
    const MemoryMapping* mapping = map.find(address + page - 1);
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->readable);
    EXPECT_EQ(mapping->writable, m.writable);
    EXPECT_EQ(mapping->executable, m.executable);
    EXPECT_EQ(map.isCode(address), m.executable);
    EXPECT_EQ(map.isWritable(address, page), m.writable);
    ::munmap(at, page);
  }
  int local = 0;
  EXPECT_TRUE(MemoryMap::current().isWritable(reinterpret_cast<uintptr_t>(&local), sizeof local));
}

}  // namespace
}  // namespace zrk::platform
