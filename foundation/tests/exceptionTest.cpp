#include "foundation/exception.h"

#include <gtest/gtest.h>

namespace zrk {
namespace {

TEST(Exception, CarriesKindPositionAndExtrasInOrder) {
  int line = __LINE__ + 2;
  try {
    throw Exception(u"fileSystem::cannotOpen", u"No such file").with(extraName::fileName, u"c:\\a.zar").with(u"Code", u"2");
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"fileSystem::cannotOpen");
    EXPECT_EQ(e.position().line, static_cast<unsigned>(line));
    EXPECT_NE(e.position().file.find("exceptionTest.cpp"), std::string::npos);
    ASSERT_EQ(e.extras().size(), 3u);
    EXPECT_EQ(e.extras()[0].first, u"ErrorDescription");
    EXPECT_EQ(e.extra(u"Filename"), u"c:\\a.zar");
    EXPECT_FALSE(e.extra(u"Missing"));
    EXPECT_STREQ(e.what(), "fileSystem::cannotOpen: No such file");
  }
}

TEST(Exception, WithoutDescriptionHasNoErrorDescription) {
  Exception e(u"a::b");
  EXPECT_TRUE(e.extras().empty());
  EXPECT_STREQ(e.what(), "a::b");
}

}  // namespace
}  // namespace zrk
