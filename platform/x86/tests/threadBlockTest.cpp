#include "platform/x86/threadBlock.h"

#include <thread>

#include <gtest/gtest.h>

namespace zrk::platform::x86 {
namespace {

uint32_t fsWord(uint32_t offset) {
  uint32_t value;
  asm volatile("movl %%fs:(%1), %0" : "=r"(value) : "r"(offset));
  return value;
}

TEST(ThreadBlock, AttachedBlockIsAddressedThroughFs) {
  ThreadInformationBlock* block = attachThreadBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(currentThreadBlock(), block);
  EXPECT_EQ(fsWord(0x00), endOfChain);
  EXPECT_EQ(fsWord(0x14), 0u);
  EXPECT_EQ(fsWord(0x18), reinterpret_cast<uint32_t>(block));
  int local = 0;
  auto here = reinterpret_cast<uint32_t>(&local);
  EXPECT_LT(fsWord(0x08), here);
  EXPECT_GT(fsWord(0x04), here);
  EXPECT_LT(block->guardLow, block->stackLimit) << "the main stack keeps a guard";
  block->arbitraryUserPointer = 0x1234;
  EXPECT_EQ(fsWord(0x14), 0x1234u);
  EXPECT_EQ(attachThreadBlock(), block) << "attaching twice keeps the block";
  block->arbitraryUserPointer = 0;
  detachThreadBlock();
  EXPECT_EQ(currentThreadBlock(), nullptr);
}

TEST(ThreadBlock, DetachedThreadCanAttachAgain) {
  ASSERT_NE(attachThreadBlock(), nullptr);
  detachThreadBlock();
  ThreadInformationBlock* again = attachThreadBlock();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(fsWord(0x00), endOfChain);
  detachThreadBlock();
}

// Threads that run compiled code attach a block of their own first. (No
// signal is delivered here: qemu's thread-local storage survives threads
// without signals.)
TEST(ThreadBlock, EveryThreadGetsItsOwnBlock) {
  ThreadInformationBlock* mainBlock = attachThreadBlock();
  ASSERT_NE(mainBlock, nullptr);
  mainBlock->arbitraryUserPointer = 0x1111;
  ThreadInformationBlock* otherBlock = nullptr;
  uint32_t otherSelf = 0, otherBacktrack = 1;
  std::thread other([&] {
    otherBlock = attachThreadBlock();
    otherSelf = fsWord(0x18);
    otherBacktrack = fsWord(0x14);
    detachThreadBlock();
  });
  other.join();
  EXPECT_NE(otherBlock, nullptr);
  EXPECT_NE(otherBlock, mainBlock);
  EXPECT_EQ(otherSelf, reinterpret_cast<uint32_t>(otherBlock));
  EXPECT_EQ(otherBacktrack, 0u);
  EXPECT_EQ(fsWord(0x14), 0x1111u) << "the main thread's block is untouched";
  mainBlock->arbitraryUserPointer = 0;
  detachThreadBlock();
}

}  // namespace
}  // namespace zrk::platform::x86
