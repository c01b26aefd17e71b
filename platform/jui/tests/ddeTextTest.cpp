#include "platform/jui/ddeText.h"

#include <gtest/gtest.h>

namespace ZRK_JUI {
namespace {

TEST(DdeText, CopiedByItsLengthUpToAZeroUnit) {
  const uint8_t terminated[] = {'o', 0, 'k', 0, 0, 0, 'x', 0};
  EXPECT_EQ(ddeCommandText(terminated), u"ok");
  const uint8_t unterminated[] = {'a', 0, 0x3A, 0x26, 'b'};  // 'a', U+263A, and an odd byte
  EXPECT_EQ(ddeCommandText(unterminated), u"a\u263A");
  EXPECT_EQ(ddeCommandText({}), u"");
}

}  // namespace
}  // namespace ZRK_JUI
