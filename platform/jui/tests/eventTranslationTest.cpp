#include "platform/jui/eventTranslation.h"

#include <gtest/gtest.h>

#include "platform/jui/juiStructures.h"
#include "platform/jui/tests/nativeMessages.h"

namespace ZRK_JUI {
namespace {

namespace msg = nativeMessage;
using testing::native;
using namespace eventKind;




TEST(EventTranslation, KeysGiveTheLibrarysCodesAndModifiers) {
  struct Case {
    uint32_t message;
    unsigned virtualKey;
    int modifiers;
    int kind;
    intptr_t key;
  };
  const Case cases[] = {
      {msg::keyDown, 0x26, 0, e_KeyDown, keyCode::k_up},
      {msg::keyDown, 0x70, 0, e_KeyDown, 0x10070},
      {msg::keyDown, 0x7B, 0, e_KeyDown, 0x1007B},
      {msg::keyDown, 'A', modifier::c_Shift + modifier::c_Control, e_KeyDown, 'A'},
      {msg::sysKeyDown, 'F', modifier::c_Alt, e_KeyDown, 'F'},
      {msg::keyUp, 0x2E, 0, e_KeyUp, keyCode::k_del},
      {msg::sysKeyUp, 0x2D, modifier::c_Alt, e_KeyUp, keyCode::k_insert},
      {msg::character, u'é', modifier::c_Shift, e_Char, u'é'},
  };
  for (const Case& c : cases) {
    std::optional<Event> e = eventOfMessage(native(c.message, c.virtualKey, 0, c.modifiers));
    ASSERT_TRUE(e) << c.message;
    EXPECT_EQ(e->kind, c.kind) << c.virtualKey;
    EXPECT_EQ(e->key, c.key) << c.virtualKey;
    EXPECT_EQ(e->modifiers, c.modifiers) << c.virtualKey;
  }
}

TEST(EventTranslation, OwnKeyCodesGoBackToTheirVirtualKeys) {
  for (unsigned virtualKey = 1; virtualKey < 0x100; ++virtualKey)
    EXPECT_EQ(virtualKeyOfKey(keyOfVirtualKey(virtualKey)), virtualKey);
  EXPECT_EQ(keyOfVirtualKey(0x28), keyCode::k_down);
  EXPECT_EQ(keyOfVirtualKey(0x22), keyCode::k_pgdown);
  EXPECT_EQ(keyOfVirtualKey(0x23), keyCode::k_end);
}

TEST(EventTranslation, MouseButtonsPointsAndModifiers) {
  struct Case {
    uint32_t message;
    int kind;
    int button;
  };
  const Case cases[] = {
      {msg::leftButtonDown, e_MouseDown, mouseButton::left},   {msg::leftButtonUp, e_MouseUp, mouseButton::left},
      {msg::rightButtonDown, e_MouseDown, mouseButton::right}, {msg::middleButtonUp, e_MouseUp, mouseButton::middle},
      {msg::leftButtonDouble, e_MouseDbl, mouseButton::left},  {msg::rightButtonDouble, e_MouseDbl, mouseButton::right},
  };
  for (const Case& c : cases) {
    std::optional<Event> e =
        eventOfMessage(native(c.message, mouseKeyBit::control, makeLParam(-3, 40), modifier::c_Alt));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->button, c.button);
    EXPECT_EQ(e->point, (Point{-3, 40}));
    EXPECT_EQ(e->modifiers, modifier::c_Control + modifier::c_Alt);
  }
  std::optional<Event> wheel = eventOfMessage(native(msg::mouseWheel, makeWParam(mouseKeyBit::shift, 0xFF88), makeLParam(5, 6)));
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->kind, e_MouseWheel);
  EXPECT_EQ(wheel->delta, -120);
  EXPECT_EQ(wheel->point, (Point{5, 6}));
  EXPECT_EQ(wheel->modifiers, modifier::c_Shift);
}

