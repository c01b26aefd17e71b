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

TEST(Exception, FoundationErrorsCarryTheirTextsAndValues) {
  Exception internal = internalException(u"unknown Locale: English");
  EXPECT_EQ(internal.kind(), u"exception::internal");
  EXPECT_EQ(internal.extra(extraName::errorDescription), u"Internal run-time exception occurred");
  EXPECT_EQ(internal.extra(extraName::arguments), u"unknown Locale: English");
  EXPECT_NE(internal.position().file.find("exceptionTest.cpp"), std::string::npos);

  Exception bounds = outOfBoundaries(1, 0);
  EXPECT_EQ(bounds.kind(), u"string_exception::outOfBoundaries");
  ASSERT_EQ(bounds.extras().size(), 3u);
  EXPECT_EQ(bounds.extras()[0].second, u"The parameter does not meet the boundary conditions");
  EXPECT_EQ(bounds.extras()[1], Exception::ExtraValue(u"String position", u"1"));
  EXPECT_EQ(bounds.extras()[2], Exception::ExtraValue(u"String length", u"0"));
}

}  // namespace
}  // namespace zrk
