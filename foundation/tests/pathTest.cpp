#include "foundation/path.h"

#include <gtest/gtest.h>

namespace zrk::path {
namespace {

TEST(Path, Parts) {
  EXPECT_EQ(fileName(u"a\\b\\c.zar"), u"c.zar");
  EXPECT_EQ(fileName(u"c.zar"), u"c.zar");
  EXPECT_EQ(directory(u"a\\b\\c.zar"), u"a\\b");
  EXPECT_EQ(directory(u"\\c.zar"), u"\\");
  EXPECT_EQ(directory(u"c.zar"), u"");
  EXPECT_EQ(extension(u"a.b\\c"), u"");
  EXPECT_EQ(extension(u"a\\c.tar.zar"), u".zar");
  EXPECT_EQ(replaceExtension(u"a\\c.zar", u"ph"), u"a\\c.ph");
  EXPECT_EQ(replaceExtension(u"a\\c.zar", u""), u"a\\c");
}

TEST(Path, CombineAndNormalize) {
  EXPECT_EQ(combine(u"a\\b", u"c.ph"), u"a\\b\\c.ph");
  EXPECT_EQ(combine(u"a\\b\\", u"c.ph"), u"a\\b\\c.ph");
  EXPECT_EQ(combine(u"a", u"c:\\x"), u"c:\\x");
  EXPECT_EQ(normalize(u"y\\..\\x\\a.ph"), u"x\\a.ph");
  EXPECT_EQ(normalize(u"C:/a//b\\.\\c.zar"), u"C:\\a\\b\\c.zar");
  EXPECT_EQ(normalize(u"\\..\\a"), u"\\a");
  EXPECT_EQ(normalize(u"..\\a"), u"..\\a");
  EXPECT_EQ(normalize(u"\\\\server\\share\\x"), u"\\\\server\\share\\x");
}

TEST(Path, HostFormAndCase) {
  EXPECT_EQ(hostPath(u"a\\b\\c.zar"), "a/b/c.zar");
  EXPECT_EQ(fromHostPath("/tmp/x.zar"), u"\\tmp\\x.zar");
  EXPECT_TRUE(equalNames(u"A\\\u00C9.ZAR", u"a\\\u00e9.zar"));
  EXPECT_FALSE(equalNames(u"a.zar", u"a.zarx"));
  EXPECT_TRUE(isAbsolute(u"c:\\x"));
  EXPECT_FALSE(isAbsolute(u"x\\y"));
}

}  // namespace
}  // namespace zrk::path
