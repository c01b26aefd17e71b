#include "platform/jui/eventTranslation.h"

#include <array>
#include <utility>

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

namespace {

// Virtual keys that have a code of the library's own.
constexpr std::array<std::pair<unsigned, intptr_t>, 10> ownKeys{{
    {0x26, keyCode::k_up},
    {0x28, keyCode::k_down},
    {0x27, keyCode::k_right},
    {0x25, keyCode::k_left},
    {0x21, keyCode::k_pgup},
    {0x22, keyCode::k_pgdown},
    {0x24, keyCode::k_home},
    {0x23, keyCode::k_end},
    {0x2D, keyCode::k_insert},
    {0x2E, keyCode::k_del},
}};
constexpr unsigned virtualF1 = 0x70;
constexpr unsigned virtualF12 = 0x7B;

unsigned lowWord(uintptr_t value) { return value & 0xFFFFu; }
unsigned highWord(uintptr_t value) { return (value >> 16) & 0xFFFFu; }
// The signed coordinates a message packs into lParam.
Point pointOf(intptr_t lParam) {
  return {static_cast<int16_t>(lowWord(static_cast<uintptr_t>(lParam))),
          static_cast<int16_t>(highWord(static_cast<uintptr_t>(lParam)))};
}

Event mouseEvent(const NativeMessage& m, int kind, int button) {
  Event e;
  e.kind = kind;
  e.point = pointOf(m.lParam);
  e.button = button;
  e.modifiers = (m.wParam & mouseKeyBit::shift ? modifier::c_Shift : 0) |
                (m.wParam & mouseKeyBit::control ? modifier::c_Control : 0) | (m.modifiers & modifier::c_Alt);
  return e;
}

Event plain(int kind) {
  Event e;
  e.kind = kind;
  return e;
}

}  // namespace

intptr_t keyOfVirtualKey(unsigned virtualKey) {
  for (auto [key, code] : ownKeys)
    if (key == virtualKey) return code;
  if (virtualKey >= virtualF1 && virtualKey <= virtualF12) return keyCode::k_f1 + (virtualKey - virtualF1);
  return virtualKey;
}

unsigned virtualKeyOfKey(intptr_t key) {
  for (auto [virtualKey, code] : ownKeys)
    if (code == key) return virtualKey;
  if (key >= keyCode::k_f1 && key <= keyCode::k_f12) return virtualF1 + static_cast<unsigned>(key - keyCode::k_f1);
  return static_cast<unsigned>(key);
}

int scrollCodeOfRequest(unsigned request) { return request <= 7 ? static_cast<int>(request) + 1 : 0; }

int controlInfoOfNotification(int controlType, unsigned notification) {
  switch (controlType) {
    case windowType::pushButton:
    case windowType::radioButton:
    case windowType::checkBox:
      if (notification == 0) return controlInfo::activated;
      if (notification == 6) return controlInfo::getfocus;
      if (notification == 7) return controlInfo::losefocus;
      return 0;
    case windowType::edit:
      if (notification == 0x100) return controlInfo::getfocus;
      if (notification == 0x200) return controlInfo::losefocus;
      if (notification == 0x300) return controlInfo::modified;
      if (notification == 0x601 || notification == 0x602) return controlInfo::scroll;
      return 0;
    case windowType::listBox:
      if (notification == 1) return controlInfo::selchanged;
      if (notification == 2) return controlInfo::activated;
      if (notification == 4) return controlInfo::getfocus;
      if (notification == 5) return controlInfo::losefocus;
      return 0;
    case windowType::listButton:
    case windowType::listEdit:
      if (notification == 1) return controlInfo::selchanged;
      if (notification == 2) return controlInfo::activated;
      if (notification == 3) return controlInfo::getfocus;
      if (notification == 4) return controlInfo::losefocus;
      if (notification == 5) return controlInfo::modified;
      if (notification == 7) return controlInfo::dropdown;
      if (notification == 8) return controlInfo::closeup;
      return 0;
    default:
      return 0;
  }
}

