#include "ide/shell/qel/startupOptions.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/charClass.h"

namespace zrk::ide::shell::qel {
namespace {

// Options as the parsed command line gives them: by name without case, the
// first occurrence counting.
optionFinder options(std::vector<std::pair<std::u16string, std::vector<std::u16string>>> given) {
  return [given](std::u16string_view name) -> std::optional<std::vector<std::u16string>> {
    for (const auto& [option, values] : given)
      if (platform::compareNoCase(option, name) == 0) return values;
    return std::nullopt;
  };
}

TEST(StartupOptions, ScriptAndPlatformTakeExactlyOneValue) {
  struct Case {
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> given;
    std::u16string file, platform;
  } cases[] = {
      {{{u"SCRIPT", {u"a.tix"}}}, u"a.tix", u""},
      {{{u"script", {u"a.tix"}}, {u"script", {u"b.tix"}}}, u"a.tix", u""},
      {{{u"script", {}}}, u"", u""},
      {{{u"script", {u"a", u"b"}}, {u"platform", {u"x64"}}}, u"", u"x64"},
  };
  for (const Case& c : cases) {
    scriptOptions o;
    applyScriptOptions(options(c.given), o);
    EXPECT_EQ(o.scriptFile, c.file);
    EXPECT_EQ(o.scriptPlatform, c.platform);
  }
}

TEST(StartupOptions, ALocaleTheSystemRefusesIsReported) {
  struct Case {
    std::vector<std::u16string> values;
    std::optional<uint32_t> set;
    std::u16string messages;
  } cases[] = {
      {{u"1049"}, 1049, u""},
      {{u"0x409"}, 0x409, u""},
      {{u"77"}, 77, u"Args: invalid /locale:77\n"},
      {{u"abc"}, std::nullopt, u""},
      {{u"1049", u"1050"}, std::nullopt, u""},
      {{}, std::nullopt, u""},
  };
  for (const Case& c : cases) {
    std::optional<uint32_t> set;
    program::stringOutputStream messages;
    applyLocale(
        options({{u"locale", c.values}}),
        [&](uint32_t locale) {
          set = locale;
          return locale != 77;
        },
        messages);
    EXPECT_EQ(set, c.set);
    EXPECT_EQ(messages.text(), c.messages);
  }
}

TEST(StartupOptions, TheDocumentShownFirst) {
  using kind = startupDocument::kind;
  auto exists = [](std::u16string_view name) { return name != u"missing" && name != u"c:\\My"; };
  struct Case {
    std::vector<std::u16string> positional;
    std::vector<std::pair<std::u16string, std::vector<std::u16string>>> given;
    startupDocument expected;
  } cases[] = {
      {{u"c:\\p\\demo.zrkprj"}, {}, {kind::project, u"c:\\p\\demo.zrkprj"}},
      {{u"old.PRJ6", u"more"}, {}, {kind::project, u"old.PRJ6"}},
      {{u"main.zar"}, {}, {kind::file, u"main.zar"}},
      {{u"demo.zrkprj"}, {{u"attachpid", {u"1234"}}}, {kind::project, u"demo.zrkprj"}},
      {{u"missing"}, {{u"attachpid", {u"1234"}}}, {kind::attach, {}, 1234}},
      // A path with a blank given without quotes names no file.
      {{u"c:\\My", u"Projects\\a.zrkprj"}, {}, {}},
      {{}, {{u"attachpid", {u"12", u"13"}}}, {}},
      {{}, {{u"attachpid", {u"abc"}}}, {}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseStartupDocument(c.positional, options(c.given), exists), c.expected);
}

TEST(StartupOptions, ExamplesSetUpAndBaseDirectory) {
  EXPECT_TRUE(needsExamplesSetUp(true, u"", 0));
  EXPECT_FALSE(needsExamplesSetUp(false, u"", 0));
  EXPECT_FALSE(needsExamplesSetUp(true, u"c:\\demo", 0));
  EXPECT_FALSE(needsExamplesSetUp(true, u"", 1));
  EXPECT_EQ(_get_BaseDirectory(u"d:\\base", u"c:\\docs", u"c:\\cur"), u"d:\\base");
  EXPECT_EQ(_get_BaseDirectory(u"", u"c:\\docs", u"c:\\cur"), u"c:\\docs\\Zarnik Projects\\");
  EXPECT_EQ(_get_BaseDirectory(u"", std::nullopt, u"c:\\cur"), u"c:\\cur");
}

}  // namespace
}  // namespace zrk::ide::shell::qel
