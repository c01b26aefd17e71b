// The standard (not extended) Win32 dialog template, as dialog resources
// hold it, and the control types of the GUI library's window definitions.
//
// Layout (little-endian, offsets from the template's start):
//   dialog header  style u32, extended style u32, control count u16,
//                  x, y, cx, cy (16-bit, signed), menu, class (name or
//                  ordinal: 0 none, 0xFFFF + u16, or a text), title (text)
//   font           only with the set-font style: point size u16, face name
//   per control    at the next multiple of 4: style u32, extended style
//                  u32, x, y, cx, cy, id u16, class (0xFFFF + atom, or a
//                  text), title (0xFFFF + ordinal, or a text), creation
//                  data size u16 and that many bytes
// Texts are UTF-16 with a terminator; coordinates are dialog units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

namespace windowStyle {
inline constexpr uint32_t popup = 0x80000000;
inline constexpr uint32_t child = 0x40000000;
inline constexpr uint32_t visible = 0x10000000;
inline constexpr uint32_t clipSiblings = 0x04000000;
inline constexpr uint32_t border = 0x00800000;
inline constexpr uint32_t modalFrame = 0x00000080;
inline constexpr uint32_t setFont = 0x00000040;
}  // namespace windowStyle

namespace classAtom {
inline constexpr uint16_t button = 0x0080;
inline constexpr uint16_t edit = 0x0081;
inline constexpr uint16_t staticText = 0x0082;
inline constexpr uint16_t listBox = 0x0083;
inline constexpr uint16_t scrollBar = 0x0084;
inline constexpr uint16_t comboBox = 0x0085;
}  // namespace classAtom

// A control window type: its class atom (0 for the custom control, which
// names its class) and the style its own kind starts from.
struct ControlType {
  intptr_t windowType;
  uint16_t classAtom;
  uint32_t typeStyle;
};

// The control type of a window type from 8 to 20; null for any other.
const ControlType* controlType(intptr_t windowType);

// The style every control of the type starts from, before its type style:
// child, visible and clip siblings; a group box without clip siblings.
uint32_t controlBaseStyle(intptr_t windowType);

// The dialog's style before its flags: pop-up and visible, with a modal
// frame for a modal dialog and a border otherwise.
uint32_t dialogBaseStyle(intptr_t windowType);

// The window definition list of a standard dialog template: a dlg (dlgFont
// when the template has a font) and one ctl, icon (a control whose title is
// an ordinal) or customctl (a control with a class name) per control, with
// rectangles in dialog units and flag lists that give the template's styles
// again through the GUI library's style rules (the removals a style needs,
// then 0 and the style as raw bits). An extended template, a template cut
// short or a control of an unknown class atom ends the list where the walk
// stops: what was read before stays.
ListCell* XKWB_GetWindefFromTemplate(std::span<const uint8_t> dialogTemplate);

}  // namespace ZRK_JUI
