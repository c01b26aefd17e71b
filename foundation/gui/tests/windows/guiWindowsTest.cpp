// The window objects, the Scintilla view and the message control against
// Windows itself (win64 under wine): real timers, messages sent by the
// system's SendMessageW, and the control's own notifications.
#include <windows.h>

#include <Scintilla.h>
#include <SciLexer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/gui/messageControl.h"
#include "foundation/gui/messageForm.h"
#include "foundation/gui/scintillaView.h"
#include "foundation/exception.h"
#include "foundation/gui/window.h"
#include "foundation/ustring.h"
#include "platform/jui/tests/windows/messagePump.h"

namespace zrk::gui {
namespace {

using namespace ZRK_JUI::eventKind;

using ZRK_JUI::testing::pumpUntil;

class OnWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar};
    hwnd = reinterpret_cast<HWND>(jui->win_Create(ZRK_JUI::winType::topLevel, {40, 40, 520, 300}, u"gui test",
                                                  nullptr, 0, flags,
                                                  win.eventHandler([this](WinHandle, const Event& e) {
                                                    if (e.kind == e_Native) nativeSeen.push_back(e.message);
                                                    return std::optional<intptr_t>();
                                                  }),
                                                  0));
  }
  void TearDown() override {
    if (IsWindow(hwnd)) win.destroy();
  }
  std::unique_ptr<Jui> jui = ZRK_JUI::makeSystemJui();
  window win{*jui};
  HWND hwnd = nullptr;
  std::vector<uint32_t> nativeSeen;
};

TEST_F(OnWindows, PostedActionsRunAfterTheCurrentHandlerInOrder) {
  std::vector<std::string> seen;
  win.postAction([&] {
    seen.push_back("first");
    win.postAction([&] { seen.push_back("third"); });
    seen.push_back("first ends");
  });
  win.postAction([&] { seen.push_back("second"); });
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(pumpUntil([&] { return seen.size() == 4; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first ends", "second", "third"}));
}

// The delay is long beside the 5 ms the loop runs between the calls, so
// that a loaded machine does not let one of them fall due before the next
// replaces it.
TEST_F(OnWindows, FiveDelayedCallsOfOneKeyRunOnceTheDelayAfterTheLast) {
  constexpr DWORD delay = 300;
  int calls = 0;
  DWORD ranAt = 0, lastCall = 0;
  for (int i = 0; i < 5; ++i) {
    win.delayCall(delay, u"key", [&] {
      ++calls;
      ranAt = GetTickCount();
    });
    lastCall = GetTickCount();
    pumpUntil([] { return false; }, 5);
  }
  EXPECT_TRUE(pumpUntil([&] { return calls > 0; }));
  pumpUntil([] { return false; }, 100);
  EXPECT_EQ(calls, 1);
  // Timers of the system are coarse (about 16 ms) and a loaded machine
  // late: at least the delay, and well before a second delay.
  EXPECT_GE(ranAt - lastCall, delay - 5);
  EXPECT_LT(ranAt - lastCall, 2 * delay);
}

TEST_F(OnWindows, ANativeHandlerSeesDropFilesAndDefaultProcessingFollows) {
  std::vector<uintptr_t> dropped;
  win.addNativeMessageHandler(WM_DROPFILES, [&](uintptr_t wParam, intptr_t) {
    dropped.push_back(wParam);
    return defaultNativeHandling();
  });
  SendMessageW(hwnd, WM_DROPFILES, 0x5150, 0);
  EXPECT_EQ(dropped, std::vector<uintptr_t>{0x5150});
  EXPECT_NE(std::find(nativeSeen.begin(), nativeSeen.end(), uint32_t(WM_DROPFILES)), nativeSeen.end());

  // The system's default processing of a declined message: WM_SETTEXT
  // changes the title only when it reaches DefWindowProc.
  std::vector<int> seenTexts;
  win.addNativeMessageHandler(WM_SETTEXT, [&](uintptr_t, intptr_t) {
    seenTexts.push_back(1);
    return defaultNativeHandling();
  });
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"title by default processing"));
  EXPECT_EQ(seenTexts.size(), 1u);
  EXPECT_EQ(jui->win_GetText(win.handle()), u"title by default processing");
}

TEST_F(OnWindows, ScintillaRoundTripsNonAsciiText) {
  scintillaView view(win, 10, {0, 0, 400, 200});
  const std::u16string text = u"Grüße, Ζαρνικ, 日本語, \U0001F600 end";
  view.setText(text);
  EXPECT_EQ(view.text(), text);
  EXPECT_EQ(view.send(SCI_GETLENGTH), static_cast<intptr_t>(toUtf8Lossy(text).size()));
}

TEST_F(OnWindows, LexillasCppLexerStylesAKeyword) {
  scintillaView view(win, 11, {0, 0, 400, 200});
  EXPECT_FALSE(view.setLexer("no such lexer"));
  ASSERT_TRUE(view.setLexer("cpp"));
  view.setKeywords(0, "int");
  view.setText(u"int counter;");
  EXPECT_EQ(view.styleAt(0), SCE_C_WORD);
  EXPECT_EQ(view.styleAt(4), SCE_C_IDENTIFIER);
}

TEST_F(OnWindows, TheMessageControlKeepsItsLastLinesAndTellsZoomOnce) {
  messageControl messages(win, 12, {0, 0, 400, 200});
  messages.setLines(3);
  for (int i = 1; i <= 5; ++i) {
    messages.write(u"line " + std::u16string(1, char16_t(u'0' + i)));
    messages.nl();
  }
  EXPECT_EQ(messages.text(), u"line 3\nline 4\nline 5\n");
  EXPECT_EQ(messages.view().send(SCI_GETREADONLY), 1);

  std::vector<int> zooms;
  messages.zoomEvent().addListener([&](const int& level) { zooms.push_back(level); });
  messages.view().send(SCI_SETZOOM, 3);
  EXPECT_EQ(zooms, std::vector<int>{3});
  EXPECT_EQ(messages.zoomLevel(), 3);
}

TEST_F(OnWindows, TheMessageControlFillsItsParent) {
  messageControl messages(win, 13, {0, 0, 10, 10});
  messages.dockFill();
  win.setOuterRect({40, 40, 640, 440});
  // The control's window (its scroll bars included) covers the client area.
  RECT client, control;
  GetClientRect(hwnd, &client);
  GetWindowRect(reinterpret_cast<HWND>(messages.view().handle()), &control);
  EXPECT_EQ(control.right - control.left, client.right);
  EXPECT_EQ(control.bottom - control.top, client.bottom);
}

TEST_F(OnWindows, AMessageFormIsItsControlsStream) {
  messageForm form(*jui, 0);
  form.setTitle(u"Script");
  EXPECT_THROW(form.messages(), Exception);
  form.showWithMessages();
  program::outputStream& out = form.outputStream();
  out.write(u"written by a script");
  out.nl();
  EXPECT_EQ(form.messages().text(), u"written by a script\n");
  EXPECT_EQ(jui->win_GetText(form.handle()), u"Script");
  form.destroy();
}

}  // namespace
}  // namespace zrk::gui
