// The Messages window on the headless window system, with a stand-in for
// the message control (the GUI library's control is Windows-only; the
// same window with the real control: tests/windows).
#include "ide/shell/Form/messageForm/messageForm.h"

#include <gtest/gtest.h>

#include "ide/shell/Control/Studio/tests/studioTesting.h"
#include "platform/jui/dialogUnits.h"
#include "platform/jui/tests/nativeMessages.h"

namespace zrk::ide {
namespace {

namespace msg = ZRK_JUI::nativeMessage;
using ZRK_JUI::testing::native;

// Keeps what is written and its settings; a zoom level set to another
// value tells the zoom event, as the real control does.
struct standInView : messageView {
  std::u16string text;
  unsigned lines = 0;
  int zoom = 0;
  ZRK_JUI::Font font;
  observable::event1<int> zoomed;
  void write(std::u16string_view t) override { text += t; }
  void setLines(unsigned limit) override { lines = limit; }
  int zoomLevel() const override { return zoom; }
  void setZoomLevel(int level) override {
    if (level == zoom) return;
    zoom = level;
    zoomed.notify(level);
  }
  observable::event1<int>& zoomEvent() override { return zoomed; }
  void setFont(const ZRK_JUI::Font& f) override { font = f; }
};

struct MessagesWindow : ::testing::Test, testing::studioWorld {
  std::unique_ptr<studio> made = makeStudio();
  studio& s = *made;
  gui::applicationWindow frame{jui};
  ideWindowList list{s, frame, history, signals};
  settingTerms terms;
  program::standardIO standardIO;
  standInView* view = nullptr;
  std::vector<std::u16string> helpTopics;
  std::unique_ptr<messageWindows> windows;

