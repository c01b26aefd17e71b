#include "ide/shell/Control/ideWindow/ideWindowTitle.h"

#include <gtest/gtest.h>

namespace zrk::ide {
namespace {

TEST(IdeWindowTitle, ZoomAndReadOnlyAdditions) {
  EXPECT_EQ(ideWindowTitle(u"main.zar", 1.0, false), u"main.zar");
  EXPECT_EQ(ideWindowTitle(u"main.zar", 1.0, true), u"main.zar [ReadOnly]");
  EXPECT_EQ(ideWindowTitle(u"main.zar", 1.5, true), u"main.zar - zoom: 150.0 % [ReadOnly]");
  EXPECT_EQ(ideWindowTitle(u"Messages", 1.0 + 0.1, false), u"Messages - zoom: 110.0 %");  // no noise
  EXPECT_EQ(ideWindowTitle(u"x", 1.0000005, false), u"x");
}

}  // namespace
}  // namespace zrk::ide
