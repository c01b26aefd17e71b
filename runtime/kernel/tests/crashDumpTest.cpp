// The crash dump that the last resort writes while one is requested, read
// back with lldb.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "platform/process.h"
#include "platform/tests/lldbReader.h"
#include "platform/tests/requestedDumpFolder.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"

namespace ZRK::Kernel {
namespace {

using zrk::format;
using zrk::platform::testing::RequestedDumpFolder;

unsigned runQuietly(TrappedRoutine routine) {
  ::testing::internal::CaptureStderr();
  unsigned result = RunTrappedProgramWithDiagnostics(routine);
  ::testing::internal::GetCapturedStderr();
  return result;
}

void exitWith2000() { ZRK_ErrorExit(2000); }

// A system exception and the text lldb gives its stop reason.
#if defined(ZRK_X86)
extern "C" const char crashDumpFaultAt[];
__attribute__((noinline)) void systemException() {
  asm volatile(
      "xorl %%eax, %%eax\n"
      ".globl crashDumpFaultAt\n"
      "crashDumpFaultAt:\n\t"
      "movl (%%eax), %%ecx" ::: "eax", "ecx", "memory");
}
std::string systemExceptionStop() {
  return format("Exception 0xc0000005 encountered at address 0x%06x", reinterpret_cast<uintptr_t>(crashDumpFaultAt));
}
#else
void systemException() { throw 42; }  // the host build's stand-in: a C++ exception
std::string systemExceptionStop() { return "Exception 0xe06d7363 encountered"; }
#endif

std::string lldbView(const std::string& dump) {
  auto output = zrk::platform::testing::readDumpWithLldb(dump);
  EXPECT_TRUE(output);
  return output.value_or("");
}

TEST(CrashDump, NoRequestNoDump) {
  RequestedDumpFolder dumps;
  EXPECT_EQ(runQuietly(exitWith2000), 2000u);
  EXPECT_FALSE(std::filesystem::exists(dumps.dumpPath()));
}

TEST(CrashDump, KernelErrorIsDumpedWithoutExceptionStream) {
  RequestedDumpFolder dumps;
  dumps.request();
  EXPECT_EQ(runQuietly(exitWith2000), 2000u);
  ASSERT_TRUE(std::filesystem::exists(dumps.dumpPath()));
  if (!zrk::platform::testing::lldbAvailable()) GTEST_SKIP() << "lldb is not installed: the dump is not read back";
  std::string view = lldbView(dumps.dumpPath());
  EXPECT_NE(view.find(format("Process %u stopped", zrk::platform::currentProcessId())), std::string::npos) << view;
  EXPECT_NE(view.find(format("tid = 0x%04x", zrk::platform::currentThreadId())), std::string::npos) << view;
  EXPECT_EQ(view.find("stop reason = Exception"), std::string::npos) << view;
  EXPECT_NE(view.find("kernelTests"), std::string::npos) << view;
}

TEST(CrashDump, SystemExceptionIsTheDumpsException) {
  RequestedDumpFolder dumps;
  dumps.request();
  EXPECT_EQ(runQuietly(systemException), 1u);
  ASSERT_TRUE(std::filesystem::exists(dumps.dumpPath()));
  if (!zrk::platform::testing::lldbAvailable()) GTEST_SKIP() << "lldb is not installed: the dump is not read back";
  std::string view = lldbView(dumps.dumpPath());
  EXPECT_NE(view.find(systemExceptionStop()), std::string::npos) << view;
  EXPECT_NE(view.find(format("tid = 0x%04x", zrk::platform::currentThreadId())), std::string::npos) << view;
}

}  // namespace
}  // namespace ZRK::Kernel
