// The headless system's window tree walk, reported fonts, text-change
// states and hot keys (the Windows form's: tests/windows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jui/headlessJui.h"
#include "platform/jui/nativeMessage.h"

namespace ZRK_JUI {
namespace {

using namespace eventKind;

struct WindowServices : ::testing::Test {
  HeadlessJui jui;
  std::vector<Event> seen;

  WinHandle make(int type, WinHandle parent) {
    return jui.win_Create(type, {0, 0, 100, 100}, u"w", nullptr, parent, {},
                          [this](WinHandle, const Event& e) -> std::optional<intptr_t> {
                            seen.push_back(e);
                            return std::nullopt;
                          },
                          0);
  }
};

TEST_F(WindowServices, DescendantsComeEachChildBeforeItsOwn) {
  WinHandle top = make(winType::topLevel, 0);
  WinHandle a = make(winType::child, top);
  WinHandle a1 = make(winType::child, a);
  WinHandle b = make(winType::child, top);
  EXPECT_EQ(jui.win_GetDescendants(top), (std::vector<WinHandle>{a, a1, b}));
  EXPECT_TRUE(jui.win_GetDescendants(b).empty());
}

TEST_F(WindowServices, AWindowReportsOnlyAFontSetOnIt) {
  WinHandle w = make(winType::topLevel, 0);
  EXPECT_EQ(jui.win_GetReportedFontFace(w), std::nullopt);
  jui.win_SetFont(w, Font{u"Courier New", 10, 0});
  EXPECT_EQ(jui.win_GetReportedFontFace(w), u"Courier New");
  EXPECT_EQ(jui.win_GetReportedFontFace(0x7777), std::nullopt);
}

TEST_F(WindowServices, SettingTheTextReportsTheNewText) {
  WinHandle w = make(winType::topLevel, 0);
  seen.clear();
  jui.win_SetText(w, u"main.zar");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, e_State);
  EXPECT_EQ(seen[0].state, stateText);
  EXPECT_EQ(seen[0].text, u"main.zar");
}

TEST_F(WindowServices, HotKeysShareAnIdAndReachTheirWindow) {
  WinHandle w = make(winType::topLevel, 0);
  WinHandle other = make(winType::topLevel, 0);
  EXPECT_TRUE(jui.win_RegisterHotKey(w, 0x6B, 2, 0x6B));
  EXPECT_TRUE(jui.win_RegisterHotKey(w, 0x6B, 2, 0xBB));
  EXPECT_FALSE(jui.win_RegisterHotKey(other, 1, 2, 0xBB));  // the key is taken
  seen.clear();
  EXPECT_TRUE(jui.pressHotKey(2, 0xBB));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, e_Native);
  EXPECT_EQ(seen[0].message, nativeMessage::hotKey);
  EXPECT_EQ(seen[0].wParam, 0x6Bu);
  EXPECT_FALSE(jui.pressHotKey(4, 0xBB));
  EXPECT_TRUE(jui.win_UnregisterHotKey(w, 0x6B));
  EXPECT_EQ(jui.hotKeys(), (std::vector<HeadlessJui::HotKey>{{w, 0x6B, 2, 0xBB}}));
  EXPECT_TRUE(jui.win_UnregisterHotKey(w, 0x6B));
  EXPECT_FALSE(jui.win_UnregisterHotKey(w, 0x6B));
  EXPECT_TRUE(jui.win_RegisterHotKey(other, 1, 2, 0xBB));
  jui.win_Destroy(other);
  EXPECT_TRUE(jui.hotKeys().empty());
}

}  // namespace
}  // namespace ZRK_JUI