TEST(EventTranslation, ScrollRequestsBecomeCodesOneToEight) {
  for (unsigned request = 0; request < 10; ++request) {
    std::optional<Event> e = eventOfMessage(native(msg::vScroll, makeWParam(request, 77)));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, e_VScroll);
    EXPECT_EQ(e->scrollCode, request <= 7 ? static_cast<int>(request) + 1 : 0);
    EXPECT_EQ(e->position, 77);
  }
  EXPECT_EQ(eventOfMessage(native(msg::hScroll, 6))->kind, e_HScroll);
}

TEST(EventTranslation, CommandsAreMenuEventsOrControlEvents) {
  std::optional<Event> menu = eventOfMessage(native(msg::command, makeWParam(10824, 1), 0, modifier::c_Shift));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->kind, e_Menu);
  EXPECT_EQ(menu->tag, 10824);
  EXPECT_EQ(menu->modifiers, modifier::c_Shift);

  NativeMessage fromControl = native(msg::command, makeWParam(10823, 1), 0x777);
  fromControl.controlType = windowType::listButton;
  std::optional<Event> control = eventOfMessage(fromControl);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->kind, e_Control);
  EXPECT_EQ(control->id, 10823);
  EXPECT_EQ(control->controlType, windowType::listButton);
  EXPECT_EQ(control->control, 0x777u);
  EXPECT_EQ(control->info, controlInfo::selchanged);
  EXPECT_EQ(controlInfoOfNotification(windowType::edit, 0x300), controlInfo::modified);
  EXPECT_EQ(controlInfoOfNotification(windowType::pushButton, 0), controlInfo::activated);
  EXPECT_EQ(controlInfoOfNotification(windowType::groupBox, 0), 0);
}

TEST(EventTranslation, EveryOtherKindByItsMessage) {
  struct Case {
    NativeMessage message;
    int kind;
  };
  NativeMessage paint = native(msg::paint);
  paint.updateRect = {1, 2, 3, 4};
  const Case cases[] = {
      {native(msg::create), e_Create},
      {native(msg::destroy), e_Destroy},
      {native(msg::setFocus), e_GetFocus},
      {native(msg::killFocus), e_LoseFocus},
      {native(msg::close), e_CloseRequest},
      {native(msg::initMenu), e_InitMenu},
      {native(msg::timer, 9), e_Timer},
      {native(msg::activate, 1), e_Activate},
      {native(msg::activate, 0), e_Deactivate},
      {native(msg::mdiActivate, 0, 0), e_MdiActivate},  // the receiver is window 0
      {native(msg::mdiActivate, 0x500, 0x600), e_MdiDeactivate},
      {native(msg::queryEndSession), e_EndApplication},
      {native(msg::endSession, 1), e_EndSession},
      {native(msg::measureItem, 3), e_OwnerMeasureItem},
      {native(msg::drawItem, 3), e_OwnerDraw},
      {paint, e_Update},
      {native(msg::eraseBackground), e_EraseBackground},
      {native(0x0233, 5, 6), e_Native},
  };
  for (const Case& c : cases) {
    std::optional<Event> e = eventOfMessage(c.message);
    ASSERT_TRUE(e) << c.message.message;
    EXPECT_EQ(e->kind, c.kind) << c.message.message;
  }
  EXPECT_EQ(eventOfMessage(native(msg::timer, 9))->id, 9);
  EXPECT_EQ(eventOfMessage(paint)->rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(eventOfMessage(native(0x0233, 5, 6))->message, 0x0233u);
  std::optional<Event> size = eventOfMessage(native(msg::size, 0, makeLParam(640, 480)));
  EXPECT_EQ(size->point, (Point{640, 480}));
  std::optional<Event> move = eventOfMessage(native(msg::move, 0, makeLParam(-8, 30)));
  EXPECT_EQ(move->point, (Point{-8, 30}));
  EXPECT_FALSE(eventOfMessage(native(msg::endSession, 0)));
  EXPECT_FALSE(eventOfMessage(native(msg::postedEvent)));
}

}  // namespace
}  // namespace ZRK_JUI
