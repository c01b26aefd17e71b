// Dialog templates from the GUI library's window definition lists (the
// layout is in platform/jui/dialogTemplate.h): the dialog's style from its
// window type and flags, each control's style, class and title.
//
// Rectangles in pixels (unit 0) are converted to dialog units first. A
// template has no size limit here: it is built in a growing buffer. A
// custom control needs a class name: a customctl without one, or a ctl or
// icon of the custom window type, is refused like a control of an unknown
// window type.
#pragma once

#include <cstdint>

#include "platform/jui/juiStructures.h"
#include "resources/byteWriter.h"

namespace ZrkResource {

namespace dialogFailure {
inline constexpr int none = 0;
// wsf_ChildDialog on a modal dialog, a control of a window type outside 8
// to 20, a custom control without class name.
inline constexpr int badControl = 6001;
// A list that does not start with dlg or dlgFont, a later dialog or window
// definition, or more controls than a template counts.
inline constexpr int badDefinition = 6004;
}  // namespace dialogFailure

// Builds the template into out (which it clears); answers 0 or the failure.
int buildDialogTemplate(ByteWriter& out, const ZRK_JUI::ListCell* windefs);

}  // namespace ZrkResource
