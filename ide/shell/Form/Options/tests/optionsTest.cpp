#include "ide/shell/Form/Options/options.h"

#include <gtest/gtest.h>

#include "ide/shell/IDE/tests/ideTesting.h"

namespace zrk::ide {
namespace {

struct Options : ::testing::Test, testing::ideWorld {
  settingTerms terms;
};

TEST_F(Options, AnEmptyStoreGivesTheDefaults) {
  options o(settings, terms);
  EXPECT_EQ(o.mainFont(), (Font{u"Verdana", 8, 0}));
  EXPECT_EQ(o._monotypeFont(), (Font{u"Consolas", 9, 0}));
  EXPECT_EQ(o.monotypeFontVar()->value(), (Font{u"Consolas", 9, 0}));
  EXPECT_EQ(o.tabWidth(), 4u);
  EXPECT_EQ(o.extraLineSeparation(), 1u);
  EXPECT_EQ(o.caretLineBackAlpha(), 20u);
}

TEST_F(Options, StoredFontsAndTheirDefaultsByName) {
  struct Case {
    std::u16string_view name;
    std::u16string_view stored;
    fontAttributes expected;
  } cases[] = {
      {u"editWindow", u"f(\"Courier New\",10)", {u"Courier New", 10}},
      {u"editWindow", u"Courier New 10", {u"Verdana", 8}},
      {u"monotypefont", u"f(\"Lucida Console\",11)", {u"Lucida Console", 11}},
      {u"monotypefont", u"f(Consolas)", {u"Consolas", 9}},
      {u"EditWindow", u"", {u"Consolas", 9}},  // names are compared exactly
  };
  options o(settings, terms);
  for (const Case& c : cases) {
    settings.setSettingsAsStr(u"defaultFontNames", c.name, c.stored);
    EXPECT_EQ(o._getSavedFontAttributes(c.name), c.expected) << std::string(c.stored.begin(), c.stored.end());
  }
}

TEST_F(Options, ReadsSeeTheStoreAsItIsAndTheVariableKeepsItsStart) {
  settings.setSettingsAsStr(u"defaultFontNames", u"monotypefont", terms.fontAttributesText({u"Courier New", 12}));
  options o(settings, terms);
  EXPECT_EQ(o.monotypeFontVar()->value(), (Font{u"Courier New", 12, 0}));
  settings.setSettingsAsStr(u"defaultFontNames", u"editWindow", terms.fontAttributesText({u"Tahoma", 9}));
  settings.setSettingsAsStr(u"defaultFontNames", u"monotypefont", terms.fontAttributesText({u"Consolas", 14}));
  settings.setSettingsAsDword(u"editor", u"tabSize", 0);
  settings.setSettingsAsDword(u"defaultFontNames", u"extraLineSeparation", 3);
  settings.setSettingsAsDword(u"defaultFontNames", u"caretLineBackAlpha", 70);
  EXPECT_EQ(o.mainFont(), (Font{u"Tahoma", 9, 0}));
  EXPECT_EQ(o._monotypeFont(), (Font{u"Consolas", 14, 0}));
  EXPECT_EQ(o.monotypeFontVar()->value(), (Font{u"Courier New", 12, 0}));  // only the dialog sets it
  EXPECT_EQ(o.tabWidth(), 0u);
  EXPECT_EQ(o.extraLineSeparation(), 3u);
  EXPECT_EQ(o.caretLineBackAlpha(), 70u);
}

}  // namespace
}  // namespace zrk::ide
