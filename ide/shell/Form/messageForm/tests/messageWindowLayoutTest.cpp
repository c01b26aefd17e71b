#include "ide/shell/Form/messageForm/messageWindowLayout.h"

#include <gtest/gtest.h>

#include "platform/tests/scratchFolder.h"

namespace zrk::ide {
namespace {

using ZRK_JUI::Rect;

struct LayoutCase {
  messageWindowAnchors anchors;
  Rect outer;
  Rect expected;
};

class Relayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Relayout, InAClientAreaOf1000By700) {
  EXPECT_EQ(relayout(GetParam().anchors, GetParam().outer, 1000, 700), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Relayout,
    ::testing::Values(LayoutCase{{false, false, true, true}, {100, 300, 500, 500}, {596, 496, 996, 696}},
                      LayoutCase{{true, true, true, true}, {100, 300, 500, 500}, {4, 4, 996, 696}},
                      LayoutCase{{false, false, false, false}, {100, 300, 500, 500}, {100, 300, 500, 500}},
                      LayoutCase{{true, false, false, true}, {100, 300, 500, 500}, {4, 496, 404, 696}},
                      LayoutCase{{true, true, false, false}, {100, 300, 500, 500}, {4, 4, 404, 204}}));

TEST(MessageWindowAnchors, ReadFromTheSettings) {
  platform::testing::ScratchFolder folder;
  platform::SettingsStore store{folder.file("settings")};
  registry::registry reg{store};
  registryUserInfo settings{reg};
  messageWindowAnchors defaults = readAnchors(settings);
  EXPECT_FALSE(defaults.left);
  EXPECT_FALSE(defaults.top);
  EXPECT_TRUE(defaults.right);
  EXPECT_TRUE(defaults.bottom);
  settings.setSettingsAsBool(u"messageWin", u"moveToRight", false);   // 10
  settings.setSettingsAsDword(u"messageWin", u"moveToBottom", 0);     // 0 reads as absent
  settings.setSettingsAsDword(u"messageWin", u"moveToLeft", 3);       // any other number is true
  messageWindowAnchors stored = readAnchors(settings);
  EXPECT_TRUE(stored.left);
  EXPECT_FALSE(stored.right);
  EXPECT_TRUE(stored.bottom);
}

}  // namespace
}  // namespace zrk::ide
