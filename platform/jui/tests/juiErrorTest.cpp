#include "platform/jui/juiError.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK_JUI {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(JuiError, RaisesTheCodeWithTheMessage) {
  auto e = raisedBy([] { XKWB_runJuiException(6005, u"begin_resgen: Cannot open file"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 6005u);
  EXPECT_EQ(e->description(), u"begin_resgen: Cannot open file");
}

TEST(JuiError, SecondFormNamesTheFile) {
  auto e = raisedBy([] { XKWB_runJuiException2(6005, u"getFileSize: file not open", u"c:\\a b.bmp"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 6005u);
  EXPECT_EQ(e->description(), u"getFileSize: file not open : 'c:\\a b.bmp'");
}

TEST(JuiError, LongFileNamesAreCutToWhatTheKernelKeeps) {
  static const std::u16string name(3000, u'x');
  auto e = raisedBy([] { XKWB_runJuiException2(6005, u"m", name.c_str()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description().size(), 1023u);
  EXPECT_EQ(e->description().substr(0, 5), u"m : '");
}

}  // namespace
}  // namespace ZRK_JUI
