// The Windows form against the system itself: drawing read back from the
// screen, timers, posted and sent events, menus, fonts, window types and
// the errors of invalid handles.
#include "platform/jui/windows/win32Jui.h"

#include <gtest/gtest.h>

#include "platform/jui/tests/menuTerms.h"
#include "platform/jui/tests/windows/messagePump.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK_JUI {
namespace {

using namespace eventKind;

using testing::pumpUntil;

struct Seen {
  std::vector<std::string> events;
  EventHandler handler() {
    return [this](WinHandle, const Event& e) -> std::optional<intptr_t> {
      if (e.kind == e_User) events.push_back("user " + std::to_string(e.id));
      if (e.kind == e_Timer) events.push_back("timer");
      return std::nullopt;
    };
  }
};

class Win32JuiTest : public ::testing::Test {
 protected:
  WinHandle window(EventHandler handler, const menu_struct* menu = nullptr) {
    const intptr_t flags[] = {wsf::TitleBar, wsf::TopMost};
    WinHandle w = jui.win_Create(winType::topLevel, {50, 50, 350, 300}, u"test", menu, 0, flags, std::move(handler), 7);
    SetWindowPos(reinterpret_cast<HWND>(w), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow(reinterpret_cast<HWND>(w));
    pumpUntil([] { return false; }, 100);
    return w;
  }
  Color pixel(WinHandle w, int x, int y) {
    HDC dc = GetDC(reinterpret_cast<HWND>(w));
    COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(reinterpret_cast<HWND>(w), dc);
    return colour;
  }
  Win32Jui jui;
};

TEST_F(Win32JuiTest, RectanglesInCopyAndInvertModesAndTextOnItsBaseline) {
  Seen seen;
  WinHandle w = window(seen.handler());
  jui.win_Clear(w, {0, 0, 200, 200}, 0xFFFFFF);
  jui.draw_SetPen(w, {1, 0x0000FF});
  jui.draw_SetBrush(w, {0x00FF00});
  jui.draw_Rect(w, {10, 10, 40, 40});
  EXPECT_EQ(pixel(w, 10, 10), 0x0000FFu);
  EXPECT_EQ(pixel(w, 25, 25), 0x00FF00u);
  jui.draw_SetDrawMode(w, drawMode::invert);
  jui.draw_Rect(w, {0, 0, 60, 60});
  EXPECT_EQ(pixel(w, 25, 25), 0xFF00FFu);
  jui.draw_Rect(w, {0, 0, 60, 60});
  EXPECT_EQ(pixel(w, 25, 25), 0x00FF00u);
  jui.draw_SetDrawMode(w, drawMode::copy);
  jui.draw_SetPen(w, {1, 0});
  jui.draw_Line(w, {0, 150}, {100, 150});
  EXPECT_EQ(pixel(w, 50, 150), 0u);

  // "MMM" ends on its baseline: ink just above y, none on or below it.
  jui.win_SetFont(w, Font{u"Arial", 20, 0});
  const intptr_t baseline = 120;
  jui.draw_Text(w, 100, baseline, u"MMM");
  Point extent = jui.win_GetTextExtent(w, u"MMM");
  bool inkAbove = false, inkBelow = false;
  for (intptr_t x = 100; x < 100 + extent.x; ++x) {
    for (intptr_t y = baseline - 4; y < baseline; ++y) inkAbove |= pixel(w, static_cast<int>(x), static_cast<int>(y)) == 0;
    for (intptr_t y = baseline; y < baseline + 4; ++y) inkBelow |= pixel(w, static_cast<int>(x), static_cast<int>(y)) == 0;
  }
  EXPECT_TRUE(inkAbove);
  EXPECT_FALSE(inkBelow);
  EXPECT_EQ(jui.win_GetFont(w), (Font{u"Arial", 20, 0}));
  EXPECT_GT(extent.y, 20);
  jui.win_Destroy(w);
}

TEST_F(Win32JuiTest, PostedEventsAndTimersComeFromTheLoop) {
  Seen seen;
  WinHandle w = window(seen.handler());
  EXPECT_EQ(jui.win_GetData(w), 7);
  jui.win_PostEvent(w, userEvent(5, 0));
  jui._winSendEvent(w, userEvent(6, 0));
  EXPECT_EQ(seen.events, std::vector<std::string>{"user 6"});
  EXPECT_TRUE(pumpUntil([&] { return seen.events.size() == 2; }));
  EXPECT_EQ(seen.events[1], "user 5");
  intptr_t timer = jui.timer_Set(w, 10);
  EXPECT_TRUE(pumpUntil([&] { return seen.events.size() >= 4; }));
  EXPECT_EQ(seen.events[2], "timer");
  jui.timer_Kill(w, timer);
  jui.win_Destroy(w);
}

TEST_F(Win32JuiTest, MenusFollowTheirTermAndUnknownTagsAreDeclined) {
  using namespace testing;
  Seen seen;
  WinHandle w = window(seen.handler(), dynMenu(items(txt(0, u"&File", items(txt(100, u"&Open"), separator())))));
  HMENU bar = GetMenu(reinterpret_cast<HWND>(w));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(jui.menu_Check(w, 100, true));
  EXPECT_TRUE(jui.menu_Enable(w, 100, false));
  UINT state = GetMenuState(bar, 100, MF_BYCOMMAND);
  EXPECT_TRUE(state & MF_CHECKED);
  EXPECT_TRUE(state & MF_GRAYED);
  EXPECT_FALSE(jui.menu_Check(w, 101, true));
  wchar_t text[32] = {};
  GetMenuStringW(bar, 100, text, 32, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"&Open");
  jui.menu_Set(w, nullptr);
  EXPECT_EQ(GetMenu(reinterpret_cast<HWND>(w)), nullptr);
  jui.win_Destroy(w);
}

TEST_F(Win32JuiTest, TypesStatesAndInvalidHandles) {
  Seen seen;
  WinHandle w = window(seen.handler());
  HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD, 0, 0, 10, 10, reinterpret_cast<HWND>(w), nullptr, nullptr, nullptr);
  HWND other = CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD, 0, 0, 10, 10, reinterpret_cast<HWND>(w), nullptr, nullptr,
                               nullptr);
  EXPECT_EQ(jui.win_GetType(w), winType::topLevel);
  EXPECT_EQ(jui.win_GetType(reinterpret_cast<WinHandle>(edit)), windowType::edit);
  EXPECT_EQ(jui.win_GetType(reinterpret_cast<WinHandle>(other)), 0);
  EXPECT_EQ(jui.win_GetParent(reinterpret_cast<WinHandle>(edit)), w);
  EXPECT_EQ(jui.win_GetParent(w), w);
  jui.win_SetText(w, u"Zarnik");
  EXPECT_EQ(jui.win_GetText(w), u"Zarnik");
  const int minimize[] = {winState::minimized, winState::disabled};
  jui.win_SetState(w, minimize);
  EXPECT_EQ(jui.win_GetState(w), (std::vector<int>{winState::visible, winState::disabled, winState::minimized}));
  // This program has no icon resources: the window keeps the class's icon.
  for (intptr_t missing : {intptr_t{10004}, intptr_t{0}, intptr_t{0x10000}}) {
    auto noIcon = ZRK::Kernel::testing::raisedBy([&] { jui.win_SetIcon(w, missing); });
    ASSERT_TRUE(noIcon) << missing;
    EXPECT_EQ(noIcon->code(), juiErrorCode::nativeCall);
  }
  EXPECT_EQ(jui.win_GetIcon(w), 0);
  jui.win_Destroy(w);
  auto e = ZRK::Kernel::testing::raisedBy([&] { jui.win_SetState(w, minimize); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), juiErrorCode::nativeCall);
  EXPECT_EQ(e->description(), u"win_SetState: error 1400");
  auto created = ZRK::Kernel::testing::raisedBy(
      [&] { jui.win_Create(winType::child, {}, u"", nullptr, w, {}, seen.handler(), 0); });
  ASSERT_TRUE(created);
  EXPECT_EQ(created->code(), juiErrorCode::cannotCreateWindow);
}

}  // namespace
}  // namespace ZRK_JUI
