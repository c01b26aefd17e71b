// A window message as the system delivers it, and the numbers of the
// messages this library turns into events. The numbers are the system's
// (the Windows form checks them against its header); the headless form
// uses the same ones, so that one translation serves both.
#pragma once

#include <cstdint>

#include "platform/jui/juiEvent.h"

namespace ZRK_JUI {

namespace nativeMessage {
inline constexpr uint32_t create = 0x0001;
inline constexpr uint32_t destroy = 0x0002;
inline constexpr uint32_t move = 0x0003;
inline constexpr uint32_t size = 0x0005;
inline constexpr uint32_t activate = 0x0006;
inline constexpr uint32_t setFocus = 0x0007;
inline constexpr uint32_t killFocus = 0x0008;
inline constexpr uint32_t paint = 0x000F;
inline constexpr uint32_t close = 0x0010;
inline constexpr uint32_t queryEndSession = 0x0011;
inline constexpr uint32_t eraseBackground = 0x0014;
inline constexpr uint32_t endSession = 0x0016;
inline constexpr uint32_t drawItem = 0x002B;
inline constexpr uint32_t measureItem = 0x002C;
inline constexpr uint32_t keyDown = 0x0100;
inline constexpr uint32_t keyUp = 0x0101;
inline constexpr uint32_t character = 0x0102;
inline constexpr uint32_t sysKeyDown = 0x0104;
inline constexpr uint32_t sysKeyUp = 0x0105;
inline constexpr uint32_t command = 0x0111;
inline constexpr uint32_t timer = 0x0113;
inline constexpr uint32_t hScroll = 0x0114;
inline constexpr uint32_t vScroll = 0x0115;
inline constexpr uint32_t initMenu = 0x0116;
inline constexpr uint32_t mouseMove = 0x0200;
inline constexpr uint32_t leftButtonDown = 0x0201;
inline constexpr uint32_t leftButtonUp = 0x0202;
inline constexpr uint32_t leftButtonDouble = 0x0203;
inline constexpr uint32_t rightButtonDown = 0x0204;
inline constexpr uint32_t rightButtonUp = 0x0205;
inline constexpr uint32_t rightButtonDouble = 0x0206;
inline constexpr uint32_t middleButtonDown = 0x0207;
inline constexpr uint32_t middleButtonUp = 0x0208;
inline constexpr uint32_t middleButtonDouble = 0x0209;
inline constexpr uint32_t mouseWheel = 0x020A;
inline constexpr uint32_t mdiActivate = 0x0222;
inline constexpr uint32_t setText = 0x000C;
inline constexpr uint32_t getFont = 0x0031;
inline constexpr uint32_t hotKey = 0x0312;
// The library's own: a posted event waits in its queue (the first private
// number of applications).
inline constexpr uint32_t postedEvent = 0x8000;
}  // namespace nativeMessage

// Mouse message key bits of wParam.
namespace mouseKeyBit {
inline constexpr uintptr_t shift = 0x0004;
inline constexpr uintptr_t control = 0x0008;
}  // namespace mouseKeyBit

// A message with what the system adds when it delivers one: the receiving
// window, the keyboard's modifiers at that moment, the update rectangle of a
// paint or erase, and the window type of a control that sends a command.
// The wheel's point in lParam is already in the receiver's client
// coordinates.
struct NativeMessage {
  WinHandle window = 0;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  int modifiers = 0;
  Rect updateRect;
  int controlType = 0;
};

inline uintptr_t makeWParam(unsigned low, unsigned high) { return (low & 0xFFFFu) | (uintptr_t{high & 0xFFFFu} << 16); }
inline intptr_t makeLParam(intptr_t low, intptr_t high) {
  return static_cast<intptr_t>((static_cast<uintptr_t>(low) & 0xFFFFu) | ((static_cast<uintptr_t>(high) & 0xFFFFu) << 16));
}

}  // namespace ZRK_JUI
