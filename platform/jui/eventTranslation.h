// From window messages to the library's events, and the key and scroll
// codes both directions need.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/jui/juiEvent.h"
#include "platform/jui/nativeMessage.h"

namespace ZRK_JUI {

// The library's key code of a virtual key: its own codes for the arrows,
// page, home, end, insert, delete and F1-F12, the virtual-key code itself
// for every other key.
intptr_t keyOfVirtualKey(unsigned virtualKey);
// The virtual key of a key code (the inverse of keyOfVirtualKey).
unsigned virtualKeyOfKey(intptr_t key);

// The scroll code of a scroll-bar request: 1 to 8 for requests 0 to 7, 0
// for any other.
int scrollCodeOfRequest(unsigned request);

// The control information of a control's notification code, by the
// control's window type; 0 when it is none of the library's.
int controlInfoOfNotification(int controlType, unsigned notification);

// The event a message becomes. Every message has one (e_Native for those
// that no other kind names), except the library's own posted-event message
// and a session end that does not happen, which give none. Every event
// made also carries the message itself (message, wParam, lParam).
std::optional<Event> eventOfMessage(const NativeMessage& message);

}  // namespace ZRK_JUI
