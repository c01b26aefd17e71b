// The Windows form's window tree walk, reported fonts, text-change states
// and hot keys against the system itself.
#include <gtest/gtest.h>

#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {
namespace {

using namespace eventKind;

struct Win32WindowServices : ::testing::Test {
  Win32Jui jui;
  std::vector<Event> seen;

  WinHandle make(int type, WinHandle parent) {
    const intptr_t flags[] = {wsf::TitleBar};
    return jui.win_Create(type, {10, 10, 200, 150}, u"w", nullptr, parent, flags,
                          [this](WinHandle, const Event& e) -> std::optional<intptr_t> {
                            seen.push_back(e);
                            return std::nullopt;
                          },
                          0);
  }
  ~Win32WindowServices() override {
    for (HWND w : made) DestroyWindow(w);
  }
  std::vector<HWND> made;
};

TEST_F(Win32WindowServices, DescendantsInTheSystemsOrder) {
  WinHandle top = make(winType::topLevel, 0);
  made.push_back(reinterpret_cast<HWND>(top));
  WinHandle a = make(winType::child, top);
  WinHandle a1 = make(winType::child, a);
  WinHandle b = make(winType::child, top);
  std::vector<WinHandle> all = jui.win_GetDescendants(top);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(std::count(all.begin(), all.end(), a) + std::count(all.begin(), all.end(), a1) +
                std::count(all.begin(), all.end(), b),
            3);
  // A child comes before its own children.
  EXPECT_LT(std::find(all.begin(), all.end(), a) - all.begin(), std::find(all.begin(), all.end(), a1) - all.begin());
}

TEST_F(Win32WindowServices, TheFontSetIsWhatTheWindowReports) {
  WinHandle w = make(winType::topLevel, 0);
  made.push_back(reinterpret_cast<HWND>(w));
  EXPECT_EQ(jui.win_GetReportedFontFace(w), std::nullopt);
  jui.win_SetFont(w, Font{u"Courier New", 10, 0});
  EXPECT_EQ(jui.win_GetReportedFontFace(w), u"Courier New");
}

TEST_F(Win32WindowServices, ATextSetByAnyoneIsReported) {
  WinHandle w = make(winType::topLevel, 0);
  made.push_back(reinterpret_cast<HWND>(w));
  seen.clear();
  SetWindowTextW(reinterpret_cast<HWND>(w), L"main.zar");
  auto state = std::find_if(seen.begin(), seen.end(), [](const Event& e) { return e.kind == e_State; });
  ASSERT_NE(state, seen.end());
  EXPECT_EQ(state->state, stateText);
  EXPECT_EQ(state->text, u"main.zar");
  EXPECT_EQ(jui.win_GetText(w), u"main.zar");
}

TEST_F(Win32WindowServices, TwoHotKeysUnderOneIdAreHeldAndReleasedOneByOne) {
  WinHandle w = make(winType::topLevel, 0);
  WinHandle other = make(winType::topLevel, 0);
  made.push_back(reinterpret_cast<HWND>(w));
  made.push_back(reinterpret_cast<HWND>(other));
  // Keys no session binds: Ctrl+Alt+Shift+F11 and F12.
  const unsigned modifiers = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
  ASSERT_TRUE(jui.win_RegisterHotKey(w, 0x6B, modifiers, VK_F11));
  ASSERT_TRUE(jui.win_RegisterHotKey(w, 0x6B, modifiers, VK_F12));
  // Both keys are held: another window cannot have them.
  EXPECT_FALSE(jui.win_RegisterHotKey(other, 1, modifiers, VK_F11));
  EXPECT_FALSE(jui.win_RegisterHotKey(other, 2, modifiers, VK_F12));
  // The system's WM_HOTKEY of the second key reaches the window under the library's id.
  seen.clear();
  SendMessageW(reinterpret_cast<HWND>(w), WM_HOTKEY, 0xA000, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, e_Native);
  EXPECT_EQ(seen[0].wParam, 0x6Bu);
  EXPECT_TRUE(jui.win_UnregisterHotKey(w, 0x6B));  // the oldest: F11
  EXPECT_TRUE(jui.win_RegisterHotKey(other, 1, modifiers, VK_F11));
  EXPECT_FALSE(jui.win_RegisterHotKey(other, 2, modifiers, VK_F12));
  EXPECT_TRUE(jui.win_UnregisterHotKey(w, 0x6B));
  EXPECT_FALSE(jui.win_UnregisterHotKey(w, 0x6B));
  EXPECT_TRUE(jui.win_RegisterHotKey(other, 2, modifiers, VK_F12));
}

}  // namespace
}  // namespace ZRK_JUI
