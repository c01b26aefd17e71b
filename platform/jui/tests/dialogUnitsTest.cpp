#include "platform/jui/dialogUnits.h"

#include <gtest/gtest.h>

namespace ZRK_JUI {
namespace {

TEST(DialogUnits, PixelsBecomeDialogUnitsWithTheBaseUnits) {
  DialogBaseUnits previous = setDialogBaseUnits({6, 13});
  rect_struct rect{12, 26, 75, 40};
  XKWB_ConvertPixels2Dlg(&rect);
  EXPECT_EQ(rect.left, 8);     // 12 * 4 / 6
  EXPECT_EQ(rect.top, 16);     // 26 * 8 / 13
  EXPECT_EQ(rect.right, 50);   // 75 * 4 / 6
  EXPECT_EQ(rect.bottom, 24);  // 40 * 8 / 13, cut
  setDialogBaseUnits(previous);
}

TEST(DialogUnits, DefaultIsTheSystemFontsCellAndZeroIsRefused) {
  DialogBaseUnits previous = setDialogBaseUnits({0, -3});
  EXPECT_EQ(dialogBaseUnits().width, 1);
  EXPECT_EQ(dialogBaseUnits().height, 1);
  setDialogBaseUnits(previous);
  EXPECT_EQ(dialogBaseUnits().width, 8);
  EXPECT_EQ(dialogBaseUnits().height, 16);
}

}  // namespace
}  // namespace ZRK_JUI
