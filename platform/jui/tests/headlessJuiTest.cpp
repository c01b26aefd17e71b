#include "platform/jui/headlessJui.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/jui/tests/menuTerms.h"
#include "platform/jui/tests/nativeMessages.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK_JUI {
namespace {

using namespace testing;
using namespace eventKind;
namespace msg = nativeMessage;

// A handler that writes down what it receives and handles what its rule
// says (everything but e_CloseRequest by default).
struct Recorder {
  std::vector<std::string> seen;
  std::function<std::optional<intptr_t>(WinHandle, const Event&)> rule;

  EventHandler handler() {
    return [this](WinHandle window, const Event& e) -> std::optional<intptr_t> {
      std::string line = std::to_string(e.kind);
      if (e.kind == e_Menu) line += " tag " + std::to_string(e.tag) + " mod " + std::to_string(e.modifiers);
      if (e.kind == e_User) line += " id " + std::to_string(e.id);
      if (e.kind == e_KeyDown) line += " key " + std::to_string(e.key) + " mod " + std::to_string(e.modifiers);
      if (e.kind == e_MouseDown || e.kind == e_MouseUp)
        line += " at " + std::to_string(e.point.x) + "," + std::to_string(e.point.y) + " button " +
                std::to_string(e.button);
      seen.push_back(line);
      if (rule) return rule(window, e);
      if (e.kind == e_CloseRequest) return std::nullopt;
      return 1;
    };
  }
};

const intptr_t taskFlags[] = {wsf::SizeBorder, wsf::TitleBar, wsf::Close, wsf::Maximize,
                              wsf::Minimize, wsf::ClipSiblings, wsf::ClipChildren};

TEST(HeadlessJui, InitRunsUntilTheTaskWindowIsClosed) {
  HeadlessJui jui;
  Recorder task;
  int idleTurns = 0;
  jui.setIdle([&] {
    ++idleTurns;
    jui.deliverNative(jui.jui_GetTaskWin(), native(msg::close));
    return true;
  });
  jui.init(taskFlags, task.handler(), nullptr, u"ZRK 7", u"Zarnik 7.5 user");
  EXPECT_EQ(idleTurns, 1);
  EXPECT_EQ(task.seen, (std::vector<std::string>{"1", "9", "2"}));
  EXPECT_EQ(jui.jui_GetTaskWin(), 0u);
}

TEST(HeadlessJui, PostedEventsComeLaterAndSentOnesNest) {
  HeadlessJui jui;
  Recorder task;
  task.rule = [&](WinHandle window, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == e_Create) jui.win_PostEvent(window, userEvent(9402, 0));
    if (e.kind == e_User && e.id == 9402) {
      jui._winSendEvent(window, userEvent(7, 0));
      task.seen.push_back("sent");
    }
    return 1;
  };
  jui.setIdle([&] {
    jui.win_Destroy(jui.jui_GetTaskWin());
    return true;
  });
  jui.init(taskFlags, task.handler(), nullptr, u"", u"");
  EXPECT_EQ(task.seen, (std::vector<std::string>{"1", "28 id 9402", "28 id 7", "sent", "2"}));
}

TEST(HeadlessJui, InputBecomesEventsAndAcceleratorsChooseMenuItems) {
  HeadlessJui jui;
  Recorder task;
  const menu_struct* menu =
      dynMenu(items(txt(0, u"&File", items(txt(100, u"&Open\tCtrl+O", emptyList, keyOf('O', modifier::c_Control)),
                                           txt(101, u"Gone", emptyList, keyOf(keyCode::k_f1, 0), 0)))));
  jui.setIdle([&] {
    WinHandle w = jui.jui_GetTaskWin();
    jui.deliverNative(w, native(msg::keyDown, 0x26));
    jui.deliverNative(w, native(msg::keyDown, 0x70));
    jui.deliverNative(w, native(msg::leftButtonDown, 0, makeLParam(30, 40)));
    jui.deliverNative(w, native(msg::leftButtonUp, 0, makeLParam(30, 40)));
    task.seen.clear();
    // The handler declines key-downs: an accelerator's key chooses its item.
    task.rule = [](WinHandle, const Event& e) -> std::optional<intptr_t> {
      if (e.kind == e_KeyDown) return std::nullopt;
      return 1;
    };
    jui.deliverNative(w, native(msg::keyDown, 'O', 0, modifier::c_Control));
    jui.deliverNative(w, native(msg::keyDown, 0x70));  // the disabled item's
    EXPECT_FALSE(jui.chooseMenuItem(w, 999));
    EXPECT_TRUE(jui.chooseMenuItem(w, 100));
    return false;
  });
  jui.init(taskFlags, task.handler(), menu, u"", u"");
  EXPECT_EQ(task.seen, (std::vector<std::string>{"15 key 79 mod 2", "20", "19 tag 100 mod 0", "15 key 65648 mod 0",
                                                 "20", "19 tag 100 mod 0"}));
}

