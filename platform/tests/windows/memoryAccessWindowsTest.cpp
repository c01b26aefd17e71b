// Readability and page protection as VirtualQuery and VirtualProtect give
// them, on pages of the test's own.
#include <gtest/gtest.h>

#include "platform/memoryAccess.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

TEST(MemoryAccessWindows, ProtectionChangesAndComesBack) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  const size_t page = system.dwPageSize;
  auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pageProtection(pages), PAGE_READWRITE);
  EXPECT_TRUE(isReadable(pages, 2 * page));

  // The second page only: a range that ends on it takes the whole page.
  ASSERT_TRUE(protectPages(pages + page + 8, 1, PAGE_NOACCESS));
  EXPECT_EQ(pageProtection(pages + page), PAGE_NOACCESS);
  EXPECT_TRUE(isReadable(pages, page));
  EXPECT_FALSE(isReadable(pages + page - 4, 8));  // crosses into the closed page

  ASSERT_TRUE(protectPages(pages + page, page, readWriteExecuteProtection()));
  EXPECT_EQ(pageProtection(pages + page), PAGE_EXECUTE_READWRITE);
  pages[page] = 1;  // writable again
  EXPECT_TRUE(isReadable(pages, 2 * page));

  EXPECT_FALSE(protectPages(pages, page, 0x12345));  // no such protection
  VirtualFree(pages, 0, MEM_RELEASE);
  EXPECT_FALSE(isReadable(pages, 1));
}

}  // namespace
}  // namespace zrk::platform
