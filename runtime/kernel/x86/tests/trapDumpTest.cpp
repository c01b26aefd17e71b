// The crash dump the trap handler writes for every exception it catches
// while one is requested: the exception where it happened, not where the
// trap resumes.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "platform/process.h"
#include "platform/tests/lldbReader.h"
#include "platform/tests/requestedDumpFolder.h"
#include "runtime/kernel/x86/tests/fixtures.h"

namespace ZRK::Kernel {
namespace {

using zrk::format;
using zrk::platform::testing::RequestedDumpFolder;

extern "C" const char trapDumpFaultAt[];
constexpr uint32_t markedEdx = 0x5A5A1234;

// A read through a null pointer (not the single-fact read) with EDX marked.
__attribute__((noinline)) void faultWithMarkedEdx(void*) {
  asm volatile(
      "movl $0x5A5A1234, %%edx\n\t"
      "xorl %%eax, %%eax\n"
      ".globl trapDumpFaultAt\n"
      "trapDumpFaultAt:\n\t"
      "movl (%%eax), %%ecx" ::: "eax", "ecx", "edx", "memory");
}

trapInfo_interface* caughtFault() {
  uint32_t o[16] = {};
  return fixtureTrapped(o, faultWithMarkedEdx, nullptr);
}

TEST(TrapDump, NoRequestNoDump) {
  RequestedDumpFolder dumps;
  trapInfo_interface* info = caughtFault();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u);
  EXPECT_FALSE(std::filesystem::exists(dumps.dumpPath()));
}

TEST(TrapDump, CaughtFaultIsDumpedWhereItHappened) {
  RequestedDumpFolder dumps;
  dumps.request();
  trapInfo_interface* info = caughtFault();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->errorCode, 1u) << "the trap still takes the fault";
  ASSERT_TRUE(std::filesystem::exists(dumps.dumpPath()));
  if (!zrk::platform::testing::lldbAvailable()) GTEST_SKIP() << "lldb is not installed: the dump is not read back";
  auto view = zrk::platform::testing::readDumpWithLldb(dumps.dumpPath());
  ASSERT_TRUE(view);
  auto faultAt = reinterpret_cast<uintptr_t>(trapDumpFaultAt);
  EXPECT_NE(view->find(format("Exception 0xc0000005 encountered at address 0x%06x", faultAt)), std::string::npos) << *view;
  EXPECT_NE(view->find(format("tid = 0x%04x", zrk::platform::currentThreadId())), std::string::npos) << *view;
  EXPECT_NE(view->find(format("edx = 0x%08x", markedEdx)), std::string::npos) << *view;
  EXPECT_NE(view->find(format("eip = 0x%08x", faultAt)), std::string::npos) << *view;
  EXPECT_NE(view->find("kernelX86Tests"), std::string::npos) << *view;
}

}  // namespace
}  // namespace ZRK::Kernel