TEST(HeadlessJui, ClosingDeclinedDestroysHandledKeeps) {
  HeadlessJui jui;
  Recorder keeper, closer;
  keeper.rule = [](WinHandle, const Event&) { return std::optional<intptr_t>(1); };
  WinHandle kept = jui.win_Create(winType::topLevel, {0, 0, 100, 100}, u"kept", nullptr, 0, {}, keeper.handler(), 5);
  WinHandle closed = jui.win_Create(winType::child, {0, 0, 50, 50}, u"closed", nullptr, kept, {}, closer.handler(), 6);
  jui.deliverNative(closed, native(msg::close));
  jui.deliverNative(kept, native(msg::close));
  EXPECT_FALSE(jui.exists(closed));
  EXPECT_TRUE(jui.exists(kept));
  EXPECT_EQ(jui.win_GetData(kept), 5);
  EXPECT_EQ(closer.seen, (std::vector<std::string>{"1", "9", "2"}));
  EXPECT_EQ(jui.win_GetParent(kept), kept);
  EXPECT_EQ(jui.win_GetType(kept), winType::topLevel);
  EXPECT_EQ(jui.win_GetType(0x9999), 0);
}

TEST(HeadlessJui, StatesReadBackAsSet) {
  HeadlessJui jui;
  Recorder r;
  WinHandle w = jui.win_Create(winType::topLevel, {10, 10, 110, 60}, u"t", nullptr, 0, {}, r.handler(), 0);
  const int maximize[] = {winState::maximized};
  jui.win_SetState(w, maximize);
  EXPECT_EQ(jui.win_GetState(w), (std::vector<int>{winState::visible, winState::enabled, winState::maximized}));
  const int restore[] = {winState::normal, winState::invisible, winState::disabled};
  jui.win_SetState(w, restore);
  EXPECT_EQ(jui.win_GetState(w), (std::vector<int>{winState::invisible, winState::disabled, winState::normal}));
  EXPECT_EQ(jui.win_GetOuterRect(w), (Rect{10, 10, 110, 60}));
}

TEST(HeadlessJui, MdiDocumentsTileTheClientArea) {
  HeadlessJui jui;
  jui.jui_SetAttrVal(attribute::mdiMode, 1);
  Recorder task, doc;
  std::vector<WinHandle> docs;
  jui.setIdle([&] {
    WinHandle client = static_cast<WinHandle>(jui.jui_GetAttrVal(attribute::mdiClient));
    for (int i = 0; i < 3; ++i)
      docs.push_back(jui.win_Create(winType::topLevel, {5, 5, 50, 50}, u"doc", nullptr, jui.jui_GetTaskWin(), {},
                                    doc.handler(), i));
    for (WinHandle d : docs) EXPECT_EQ(jui.win_GetParent(d), client);
    jui.jui_MoveMDIWindowsTile();
    Rect area = jui.win_GetClientRect(client);
    intptr_t covered = 0;
    for (WinHandle d : docs) {
      Rect r = jui.win_GetOuterRect(d);
      covered += (r.right - r.left) * (r.bottom - r.top);
    }
    EXPECT_EQ(covered, (area.right - area.left) * (area.bottom - area.top));
    jui.win_Destroy(jui.jui_GetTaskWin());
    return true;
  });
  jui.init(taskFlags, task.handler(), nullptr, u"", u"");
  for (WinHandle d : docs) EXPECT_FALSE(jui.exists(d));
}

