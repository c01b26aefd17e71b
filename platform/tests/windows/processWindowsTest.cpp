// The running process as Windows describes it: ids, module file names and
// dynamic libraries.
#include <gtest/gtest.h>

#include "foundation/path.h"
#include "platform/charClass.h"
#include "platform/process.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

TEST(ProcessWindows, IdentityAndModules) {
  EXPECT_EQ(currentProcessId(), GetCurrentProcessId());
  EXPECT_EQ(currentThreadId(), GetCurrentThreadId());
  std::u16string exe = executableFileName();
  EXPECT_EQ(compareNoCase(path::fileName(exe), u"platformTests.exe"), 0);
  EXPECT_EQ(exe.substr(1, 2), u":\\");
  auto platform = moduleFileName(GetModuleHandleW(L"zrkPlatform.dll"));
  ASSERT_TRUE(platform);
  EXPECT_EQ(compareNoCase(path::fileName(*platform), u"zrkPlatform.dll"), 0);
  EXPECT_FALSE(moduleFileName(nullptr));
}

TEST(ProcessWindows, StackBoundsAndReturnAddresses) {
  int local = 0;
  ThreadStack stack = currentThreadStack();
  auto here = reinterpret_cast<uintptr_t>(&local);
  EXPECT_LT(stack.limit, here);
  EXPECT_LT(here, stack.base);

  uintptr_t entries[8] = {};
  size_t found = captureStackBackTrace(0, entries);
  ASSERT_GT(found, 1u);
  // The first return address lies in this program (the caller), the next
  // ones further out; skipping one starts at the second.
  auto caller = moduleFileName(reinterpret_cast<const void*>(entries[0]));
  ASSERT_TRUE(caller);
  EXPECT_EQ(compareNoCase(path::fileName(*caller), u"platformTests.exe"), 0);
  uintptr_t skipped[8] = {};
  ASSERT_GT(captureStackBackTrace(1, skipped), 0u);
  EXPECT_EQ(skipped[0], entries[1]);
  EXPECT_EQ(captureStackBackTrace(0, std::span<uintptr_t>(entries, 0)), 0u);
}

TEST(ProcessWindows, DynamicLibraries) {
  auto kernel = DynamicLibrary::load(u"kernel32.dll");
  ASSERT_TRUE(kernel);
  auto processId = reinterpret_cast<DWORD(WINAPI*)()>(kernel->symbol("GetCurrentProcessId"));
  ASSERT_TRUE(processId);
  EXPECT_EQ(processId(), GetCurrentProcessId());
  EXPECT_EQ(kernel->symbol("noSuchRoutine"), nullptr);
  EXPECT_EQ(DynamicLibrary::load(u"c:\\no\\such\\library.dll"), nullptr);
  EXPECT_FALSE(DynamicLibrary::lastError().empty());
}

}  // namespace
}  // namespace zrk::platform
