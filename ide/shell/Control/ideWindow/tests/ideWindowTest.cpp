// Document windows on the headless window system: the list, the zoom with
// its event and font walk, titles, the wheel and the frame's hot keys, and
// the save-all signal.
#include "ide/shell/Control/ideWindow/ideWindow.h"

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "ide/shell/Control/ideWindow/zoomKeys.h"
#include "ide/shell/Control/ideWindow/tests/documentWindowTesting.h"
#include "platform/jui/tests/nativeMessages.h"

namespace zrk::ide {
namespace {

using testing::DocumentWindows;
using testing::document;
namespace msg = ZRK_JUI::nativeMessage;
using ZRK_JUI::makeWParam;
using ZRK_JUI::testing::native;

TEST_F(DocumentWindows, TheListKeepsTheLatestCreatedOrFocusedFirst) {
  document a(*this, u"a.zar"), b(*this, u"b.zar");
  EXPECT_EQ(list.windows(), (std::list<ideWindow*>{b.ide.get(), a.ide.get()}));
  jui.win_SetFocus(a.win.handle());
  EXPECT_EQ(list.windows(), (std::list<ideWindow*>{a.ide.get(), b.ide.get()}));
  a.win.destroy();
  EXPECT_FALSE(list.isRegistered(*a.ide));
  b.ide.reset();
  EXPECT_TRUE(list.windows().empty());
  std::vector<historyRecorder::historyEntry> events = history.snapshot();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].text, format(u"newWindow: %08X editor", a.win.handle()));
}

TEST_F(DocumentWindows, TheFirstWindowHooksTheFrameAndHoldsTheHotKeysWhileItIsActive) {
  EXPECT_FALSE(list.applicationWindowHookSet());
  document a(*this, u"a.zar");
  document b(*this, u"b.zar");
  ASSERT_EQ(jui.hotKeys().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(jui.hotKeys()[i].window, frame.handle());
    EXPECT_EQ(jui.hotKeys()[i].id, int(zoomHotKeys[i].id));
    EXPECT_EQ(jui.hotKeys()[i].virtualKey, zoomHotKeys[i].virtualKey);
    EXPECT_EQ(jui.hotKeys()[i].modifiers, modControl);
  }
  EXPECT_TRUE(jui.pressHotKey(modControl, 0xBB));  // Ctrl+Plus
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"110.0");
  EXPECT_TRUE(jui.pressHotKey(modControl, 0x6D));  // Ctrl+numeric-pad minus
  EXPECT_TRUE(jui.pressHotKey(modControl, 0x6D));
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"90.0");
  EXPECT_TRUE(jui.pressHotKey(modControl, 0x60));  // Ctrl+numeric-pad 0
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"100.0");
  jui.deliverNative(frame.handle(), native(msg::activate, 0));
  EXPECT_TRUE(jui.hotKeys().empty());
  EXPECT_FALSE(list.zoomHotKeysRegistered());
  EXPECT_FALSE(jui.pressHotKey(modControl, 0xBB));
  jui.deliverNative(frame.handle(), native(msg::activate, 1));
  EXPECT_EQ(jui.hotKeys().size(), 6u);
}

TEST_F(DocumentWindows, ZoomSetsTheFontOnEveryDescendantButThoseInTheMonospaceFace) {
  document a(*this, u"a.zar");
  gui::window mono(jui), other(jui), bare(jui), inner(jui);
  gui::WinHandle monoHandle = create(mono, a.win.handle(), u"");
  gui::WinHandle otherHandle = create(other, a.win.handle(), u"");
  gui::WinHandle bareHandle = create(bare, a.win.handle(), u"");
  gui::WinHandle innerHandle = create(inner, monoHandle, u"");
  jui.win_SetFont(monoHandle, Font{u"Consolas", 20, 0});
  jui.win_SetFont(otherHandle, Font{u"Arial", 20, 0});
  s.zoomFactorInc(5);
  jui.advanceClock(9);
  EXPECT_EQ(text(*a.ide), u"a.zar");  // 10 ms after the change
  jui.advanceClock(1);
  Font scaled{u"Verdana", 12, 0};
  EXPECT_EQ(jui.win_GetFont(a.win.handle()), scaled);
  EXPECT_EQ(jui.win_GetFont(monoHandle), (Font{u"Consolas", 20, 0}));
  EXPECT_EQ(jui.win_GetFont(otherHandle), scaled);
  EXPECT_EQ(jui.win_GetFont(bareHandle), scaled);
  EXPECT_EQ(jui.win_GetFont(innerHandle), scaled);
  EXPECT_EQ(text(*a.ide), u"a.zar - zoom: 150.0 %");
  s.zoomFactorReset();
  jui.advanceClock(10);
  EXPECT_EQ(text(*a.ide), u"a.zar");
}