TEST(HeadlessJui, UpdateFilledWithTheWorkspaceColour) {
  HeadlessJui jui;
  Recorder task;
  task.rule = [&](WinHandle window, const Event& e) -> std::optional<intptr_t> {
    if (e.kind != e_Update) return 1;
    jui.win_Clear(window, e.rect, static_cast<Color>(jui.jui_GetAttrVal(attribute::workspaceColor)));
    return 1;
  };
  jui.setIdle([&] {
    WinHandle w = jui.jui_GetTaskWin();
    NativeMessage paint = native(msg::paint);
    paint.updateRect = jui.win_GetClientRect(w);
    jui.deliverNative(w, paint);
    EXPECT_EQ(jui.canvas(w).pixel(100, 100), HeadlessJui::workspaceColor);
    return false;
  });
  jui.init(taskFlags, task.handler(), nullptr, u"", u"");
}

TEST(HeadlessJui, ARaisingHandlerReachesTheErrorHandlerAndTheNextEventIsHandled) {
  HeadlessJui jui;
  std::vector<std::pair<WinHandle, std::string>> errors;
  jui.setErrorHandler([&](WinHandle window, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.emplace_back(window, e.what());
    }
  });
  Recorder r;
  r.rule = [](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == e_User && e.id == 1) throw std::runtime_error("bad");
    return 1;
  };
  WinHandle w = jui.win_Create(winType::topLevel, {0, 0, 10, 10}, u"", nullptr, 0, {}, r.handler(), 0);
  EXPECT_FALSE(jui._winSendEvent(w, userEvent(1, 0)));
  EXPECT_EQ(jui._winSendEvent(w, userEvent(2, 0)), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (std::pair<WinHandle, std::string>{w, "bad"}));
}

TEST(HeadlessJui, AnInvalidHandleGivesTheNativeCallError) {
  HeadlessJui jui;
  auto e = ZRK::Kernel::testing::raisedBy([&] { jui.win_SetText(0x4242, u"x"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), juiErrorCode::nativeCall);
  EXPECT_EQ(e->description(), u"win_SetText: error 1400");
  auto c = ZRK::Kernel::testing::raisedBy(
      [&] { jui.win_Create(winType::child, {}, u"", nullptr, 0x4242, {}, Recorder().handler(), 0); });
  ASSERT_TRUE(c);
  EXPECT_EQ(c->code(), juiErrorCode::cannotCreateWindow);
  EXPECT_EQ(c->description(), u"win_Create: Cannot create window");
}

TEST(HeadlessJui, UnknownMenuTagsAreDeclined) {
  HeadlessJui jui;
  Recorder r;
  WinHandle w = jui.win_Create(winType::topLevel, {0, 0, 10, 10}, u"", dynMenu(items(txt(5, u"five"))), 0, {},
                               r.handler(), 0);
  EXPECT_TRUE(jui.menu_Check(w, 5, true));
  EXPECT_TRUE(jui.menu_Enable(w, 5, false));
  EXPECT_FALSE(jui.menu_Check(w, 6, true));
  EXPECT_FALSE(jui.menu_Enable(w, 6, true));
  EXPECT_TRUE(jui.menu(w).items[0].checked);
  EXPECT_FALSE(jui.menu(w).items[0].enabled);
}

TEST(HeadlessJui, TimersDeliverTheirIdsOnTheClock) {
  HeadlessJui jui;
  std::vector<intptr_t> fired;
  Recorder r;
  r.rule = [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == e_Timer) fired.push_back(e.id);
    return 1;
  };
  WinHandle w = jui.win_Create(winType::topLevel, {0, 0, 10, 10}, u"", nullptr, 0, {}, r.handler(), 0);
  intptr_t t = jui.timer_Set(w, 3000);
  jui.advanceClock(6500);
  jui.timer_Kill(w, t);
  jui.advanceClock(6500);
  EXPECT_EQ(fired, (std::vector<intptr_t>{t, t}));
}

