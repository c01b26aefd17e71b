// The GUI library's events as its event handlers receive them: the 35 kinds
// by their codes, key modifiers, mouse buttons, key codes, scroll codes and
// the arguments of each kind.
#pragma once

#include <cstdint>
#include <string>

namespace ZRK_JUI {

// A window handle: the system's own window handle as an integer (0: none).
using WinHandle = uintptr_t;
// A colour: red in the low byte, then green and blue (0 is black).
using Color = uint32_t;

struct Point {
  intptr_t x = 0;
  intptr_t y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  intptr_t left = 0;
  intptr_t top = 0;
  intptr_t right = 0;
  intptr_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

// Event kinds, counted from 1 in the event domain's declaration order.
namespace eventKind {
inline constexpr int e_Create = 1;
inline constexpr int e_Destroy = 2;
inline constexpr int e_GetFocus = 3;
inline constexpr int e_LoseFocus = 4;
inline constexpr int e_Size = 5;
inline constexpr int e_Move = 6;
inline constexpr int e_Update = 7;
inline constexpr int e_EraseBackground = 8;
inline constexpr int e_CloseRequest = 9;
inline constexpr int e_MouseDown = 10;
inline constexpr int e_MouseUp = 11;
inline constexpr int e_MouseDbl = 12;
inline constexpr int e_MouseMove = 13;
inline constexpr int e_Char = 14;
inline constexpr int e_KeyDown = 15;
inline constexpr int e_KeyUp = 16;
inline constexpr int e_VScroll = 17;
inline constexpr int e_HScroll = 18;
inline constexpr int e_Menu = 19;
inline constexpr int e_InitMenu = 20;
inline constexpr int e_Control = 21;
inline constexpr int e_Timer = 22;
inline constexpr int e_OwnerMeasureItem = 23;
inline constexpr int e_OwnerDraw = 24;
inline constexpr int e_DDE = 25;
inline constexpr int e_EndSession = 26;
inline constexpr int e_Native = 27;
inline constexpr int e_User = 28;
inline constexpr int e_EndApplication = 29;
inline constexpr int e_State = 30;
inline constexpr int e_Activate = 31;
inline constexpr int e_Deactivate = 32;
inline constexpr int e_MdiActivate = 33;
inline constexpr int e_MdiDeactivate = 34;
inline constexpr int e_MouseWheel = 35;
inline constexpr int first = e_Create;
inline constexpr int last = e_MouseWheel;
}  // namespace eventKind

// Key modifiers; a set of them is their sum.
namespace modifier {
inline constexpr int c_Nothing = 0;
inline constexpr int c_Shift = 1;
inline constexpr int c_Control = 2;
inline constexpr int c_Alt = 4;
}  // namespace modifier

namespace mouseButton {
inline constexpr int left = 0;
inline constexpr int right = 1;
inline constexpr int middle = 2;
}  // namespace mouseButton

// The library's own key codes; every other key is its virtual-key code.
namespace keyCode {
inline constexpr intptr_t k_up = 0x12D;
inline constexpr intptr_t k_down = 0x12E;
inline constexpr intptr_t k_right = 0x12F;
inline constexpr intptr_t k_left = 0x130;
inline constexpr intptr_t k_pgup = 0x131;
inline constexpr intptr_t k_pgdown = 0x132;
inline constexpr intptr_t k_home = 0x133;
inline constexpr intptr_t k_end = 0x134;
inline constexpr intptr_t k_insert = 0x138;
inline constexpr intptr_t k_del = 0x13E;
inline constexpr intptr_t k_f1 = 0x10070;  // F1 to F12 follow one by one
inline constexpr intptr_t k_f12 = 0x1007B;
}  // namespace keyCode

// Control information of e_Control, counted from 1.
namespace controlInfo {
inline constexpr int scroll = 1;
inline constexpr int getfocus = 2;
inline constexpr int losefocus = 3;
inline constexpr int modified = 4;
inline constexpr int selchanged = 5;
inline constexpr int activated = 6;
inline constexpr int closeup = 7;
inline constexpr int dropdown = 8;
}  // namespace controlInfo

// Window state flags of win_SetState and win_GetState.
namespace winState {
inline constexpr int visible = 10;
inline constexpr int invisible = 11;
inline constexpr int disabled = 12;
inline constexpr int enabled = 13;
inline constexpr int maximized = 14;
inline constexpr int minimized = 15;
inline constexpr int normal = 16;
}  // namespace winState

// The state change e_State reports when a window's text has been set (the
// new text in Event::text).
inline constexpr int stateText = 20;

// DDE events of e_DDE.
namespace ddeKind {
inline constexpr int connect = 1;  // service, topic
inline constexpr int execute = 2;  // topic, command
}  // namespace ddeKind

// One event and its arguments. Each kind reads only its own fields:
//   e_Size: point (width, height); e_Move: point (left, top)
//   e_Update, e_EraseBackground: rect
//   mouse kinds: point (client), modifiers, button; e_MouseWheel: point
//     (client), modifiers, delta (120 a notch, away from the user positive)
//   e_Char: key (the UTF-16 unit), modifiers; e_KeyDown, e_KeyUp: key
//     (keyCode), modifiers
//   e_VScroll, e_HScroll: scrollCode (1-8, 0 other), position
//   e_Menu: tag, modifiers
//   e_Control: id, controlType, control, info (controlInfo, 0 other)
//   e_Timer: id; e_User: id, data; e_State: state (stateText: text)
//   e_Native: message, wParam, lParam (and e_OwnerMeasureItem, e_OwnerDraw:
//     id, lParam, the system's item structure)
//   e_DDE: conversation, dde (kind, service, topic, command)
// An event made from a system message also carries that message (message,
// wParam, lParam; message 0 for the others).
struct DdeEvent {
  int kind = 0;
  std::u16string service;
  std::u16string topic;
  std::u16string command;
};

struct Event {
  int kind = 0;
  Point point;
  Rect rect;
  int modifiers = 0;
  int button = 0;
  intptr_t delta = 0;
  intptr_t key = 0;
  int scrollCode = 0;
  intptr_t position = 0;
  intptr_t tag = 0;
  intptr_t id = 0;
  intptr_t data = 0;
  int controlType = 0;
  WinHandle control = 0;
  int info = 0;
  int state = 0;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uintptr_t conversation = 0;
  DdeEvent dde;
  std::u16string text;
};

inline Event userEvent(intptr_t id, intptr_t data) {
  Event e;
  e.kind = eventKind::e_User;
  e.id = id;
  e.data = data;
  return e;
}

inline Event menuEvent(intptr_t tag, int modifiers) {
  Event e;
  e.kind = eventKind::e_Menu;
  e.tag = tag;
  e.modifiers = modifiers;
  return e;
}

}  // namespace ZRK_JUI