TEST_F(DocumentWindows, AZoomListenerTakesOverTheFontsButNotTheTitle) {
  document a(*this, u"a.zar");
  int told = 0;
  a.ide->windowZoomEvent().addListener([&](const std::shared_ptr<observable::varM_boolean>& handled) {
    ++told;
    handled->set(true);
  });
  jui.advanceClock(10);  // the first zoom
  s.zoomFactorInc(2);
  jui.advanceClock(10);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(jui.win_GetFont(a.win.handle()), ZRK_JUI::defaultFont());
  EXPECT_EQ(text(*a.ide), u"a.zar - zoom: 120.0 %");
}

TEST_F(DocumentWindows, AHiddenWindowIsNotZoomed) {
  document a(*this, u"a.zar");
  jui.win_SetState(a.win.handle(), std::vector<int>{ZRK_JUI::winState::invisible});
  s.zoomFactorInc(1);
  jui.advanceClock(10);
  EXPECT_EQ(text(*a.ide), u"a.zar");
  EXPECT_EQ(jui.win_GetFont(a.win.handle()), ZRK_JUI::defaultFont());
}

TEST_F(DocumentWindows, TextSetByOthersBecomesTheBaseTitle) {
  document a(*this, u"a.zar");
  s.zoomFactorInc(5);
  jui.advanceClock(10);
  jui.win_SetText(a.win.handle(), u"b.zar");
  EXPECT_EQ(a.ide->windowTitle(), u"b.zar");
  EXPECT_EQ(text(*a.ide), u"b.zar - zoom: 150.0 %");
}

TEST_F(DocumentWindows, CtrlWheelZoomsTheIdeAndOtherWheelsGoOn) {
  document a(*this, u"a.zar");
  EXPECT_EQ(jui.deliverNative(a.win.handle(), native(msg::mouseWheel, makeWParam(8, 120))), 0);
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"110.0");
  jui.deliverNative(a.win.handle(), native(msg::mouseWheel, makeWParam(8, 240)));
  jui.deliverNative(a.win.handle(), native(msg::mouseWheel, makeWParam(8, 30)));
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"90.0");
  jui.deliverNative(a.win.handle(), native(msg::mouseWheel, makeWParam(8 | 4, 120)));  // with Shift
  jui.deliverNative(a.win.handle(), native(msg::mouseWheel, makeWParam(8 | 1, 120)));  // with the left button
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"90.0");
}

struct unsaved : ideWindow {
  using ideWindow::ideWindow;
  int saves = 0;
  bool isInfoModified() override { return true; }
  bool _saveInfo() override {
    ++saves;
    return false;
  }
};

TEST_F(DocumentWindows, SaveAllReachesModifiedWindowsUntilTheyDetach) {
  gui::window win(jui);
  create(win, 0, u"a.zar");
  unsaved a(list, programPoint{}, u"editor", win);
  document plain(*this, u"b.zar");
  signals.saveAllSignal().sendSignal(true);
  EXPECT_EQ(a.saves, 0);
  EXPECT_TRUE(signals.saveAllSignal().ok());
  signals.saveAllSignal().sendSignal(false);
  EXPECT_EQ(a.saves, 1);
  EXPECT_FALSE(signals.saveAllSignal().ok());
  a.closeWindow();
  signals.saveAllSignal().sendSignal(false);
  EXPECT_EQ(a.saves, 1);
  EXPECT_TRUE(signals.saveAllSignal().ok());
  EXPECT_TRUE(list.isRegistered(a));  // detached from the signals only
}

}  // namespace
}  // namespace zrk::ide