TEST(HeadlessJui, DrawingModesTextBaselinesAndFonts) {
  HeadlessJui jui;
  Recorder r;
  WinHandle w = jui.win_Create(winType::topLevel, {0, 0, 100, 100}, u"", nullptr, 0, {}, r.handler(), 0);
  jui.draw_SetPen(w, {1, 0x0000FF});
  jui.draw_SetBrush(w, {0x00FF00});
  jui.draw_Rect(w, {10, 10, 20, 20});
  const Canvas& canvas = jui.canvas(w);
  EXPECT_EQ(canvas.pixel(10, 10), 0x0000FFu);
  EXPECT_EQ(canvas.pixel(15, 15), 0x00FF00u);
  jui.draw_SetDrawMode(w, drawMode::invert);
  jui.draw_Rect(w, {0, 0, 30, 30});
  EXPECT_EQ(canvas.pixel(15, 15), 0xFF00FFu);
  jui.draw_Rect(w, {0, 0, 30, 30});
  EXPECT_EQ(canvas.pixel(15, 15), 0x00FF00u);
  jui.draw_SetDrawMode(w, drawMode::copy);
  jui.draw_Line(w, {0, 50}, {100, 50});
  EXPECT_EQ(canvas.pixel(60, 50), 0x0000FFu);

  Font big{u"Courier New", 12, fontStyle::bold};
  jui.win_SetFont(w, big);
  EXPECT_EQ(jui.win_GetFont(w), big);
  EXPECT_EQ(jui.win_GetTextExtent(w, u"abc"), (Point{24, 16}));
  jui.draw_Text(w, 40, 80, u"ab");
  EXPECT_EQ(canvas.pixel(40, 79), 0x0000FFu);  // just above the baseline
  EXPECT_EQ(canvas.pixel(40, 80), HeadlessJui::windowColor);
}

TEST(HeadlessJui, IconsAreKeptPerWindow) {
  HeadlessJui jui;
  Recorder one, two;
  WinHandle a = jui.win_Create(winType::topLevel, {0, 0, 10, 10}, u"", nullptr, 0, {}, one.handler(), 0);
  WinHandle b = jui.win_Create(winType::topLevel, {0, 0, 10, 10}, u"", nullptr, 0, {}, two.handler(), 0);
  EXPECT_EQ(jui.win_GetIcon(a), 0);
  jui.win_SetIcon(a, 10004);
  EXPECT_EQ(jui.win_GetIcon(a), 10004);
  EXPECT_EQ(jui.win_GetIcon(b), 0);
  auto e = ZRK::Kernel::testing::raisedBy([&] { jui.win_SetIcon(0x4242, 1); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"win_SetIcon: error 1400");
}

TEST(HeadlessJui, DdeConnectionsAndExecutes) {
  HeadlessJui jui;
  Recorder task;
  std::vector<std::u16string> commands;
  task.rule = [&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind != e_DDE) return 1;
    if (e.dde.kind == ddeKind::connect && e.dde.service == u"zrk7" && e.dde.topic == u"System") return 1;
    if (e.dde.kind == ddeKind::execute && e.dde.topic == u"System") {
      commands.push_back(e.dde.command);
      return 1;
    }
    return std::nullopt;
  };
  jui.setIdle([&] {
    EXPECT_FALSE(jui.ddeConnect(u"zrk7", u"System"));  // not initialised yet
    jui.dde_Init({});
    jui.dde_RegisterService(u"zrk7", true);
    EXPECT_TRUE(jui.ddeConnect(u"zrk7", u"System"));
    EXPECT_FALSE(jui.ddeConnect(u"zrk7", u"Other"));
    EXPECT_FALSE(jui.ddeConnect(u"zrk8", u"System"));
    // "open('a')" in UTF-16 without its terminator, and with a zero unit
    // and bytes after it.
    const uint8_t unterminated[] = {'o', 0, 'p', 0, 'e', 0, 'n', 0, '(', 0, '\'', 0, 'a', 0, '\'', 0, ')', 0, 'x'};
    EXPECT_TRUE(jui.ddeExecute(u"System", unterminated));
    const uint8_t stopped[] = {'h', 0, 0, 0, 'i', 0};
    EXPECT_TRUE(jui.ddeExecute(u"System", stopped));
    EXPECT_FALSE(jui.ddeExecute(u"Other", stopped));
    jui.dde_RegisterService(u"zrk7", false);
    EXPECT_FALSE(jui.ddeConnect(u"zrk7", u"System"));
    jui.dde_End();
    return false;
  });
  jui.init(taskFlags, task.handler(), nullptr, u"", u"");
  EXPECT_EQ(commands, (std::vector<std::u16string>{u"open('a')", u"h"}));
}

}  // namespace
}  // namespace ZRK_JUI
