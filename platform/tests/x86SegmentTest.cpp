// The x86 build runs as 32-bit code: a data segment described in the local
// descriptor table and loaded into FS addresses a block of our own, the way
// the run time addresses its per-thread block.
#include <asm/ldt.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#include <gtest/gtest.h>

namespace {

uint32_t readFs(uint32_t offset) {
  uint32_t value;
  asm volatile("movl %%fs:(%1), %0" : "=r"(value) : "r"(offset));
  return value;
}

TEST(X86Segment, FsRelativeWordsComeFromOurBlock) {
  static_assert(sizeof(void*) == 4, "the x86 build is 32-bit");
  alignas(16) static uint32_t block[8] = {0xFFFFFFFF, 0, 0, 0, 0, 0x12345678, 0, 0};
  user_desc entry{};
  entry.entry_number = 0;
  entry.base_addr = reinterpret_cast<uint32_t>(block);
  entry.limit = sizeof block - 1;
  entry.seg_32bit = 1;
  entry.useable = 1;
  ASSERT_EQ(syscall(SYS_modify_ldt, 1, &entry, sizeof entry), 0);
  uint16_t savedFs;
  asm volatile("movw %%fs, %0" : "=r"(savedFs));
  uint16_t selector = (0 << 3) | 4 | 3;  // LDT entry 0, privilege 3
  asm volatile("movw %0, %%fs" : : "r"(selector));
  uint32_t top = readFs(0);
  uint32_t backtrack = readFs(0x14);
  asm volatile("movw %0, %%fs" : : "r"(savedFs));
  EXPECT_EQ(top, 0xFFFFFFFFu);
  EXPECT_EQ(backtrack, 0x12345678u);
}

}  // namespace
