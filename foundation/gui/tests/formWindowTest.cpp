#include <gtest/gtest.h>

#include "foundation/gui/formWindow.h"
#include "platform/jui/dialogUnits.h"
#include "platform/jui/headlessJui.h"
#include "platform/jui/tests/nativeMessages.h"

namespace zrk::gui {
namespace {

using ZRK_JUI::testing::native;
namespace msg = ZRK_JUI::nativeMessage;
namespace wsf = ZRK_JUI::wsf;

class FormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { previousUnits = ZRK_JUI::setDialogBaseUnits({8, 16}); }
  void TearDown() override { ZRK_JUI::setDialogBaseUnits(previousUnits); }
  ZRK_JUI::DialogBaseUnits previousUnits{};
  ZRK_JUI::HeadlessJui jui;
};

TEST_F(FormWindowTest, SettingsBeforeAndAfterShowing) {
  formWindow form(jui, 0);
  EXPECT_EQ(form.unit(), coordinateUnit::dialogBaseUnit);
  form.setTitle(u"Messages");
  form.setRect({10, 10, 110, 60});  // dialog units: 8 x 16 base units
  EXPECT_EQ(form.getRect(), (Rect{10, 10, 110, 60}));
  form.setFont({u"Consolas", 10, 0});
  form.show();
  ASSERT_TRUE(form.isShown());
  EXPECT_EQ(jui.win_GetText(form.handle()), u"Messages");
  EXPECT_EQ(jui.win_GetOuterRect(form.handle()), (Rect{20, 20, 220, 120}));
  EXPECT_EQ(jui.win_GetFont(form.handle()), (ZRK_JUI::Font{u"Consolas", 10, 0}));
  form.setUnit(coordinateUnit::pixelUnit);
  form.setRect({5, 5, 105, 55});
  EXPECT_EQ(jui.win_GetOuterRect(form.handle()), (Rect{5, 5, 105, 55}));
  form.setTitle(u"Script");
  EXPECT_EQ(jui.win_GetText(form.handle()), u"Script");
  form.setStateFlags({wsf::Disabled});
  EXPECT_EQ(jui.win_GetState(form.handle()).at(1), ZRK_JUI::winState::disabled);
}

TEST_F(FormWindowTest, DecorationAndBorderMakeTheStyleFlags) {
  formWindow form(jui, 0);
  struct Case {
    decoration d;
    border b;
    std::vector<intptr_t> flags;
  };
  const Case cases[] = {
      {decoration::none, border::none, {}},
      {decoration::titleBar, border::thin, {wsf::TitleBar, wsf::Border}},
      {decoration::titleBarClose, border::sizing, {wsf::Close, wsf::TitleBar, wsf::SizeBorder}},
      {decoration::titleBarCloseMinMax, border::none, {wsf::Maximize, wsf::Minimize, wsf::Close, wsf::TitleBar}},
  };
  for (const auto& c : cases) {
    form.setDecoration(c.d);
    form.setBorder(c.b);
    EXPECT_EQ(form.styleFlags(), c.flags);
  }
  form.setStateFlags({wsf::Invisible});
  EXPECT_EQ(form.styleFlags().back(), wsf::Invisible);
}

TEST_F(FormWindowTest, TheCloseResponderDecidesAndHelpHasItsResponder) {
  formWindow form(jui, 0);
  bool mayClose = false;
  int asked = 0, help = 0;
  form.setCloseResponder([&] {
    ++asked;
    return mayClose;
  });
  form.setHelpResponder([&] { return ++help == 1; });
  std::vector<intptr_t> keys;
  form.show([&](WinHandle, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == ZRK_JUI::eventKind::e_KeyDown) keys.push_back(e.key);
    return std::nullopt;
  });
  WinHandle handle = form.handle();
  jui.deliverNative(handle, native(msg::keyDown, 0x70));  // F1: handled by the responder
  jui.deliverNative(handle, native(msg::keyDown, 0x70));  // not handled: goes on
  EXPECT_EQ(help, 2);
  EXPECT_EQ(keys, std::vector<intptr_t>{ZRK_JUI::keyCode::k_f1});
  jui.deliverNative(handle, native(msg::close));
  EXPECT_TRUE(jui.exists(handle));
  mayClose = true;
  jui.deliverNative(handle, native(msg::close));
  EXPECT_FALSE(jui.exists(handle));
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace zrk::gui
