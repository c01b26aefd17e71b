#include "ide/shell/Control/ideWindow/zoomKeys.h"

#include <gtest/gtest.h>

#include "ide/shell/Control/Studio/tests/studioTesting.h"

namespace zrk::ide {
namespace {

struct ZoomKeys : ::testing::Test, testing::studioWorld {
  std::unique_ptr<studio> made = makeStudio();
  studio& s = *made;
  std::u16string percent() { return zoomPercentText(s.zoomFactor()); }
};

uintptr_t wheel(uint16_t keys, int16_t delta) { return uintptr_t(uint16_t(delta)) << 16 | keys; }

TEST_F(ZoomKeys, CtrlWheelForwardOneNotchZoomsInEverythingElseOut) {
  EXPECT_TRUE(wheelZoom(s, wheel(8, 120)));
  EXPECT_EQ(percent(), u"110.0");
  EXPECT_TRUE(wheelZoom(s, wheel(8, 240)));
  EXPECT_TRUE(wheelZoom(s, wheel(8, 30)));
  EXPECT_EQ(percent(), u"90.0");
  EXPECT_TRUE(wheelZoom(s, wheel(8, -120)));
  EXPECT_EQ(percent(), u"80.0");
  EXPECT_FALSE(wheelZoom(s, wheel(8 | 4, 120)));  // Ctrl+Shift: the window's
  EXPECT_FALSE(wheelZoom(s, wheel(0, 120)));
  EXPECT_EQ(percent(), u"80.0");
}

TEST_F(ZoomKeys, HotKeysZoomInOutAndReset) {
  dispatchHotkey(s, 0x6B);
  dispatchHotkey(s, 0x6B);
  EXPECT_EQ(percent(), u"120.0");
  dispatchHotkey(s, 0x6D);
  EXPECT_EQ(percent(), u"110.0");
  dispatchHotkey(s, 0x42);
  EXPECT_EQ(percent(), u"110.0");
  dispatchHotkey(s, 0x30);
  EXPECT_EQ(percent(), u"100.0");
  EXPECT_EQ(zoomHotKeys[1].virtualKey, 0xBBu);
  EXPECT_EQ(zoomHotKeys[5].virtualKey, 0x60u);
}

}  // namespace
}  // namespace zrk::ide
