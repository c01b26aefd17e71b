#include "platform/jui/mdiLayout.h"

#include <gtest/gtest.h>

namespace ZRK_JUI {
namespace {

intptr_t area(Rect r) { return (r.right - r.left) * (r.bottom - r.top); }
bool overlap(Rect a, Rect b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }
bool inside(Rect inner, Rect outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

TEST(MdiLayout, TilesCoverTheClientAreaWithoutOverlap) {
  const Rect client{0, 0, 637, 451};
  for (size_t n = 1; n <= 12; ++n) {
    std::vector<Rect> tiles = tileLayout(client, n);
    ASSERT_EQ(tiles.size(), n);
    intptr_t covered = 0;
    for (size_t i = 0; i < n; ++i) {
      EXPECT_TRUE(inside(tiles[i], client)) << n;
      EXPECT_GT(area(tiles[i]), 0) << n;
      covered += area(tiles[i]);
      for (size_t j = i + 1; j < n; ++j) EXPECT_FALSE(overlap(tiles[i], tiles[j])) << n << ' ' << i << ' ' << j;
    }
    EXPECT_EQ(covered, area(client)) << n;
  }
  EXPECT_EQ(tileLayout(client, 3)[0], (Rect{0, 0, 318, 451}));
  EXPECT_TRUE(tileLayout(client, 0).empty());
}

TEST(MdiLayout, CascadeStepsRightAndDown) {
  std::vector<Rect> windows = cascadeLayout({0, 0, 300, 600}, 3, 24);
  EXPECT_EQ(windows[0], (Rect{0, 0, 200, 400}));
  EXPECT_EQ(windows[2], (Rect{48, 48, 248, 448}));
}

}  // namespace
}  // namespace ZRK_JUI
