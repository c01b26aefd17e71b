#include "platform/ideWindowLink.h"

#include <gtest/gtest.h>

#include "platform/tests/ideWindowLinkFake.h"

namespace zrk::platform {
namespace {

TEST(IdeWindowLink, TheSystemLinkFindsNoWindow) {
  EXPECT_EQ(ideWindowLink().findWindowExW(ideWindowClass, u"tube"), 0u);
  ideWindowLink().sendCopyData(0, {ideFileBegin, 2, {0, 0}});  // goes nowhere, harms nothing
}

TEST(IdeWindowLink, AnInstalledLinkServesUntilTheSystemsIsBack) {
  auto owned = std::make_unique<testing::FakeIdeWindow>();
  testing::FakeIdeWindow* fake = owned.get();
  fake->window = 7;
  auto system = installIdeWindowLink(std::move(owned));
  ASSERT_NE(system, nullptr);

  EXPECT_EQ(ideWindowLink().findWindowExW(ideWindowClass, u"tube"), 7u);
  ideWindowLink().sendCopyData(7, {ideFileEnd, 2, {0, 0}});
  EXPECT_EQ(fake->lookups, (std::vector<std::u16string>{u"IDECommunicationTube/tube"}));
  ASSERT_EQ(fake->sent.size(), 1u);
  EXPECT_EQ(fake->sent[0].dwData, ideFileEnd);

  // Installing nothing brings the system's back and hands the fake over.
  auto returned = installIdeWindowLink(nullptr);
  EXPECT_EQ(returned.get(), fake);
  EXPECT_EQ(ideWindowLink().findWindowExW(ideWindowClass, u"tube"), 0u);
  EXPECT_EQ(fake->lookups.size(), 1u);
}

}  // namespace
}  // namespace zrk::platform
