#include "ide/shell/registryuser/settingTerms.h"

#include <gtest/gtest.h>

namespace zrk::ide {
namespace {

TEST(SettingTerms, RectanglesBothWays) {
  settingTerms terms;
  EXPECT_EQ(terms.rectangleText({100, 300, 500, -5}), u"rct(100,300,500,-5)");
  EXPECT_EQ(terms.rectangleOf(u"rct(1,2,3,4)"), (ZRK_JUI::Rect{1, 2, 3, 4}));
  EXPECT_EQ(terms.rectangleOf(u"rct(1,2,3)"), std::nullopt);
  EXPECT_EQ(terms.rectangleOf(u"f(\"a\",1)"), std::nullopt);
  EXPECT_EQ(terms.rectangleOf(u""), std::nullopt);
}

TEST(SettingTerms, NegativeEdgesAndRefusedTexts) {
  settingTerms terms;
  EXPECT_EQ(terms.rectangleText({-5, 10, 800, 600}), u"rct(-5,10,800,600)");
  EXPECT_EQ(terms.rectangleOf(u"rct(-5,10,800,600)"), (ZRK_JUI::Rect{-5, 10, 800, 600}));
  for (std::u16string_view bad : {u"", u"rct(1,2,3)", u"rect(1,2,3,4)", u"rct(1,2,3,4) x"})
    EXPECT_FALSE(terms.rectangleOf(bad).has_value());
}

TEST(SettingTerms, FontAttributesBothWays) {
  settingTerms terms;
  EXPECT_EQ(terms.fontAttributesText({u"Courier New", 10}), u"f(\"Courier New\",10)");
  EXPECT_EQ(terms.fontAttributesOf(u"f(\"Courier New\",10)"), (fontAttributes{u"Courier New", 10}));
  EXPECT_EQ(terms.fontAttributesOf(terms.fontAttributesText({u"Quote \" and \\ é", 7})),
            (fontAttributes{u"Quote \" and \\ é", 7}));
  EXPECT_EQ(terms.fontAttributesOf(u"f(Courier,10)"), std::nullopt);
  EXPECT_EQ(terms.fontAttributesOf(u"g(\"Courier\",10)"), std::nullopt);
  EXPECT_EQ(terms.fontAttributesOf(u"Verdana"), std::nullopt);
}

}  // namespace
}  // namespace zrk::ide
