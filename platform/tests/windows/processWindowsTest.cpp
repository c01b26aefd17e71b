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