namespace {

std::optional<Event> translated(const NativeMessage& m) {
  using namespace eventKind;
  namespace msg = nativeMessage;
  Event e;
  switch (m.message) {
    case msg::create: return plain(e_Create);
    case msg::destroy: return plain(e_Destroy);
    case msg::setFocus: return plain(e_GetFocus);
    case msg::killFocus: return plain(e_LoseFocus);
    case msg::size:
      e.kind = e_Size;
      e.point = {lowWord(static_cast<uintptr_t>(m.lParam)), highWord(static_cast<uintptr_t>(m.lParam))};
      return e;
    case msg::move:
      e.kind = e_Move;
      e.point = pointOf(m.lParam);
      return e;
    case msg::paint:
    case msg::eraseBackground:
      e.kind = m.message == msg::paint ? e_Update : e_EraseBackground;
      e.rect = m.updateRect;
      return e;
    case msg::close: return plain(e_CloseRequest);
    case msg::leftButtonDown: return mouseEvent(m, e_MouseDown, mouseButton::left);
    case msg::rightButtonDown: return mouseEvent(m, e_MouseDown, mouseButton::right);
    case msg::middleButtonDown: return mouseEvent(m, e_MouseDown, mouseButton::middle);
    case msg::leftButtonUp: return mouseEvent(m, e_MouseUp, mouseButton::left);
    case msg::rightButtonUp: return mouseEvent(m, e_MouseUp, mouseButton::right);
    case msg::middleButtonUp: return mouseEvent(m, e_MouseUp, mouseButton::middle);
    case msg::leftButtonDouble: return mouseEvent(m, e_MouseDbl, mouseButton::left);
    case msg::rightButtonDouble: return mouseEvent(m, e_MouseDbl, mouseButton::right);
    case msg::middleButtonDouble: return mouseEvent(m, e_MouseDbl, mouseButton::middle);
    case msg::mouseMove: return mouseEvent(m, e_MouseMove, mouseButton::left);
    case msg::mouseWheel:
      e = mouseEvent(m, e_MouseWheel, mouseButton::left);
      e.delta = static_cast<int16_t>(highWord(m.wParam));
      return e;
    case msg::character:
      e.kind = e_Char;
      e.key = static_cast<intptr_t>(m.wParam & 0xFFFFu);
      e.modifiers = m.modifiers;
      return e;
    case msg::keyDown:
    case msg::sysKeyDown:
    case msg::keyUp:
    case msg::sysKeyUp:
      e.kind = m.message == msg::keyDown || m.message == msg::sysKeyDown ? e_KeyDown : e_KeyUp;
      e.key = keyOfVirtualKey(static_cast<unsigned>(m.wParam));
      e.modifiers = m.modifiers;
      return e;
    case msg::vScroll:
    case msg::hScroll:
      e.kind = m.message == msg::vScroll ? e_VScroll : e_HScroll;
      e.scrollCode = scrollCodeOfRequest(lowWord(m.wParam));
      e.position = static_cast<int16_t>(highWord(m.wParam));
      return e;
    case msg::command:
      if (m.lParam == 0) return menuEvent(lowWord(m.wParam), m.modifiers);
      e.kind = e_Control;
      e.id = lowWord(m.wParam);
      e.controlType = m.controlType;
      e.control = static_cast<WinHandle>(m.lParam);
      e.info = controlInfoOfNotification(m.controlType, highWord(m.wParam));
      return e;
    case msg::initMenu: return plain(e_InitMenu);
    case msg::timer:
      e.kind = e_Timer;
      e.id = static_cast<intptr_t>(m.wParam);
      return e;
    case msg::measureItem:
    case msg::drawItem:
      e.kind = m.message == msg::measureItem ? e_OwnerMeasureItem : e_OwnerDraw;
      e.id = static_cast<intptr_t>(m.wParam);
      e.lParam = m.lParam;
      return e;
    case msg::queryEndSession: return plain(e_EndApplication);
    case msg::endSession:
      if (m.wParam == 0) return std::nullopt;
      return plain(e_EndSession);
    case msg::activate: return plain(lowWord(m.wParam) != 0 ? e_Activate : e_Deactivate);
    case msg::mdiActivate:
      return plain(static_cast<WinHandle>(m.lParam) == m.window ? e_MdiActivate : e_MdiDeactivate);
    case msg::postedEvent: return std::nullopt;
    default:
      e.kind = e_Native;
      return e;
  }
}

}  // namespace

std::optional<Event> eventOfMessage(const NativeMessage& m) {
  std::optional<Event> e = translated(m);
  if (e) {
    e->message = m.message;
    e->wParam = m.wParam;
    e->lParam = m.lParam;
  }
  return e;
}

}  // namespace ZRK_JUI
