#include "platform/jui/canvas.h"

#include <gtest/gtest.h>

namespace ZRK_JUI {
namespace {

TEST(Canvas, FillsFramesAndLinesAreClipped) {
  Canvas canvas;
  canvas.resize(20, 10, 0xFFFFFF);
  canvas.fill({-5, -5, 3, 3}, 0x0000FF, false);
  EXPECT_EQ(canvas.pixel(2, 2), 0x0000FFu);
  EXPECT_EQ(canvas.pixel(3, 3), 0xFFFFFFu);
  EXPECT_EQ(canvas.pixel(-1, 0), 0u);
  canvas.frame({5, 2, 15, 9}, 2, 0x00FF00, false);
  EXPECT_EQ(canvas.pixel(5, 2), 0x00FF00u);
  EXPECT_EQ(canvas.pixel(6, 8), 0x00FF00u);
  EXPECT_EQ(canvas.pixel(14, 5), 0x00FF00u);
  EXPECT_EQ(canvas.pixel(8, 5), 0xFFFFFFu);
  canvas.line({0, 9}, {19, 9}, 0x123456, false);
  EXPECT_EQ(canvas.pixel(0, 9), 0x123456u);
  EXPECT_EQ(canvas.pixel(18, 9), 0x123456u);
  EXPECT_EQ(canvas.pixel(19, 9), 0xFFFFFFu);  // the end point is left out
  canvas.line({0, 0}, {4, 4}, 0x111111, false);
  EXPECT_EQ(canvas.pixel(3, 3), 0x111111u);
}

TEST(Canvas, InvertingTwiceGivesThePixelsBack) {
  Canvas canvas;
  canvas.resize(8, 8, 0x102030);
  canvas.fill({2, 2, 6, 6}, 0, true);
  EXPECT_EQ(canvas.pixel(3, 3), 0xEFDFCFu);
  EXPECT_EQ(canvas.pixel(1, 1), 0x102030u);
  canvas.fill({2, 2, 6, 6}, 0, true);
  EXPECT_EQ(canvas.pixel(3, 3), 0x102030u);
}

}  // namespace
}  // namespace ZRK_JUI
