#include "compiler/compiler/commandLine.h"

#include <gtest/gtest.h>

#include "commonTools/compilerOptions.h"

namespace zrk::compiler {
namespace {

TEST(CommandLine, ArgumentsJoinAsWindowsWouldPassThem) {
  struct Case {
    std::vector<std::u16string> arguments;
    const char16_t* line;
  };
  const Case cases[] = {
      {{}, u""},
      {{u"a.zar"}, u"a.zar"},
      {{u"/Debug:Full", u"-W:ASERROR", u"a.zar"}, u"/Debug:Full -W:ASERROR a.zar"},
      {{u"/home/user/a.zar"}, u"\"/home/user/a.zar\""},
      {{u"/I:/usr/include"}, u"/I:/usr/include"},
      {{u"my file.zar"}, u"\"my file.zar\""},
      {{u"/I:my dir"}, u"/I:\"my dir\""},
      {{u"-I:my dir;b"}, u"-I:\"my dir;b\""},
      {{u"@my opts"}, u"@\"my opts\""},
      {{u"/bad option"}, u"\"/bad option\""},
      {{u""}, u"\"\""},
      {{u"/"}, u"/"},
  };
  for (const Case& c : cases) EXPECT_EQ(joinCommandLine(c.arguments), c.line);
}

TEST(CommandLine, PathsBecomeSourceFilesAndOptionsStayOptions) {
  CompilerOptions o = CompilerOptions::newDefault({});
  o.parse(joinCommandLine({u"/home/user/a.zar", u"/MAXE:5", u"/tmp/b c.zar", u"/I:my dir", u"/OB:/tmp/o d"}));
  EXPECT_EQ(o.getSourceFileNames(), (std::vector<std::u16string>{u"/home/user/a.zar", u"/tmp/b c.zar"}));
  EXPECT_EQ(o.maxErrors(), 5u);
  EXPECT_EQ(o.getIncludeDirectories(), (std::vector<std::u16string>{u"my dir"}));
  EXPECT_EQ(o.objectDirectory(), u"/tmp/o d");
}

}  // namespace
}  // namespace zrk::compiler