  MessagesWindow() {
    jui.jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
    // The frame as the IDE runs it: the task window with an MDI client of 1000 x 700.
    jui.setIdle([] { return false; });
    jui.init({}, frame.eventHandler(), nullptr, u"zrk", u"Zarnik IDE");
  }
  void SetUp() override {
    jui.win_Move(frame.handle(), {0, 0, 1000, 700});
    windows = std::make_unique<messageWindows>(messageFormServices{
        s, frame, list, settings, terms, standardIO, nullStream,
        [this](gui::window&, gui::Rect) {
          auto made = std::make_unique<standInView>();
          view = made.get();
          return made;
        },
        [this](std::u16string_view topic) { helpTopics.emplace_back(topic); }});
  }
  void TearDown() override { windows.reset(); }
  std::u16string stored(std::u16string_view name) { return settings._getSettingsAsStr(u"messageWin", name, u"none"); }
  uint32_t storedNumber(std::u16string_view name) { return settings._getSettingsAsDword(u"messageWin", name, 0); }
};

TEST_F(MessagesWindow, DisplayTwiceGivesOneWindowWithTheStreams) {
  messageForm& f = windows->_display();
  EXPECT_EQ(&windows->_display(), &f);
  EXPECT_EQ(windows->_tryGet(), &f);
  EXPECT_EQ(storedNumber(u"showMessageWin"), 11u);
  EXPECT_EQ(jui.win_GetText(f.handle()), u"Messages");
  EXPECT_EQ(jui.win_GetParent(f.handle()), static_cast<gui::WinHandle>(jui.jui_GetAttrVal(ZRK_JUI::attribute::mdiClient)));
  EXPECT_EQ(standardIO.tryGetOutputStream(), view);
  s.outputMessageStream().write(u"Build ended\n");
  EXPECT_EQ(view->text, u"Build ended\n");
  EXPECT_EQ(view->lines, 1000u);
  EXPECT_TRUE(list.isRegistered(f.documentWindow()));
  jui.win_SetState(f.handle(), std::vector<int>{ZRK_JUI::winState::minimized});
  windows->_display();
  EXPECT_EQ(jui.win_GetState(f.handle())[2], ZRK_JUI::winState::normal);
  EXPECT_EQ(jui.win_GetFocus(), f.handle());
}

TEST_F(MessagesWindow, TheStoredRectangleThenTheAnchors) {
  settings.setSettingsAsStr(u"messageWin", u"rct", u"rct(100,300,500,500)");
  messageForm& f = windows->_display();
  EXPECT_EQ(f.getOuterRect(), (gui::Rect{100, 300, 500, 500}));
  jui.deliverPosted();  // the re-layout after the current event
  EXPECT_EQ(f.getOuterRect(), (gui::Rect{596, 496, 996, 696}));
  for (auto anchor : {u"moveToLeft", u"moveToTop"}) settings.setSettingsAsBoolean(u"messageWin", anchor, 1);
  jui.deliverNative(frame.handle(), native(msg::size, 0, 800 | (600 << 16)));
  jui.win_Move(frame.handle(), {0, 0, 800, 600});
  jui.advanceClock(99);
  EXPECT_EQ(f.getOuterRect(), (gui::Rect{596, 496, 996, 696}));
  jui.deliverNative(frame.handle(), native(msg::size, 0, 800 | (600 << 16)));  // a later change starts again
  jui.advanceClock(99);
  EXPECT_EQ(f.getOuterRect(), (gui::Rect{596, 496, 996, 696}));
  jui.advanceClock(1);
  EXPECT_EQ(f.getOuterRect(), (gui::Rect{4, 4, 796, 596}));
}

TEST_F(MessagesWindow, ABadStoredRectangleKeepsTheDesignedOne) {
  settings.setSettingsAsStr(u"messageWin", u"rct", u"rct(1,2)");
  messageForm& f = windows->_display();
  auto base = ZRK_JUI::dialogBaseUnits();
  gui::Rect designed{50 * base.width / 4, 40 * base.height / 8, 450 * base.width / 4, 200 * base.height / 8};
  EXPECT_EQ(f.getOuterRect(), designed);
}

TEST_F(MessagesWindow, ClosingWritesShowMessageWinAndDestroyingTheRectangle) {
  messageForm& f = windows->_display();
  f.setOuterRect({10, 20, 310, 220});
  jui.deliverNative(f.handle(), native(msg::close));
  EXPECT_EQ(windows->_tryGet(), nullptr);
  EXPECT_EQ(storedNumber(u"showMessageWin"), 10u);
  EXPECT_EQ(stored(u"rct"), u"rct(10,20,310,220)");
  EXPECT_EQ(standardIO.tryGetOutputStream(), &nullStream);
  EXPECT_EQ(&s.outputMessageStream(), &nullStream);
  // A new window comes back where the old one was.
  messageForm& again = windows->_display();
  EXPECT_EQ(again.getOuterRect(), (gui::Rect{10, 20, 310, 220}));
  EXPECT_EQ(storedNumber(u"showMessageWin"), 11u);
}

TEST_F(MessagesWindow, DestroyedWithoutCloseKeepsShowMessageWinAndAnotherStream) {
  messageForm& f = windows->_display();
  program::stringOutputStream other;
  standardIO.setOutputStream(&other);
  f.destroy();
  EXPECT_EQ(storedNumber(u"showMessageWin"), 11u);
  EXPECT_EQ(standardIO.tryGetOutputStream(), &other);
  EXPECT_NE(stored(u"rct"), u"none");
}

TEST_F(MessagesWindow, TheLineLimitFollowsTheSettings) {
  windows->parametersChanged();  // no window: nothing
  windows->_display();
  settings.setSettingsAsDword(u"messageWin", u"lines", 200);
  windows->parametersChanged();
  EXPECT_EQ(view->lines, 200u);
}

TEST_F(MessagesWindow, TheControlsZoomBecomesTheIdesAndTheTitleShowsIt) {
  messageForm& f = windows->_display();
  view->setZoomLevel(3);
  EXPECT_EQ(view->zoom, 0);
  EXPECT_EQ(zoomPercentText(s.zoomFactor()), u"130.0");
  jui.advanceClock(10);
  EXPECT_EQ(jui.win_GetText(f.handle()), u"Messages - zoom: 130.0 %");
  EXPECT_EQ(view->font, s.currentEditWindowFont());
  EXPECT_EQ(jui.win_GetFont(f.handle()), (ZRK_JUI::Font{u"Verdana", 8, 0}));  // the form keeps its font
}

TEST_F(MessagesWindow, HelpOpensTheMessagesTopic) {
  messageForm& f = windows->_display();
  jui.deliverNative(f.handle(), native(msg::keyDown, 0x70));  // F1
  EXPECT_EQ(helpTopics, std::vector<std::u16string>{u"Ide/Messages and Errors Window"});
}

TEST_F(MessagesWindow, MessageFocusGoesToTheWindowWhenThereIsOne) {
  s.messageFocus();
  EXPECT_EQ(jui.win_GetFocus(), 0u);
  messageForm& f = windows->_display();
  jui.win_SetFocus(frame.handle());
  s.messageFocus();
  EXPECT_EQ(jui.win_GetFocus(), f.handle());
  windows.reset();
  s.messageFocus();  // no keeper: nothing
}

}  // namespace
}  // namespace zrk::ide
