#include "runtime/kernel/x86/systemExceptionTexts.h"

#include <gtest/gtest.h>

namespace ZRK::Kernel {
namespace {

TEST(SystemExceptionTexts, TableHoldsEveryCodeOnceInAscendingOrder) {
  EXPECT_EQ(std::size(systemExceptionTexts), 26u);
  for (size_t i = 1; i < std::size(systemExceptionTexts); ++i)
    EXPECT_LT(systemExceptionTexts[i - 1].code, systemExceptionTexts[i].code) << i;
}

TEST(SystemExceptionTexts, OtherCodesAreUnknown) {
  EXPECT_EQ(systemExceptionText(0xC0000005), "Access violation");
  EXPECT_EQ(systemExceptionText(0xC00000FD), "Stack overflow");
  EXPECT_EQ(systemExceptionText(0xE06D7363), "MS C++ Exception");
  EXPECT_EQ(systemExceptionText(0xE0001234), "Unknown exception");
}

}  // namespace
}  // namespace ZRK::Kernel
