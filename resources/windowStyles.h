// The window style rules: how the GUI library's window style flags (the
// wsf_ values of a flag list) become the Win32 styles of a dialog and of
// its controls.
//
// A flag list is applied in order; a 0 ends the named flags and every value
// after it is OR'ed into the style as raw bits. An addition sets bits, a
// removal clears them (a repeated flag changes nothing more); "low word = n"
// replaces the low 16 bits at that point of the list; owner draw and left
// text of buttons apply after the whole list. Values a type does not list
// are ignored.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/jui/juiStructures.h"

namespace ZrkResource {

struct ControlStyle {
  uint32_t style;
  uint32_t extendedStyle;  // only the custom control has one
};

// The style of a control of window type 8 to 20 (the caller checks).
ControlStyle controlStyle(intptr_t windowType, const ZRK_JUI::ListCell* flags);

// The style of a dialog of the window type, with the set-font bit when it
// has a font; fails when wsf_ChildDialog is given to a modal dialog (type 6).
std::optional<uint32_t> dialogStyle(intptr_t windowType, const ZRK_JUI::ListCell* flags, bool withFont);

}  // namespace ZrkResource
