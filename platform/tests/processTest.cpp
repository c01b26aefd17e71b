#include "platform/process.h"

#include <unistd.h>

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/path.h"

namespace zrk::platform {
namespace {

TEST(Process, IdentityAndModules) {
  EXPECT_EQ(currentProcessId(), static_cast<uint32_t>(::getpid()));
  EXPECT_EQ(currentThreadId(), currentProcessId());  // the main thread
  std::u16string exe = executableFileName();
  EXPECT_EQ(path::fileName(exe), u"platformTests");
  EXPECT_EQ(exe.front(), u'\\');
  auto libc = moduleFileName(reinterpret_cast<const void*>(&::getpid));
  ASSERT_TRUE(libc);
  EXPECT_NE(libc->find(u"libc"), std::u16string::npos);
  EXPECT_FALSE(moduleFileName(nullptr));
}

TEST(Process, ThreadStackHoldsTheCallersFrame) {
  int local = 0;
  ThreadStack stack = currentThreadStack();
  EXPECT_LT(stack.limit, reinterpret_cast<uintptr_t>(&local));
  EXPECT_GT(stack.base, reinterpret_cast<uintptr_t>(&local));
}

struct BackTraces {
  std::array<uintptr_t, 4> fromHere{};
  std::array<uintptr_t, 4> fromCaller{};
  size_t filled = 0;
};

__attribute__((noinline)) void takeBackTraces(BackTraces& traces) {
  traces.filled = captureStackBackTrace(0, traces.fromHere);
  captureStackBackTrace(1, traces.fromCaller);
  asm volatile("");  // keeps the calls apart from the return
}

// Skipping one frame starts where the other trace's second entry is: the
// return address into this test, after the call of takeBackTraces.
TEST(Process, StackBackTraceSkipsFramesNearestFirst) {
  BackTraces traces;
  takeBackTraces(traces);
  EXPECT_EQ(traces.filled, traces.fromHere.size());
  EXPECT_NE(traces.fromHere[0], traces.fromCaller[0]);
  EXPECT_EQ(traces.fromHere[1], traces.fromCaller[0]);
  EXPECT_EQ(traces.fromHere[2], traces.fromCaller[1]);
  auto module = moduleFileName(reinterpret_cast<const void*>(traces.fromHere[0]));
  ASSERT_TRUE(module);
  EXPECT_EQ(path::fileName(*module), u"platformTests");
  std::array<uintptr_t, 1> one{};
  EXPECT_EQ(captureStackBackTrace(0, one), 1u);  // never more than asked for
}

TEST(Process, DynamicLibraries) {
  auto libm = DynamicLibrary::load(u"libm.so.6");
  ASSERT_TRUE(libm);
  auto cosine = reinterpret_cast<double (*)(double)>(libm->symbol("cos"));
  ASSERT_TRUE(cosine);
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(libm->symbol("noSuchRoutine"), nullptr);
  EXPECT_EQ(DynamicLibrary::load(u"\\no\\such\\library.so"), nullptr);
  EXPECT_FALSE(DynamicLibrary::lastError().empty());
}

}  // namespace
}  // namespace zrk::platform
