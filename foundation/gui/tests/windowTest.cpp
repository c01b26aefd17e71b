// The window objects on the headless window system (every build); the
// same behaviour against Windows itself is in tests/windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/gui/applicationWindow.h"
#include "foundation/gui/window.h"
#include "platform/jui/headlessJui.h"
#include "platform/jui/tests/nativeMessages.h"

namespace zrk::gui {
namespace {

using namespace ZRK_JUI::eventKind;
using ZRK_JUI::HeadlessJui;
using ZRK_JUI::testing::native;
namespace msg = ZRK_JUI::nativeMessage;

constexpr uint32_t dropFiles = 0x233;

struct PlainWindow : ::testing::Test {
  HeadlessJui jui;
  window win{jui};
  std::vector<std::string> seen;
  WinHandle handle = 0;

  void SetUp() override {
    handle = jui.win_Create(ZRK_JUI::winType::topLevel, {0, 0, 200, 100}, u"plain", nullptr, 0, {},
                            win.eventHandler([this](WinHandle, const Event& e) -> std::optional<intptr_t> {
                              if (e.kind == e_User) {
                                seen.push_back("user " + std::to_string(e.id));
                                win.postAction([this] { seen.push_back("first action"); });
                                win.postAction([this] { seen.push_back("second action"); });
                                seen.push_back("handler ends");
                                return 0;
                              }
                              if (e.kind == e_Native) {
                                seen.push_back("native " + std::to_string(e.message));
                                return std::nullopt;
                              }
                              return std::nullopt;
                            }),
                            0);
  }
};

TEST_F(PlainWindow, PostedActionsRunAfterTheCurrentHandlerInOrder) {
  EXPECT_EQ(win.handle(), handle);
  jui.win_PostEvent(handle, ZRK_JUI::userEvent(5, 0));
  jui.deliverPosted();
  EXPECT_EQ(seen, (std::vector<std::string>{"user 5", "handler ends", "first action", "second action"}));
}

TEST_F(PlainWindow, DelayedCallsOfOneKeyRunOnceAfterTheLast) {
  int calls = 0, other = 0;
  for (int i = 0; i < 5; ++i) {
    win.delayCall(30, u"resize", [&] { ++calls; });
    jui.advanceClock(6);  // five calls within 30 ms
  }
  win.delayCall(10, u"other key", [&] { ++other; });
  jui.advanceClock(23);  // 29 ms after the last of the five
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(win.hasPendingCall(u"resize"));
  jui.advanceClock(1);
  EXPECT_EQ(calls, 1);
  jui.advanceClock(100);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(win.hasPendingCall(u"resize"));
}

TEST_F(PlainWindow, NativeHandlersSeeTheMessageAndDefaultProcessingFollows) {
  std::vector<uintptr_t> wParams;
  win.addNativeMessageHandler(dropFiles, [&](uintptr_t wParam, intptr_t) {
    wParams.push_back(wParam);
    return defaultNativeHandling();
  });
  win.addNativeMessageHandler(0x400, [](uintptr_t, intptr_t) { return nativeResult(7); });
  jui.deliverNative(handle, native(dropFiles, 0xD80F));
  EXPECT_EQ(wParams, std::vector<uintptr_t>{0xD80F});
  EXPECT_EQ(jui.deliverNative(handle, native(0x400)), 7);
  // The declined message went on to the user's handler; the handled one did not.
  EXPECT_EQ(seen, std::vector<std::string>{"native 563"});
}

TEST_F(PlainWindow, NativeHandlersAlsoSeeMessagesTheLibraryTranslates) {
  std::vector<uintptr_t> wheels;
  win.addNativeMessageHandler(msg::mouseWheel, [&](uintptr_t wParam, intptr_t) {
    wheels.push_back(wParam);
    return wheels.size() == 1 ? nativeResult(0) : defaultNativeHandling();
  });
  int sizes = 0;
  win.addNativeMessageHandler(msg::size, [](uintptr_t, intptr_t) { return defaultNativeHandling(); });
  win.sizeEvent().addListener([&](const Point&) { ++sizes; });
  jui.deliverNative(handle, native(msg::mouseWheel, ZRK_JUI::makeWParam(8, 120)));
  jui.deliverNative(handle, native(msg::mouseWheel, ZRK_JUI::makeWParam(0, 120)));
  jui.deliverNative(handle, native(msg::size, 0, 10 | (10 << 16)));
  EXPECT_EQ(wheels, (std::vector<uintptr_t>{ZRK_JUI::makeWParam(8, 120), ZRK_JUI::makeWParam(0, 120)}));
  EXPECT_EQ(sizes, 1);  // the window's own handling follows a declined message
}

TEST_F(PlainWindow, SizeAndDestroyListeners) {
  std::vector<std::string> told;
  win.sizeEvent().addListener([&](const Point& size) {
    told.push_back("size " + std::to_string(size.x) + "x" + std::to_string(size.y));
  });
  win.destroyEvent().addListener([&](const WinHandle& w) { told.push_back(w == handle ? "destroyed" : "other"); });
  win.delayCall(10, u"never", [&] { told.push_back("delayed call ran"); });
  win.setOuterRect({10, 10, 110, 60});
  EXPECT_EQ(win.getOuterRect(), (Rect{10, 10, 110, 60}));
  jui.deliverNative(handle, native(msg::size, 0, 100 | (50 << 16)));  // the system's answer to the move
  win.destroy();
  jui.advanceClock(20);
  EXPECT_EQ(told, (std::vector<std::string>{"size 100x50", "destroyed"}));
}

TEST_F(PlainWindow, TextAndFocusListeners) {
  std::vector<std::string> told;
  win.textEvent().addListener([&](const std::u16string& text) { told.push_back(text == u"new" ? "text" : "other"); });
  win.getFocusEvent().addListener([&](const WinHandle& w) { told.push_back(w == handle ? "focus" : "other"); });
  jui.win_SetText(handle, u"new");
  jui.win_SetFocus(handle);
  EXPECT_EQ(told, (std::vector<std::string>{"text", "focus"}));
}

TEST(ApplicationWindow, StatesHelpAndTheLoop) {
  HeadlessJui jui;
  applicationWindow app(jui);
  std::vector<std::string> seen;
  int help = 0;
  app.setHelpResponder([&] {
    ++help;
    return true;
  });
  int step = 0;
  jui.setIdle([&] {
    WinHandle task = jui.jui_GetTaskWin();
    switch (step++) {
      case 0:
        EXPECT_FALSE(app.isMaximized());
        app.postAction([&] { app.setMaximized(true); });
        return true;
      case 1:
        EXPECT_TRUE(app.isMaximized());
        EXPECT_FALSE(app.isMinimized());
        app.setMaximized(false);
        EXPECT_FALSE(app.isMaximized());
        jui.deliverNative(task, native(msg::keyDown, 0x70));  // F1
        jui.deliverNative(task, native(msg::keyDown, 0x41));  // A
        jui.deliverNative(task, native(msg::close));
        return true;
    }
    return false;
  });
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::Maximize};
  app.run(flags, nullptr, u"Application", [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == e_KeyDown) seen.push_back("key " + std::to_string(e.key));
    return std::nullopt;
  });
  EXPECT_EQ(step, 2);
  EXPECT_EQ(help, 1);
  EXPECT_EQ(seen, std::vector<std::string>{"key 65"});
}

}  // namespace
}  // namespace zrk::gui
