#include "platform/process.h"

#include <unistd.h>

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
