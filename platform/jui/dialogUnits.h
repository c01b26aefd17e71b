// Dialog units: the coordinates of dialog templates, from the system's
// dialog base units (the average character cell of the dialog font).
//
// Linux has no such system font; the base units are a setting of this
// layer, 8 x 16 (the system font's) until someone changes it. Tests pin it.
#pragma once

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

struct DialogBaseUnits {
  int width;
  int height;
};

DialogBaseUnits dialogBaseUnits();
// Sets the base units; values below 1 are taken as 1. Returns the previous.
DialogBaseUnits setDialogBaseUnits(DialogBaseUnits units);

// Converts the rectangle in place from pixels to dialog units: horizontal
// values x 4 / base width, vertical values x 8 / base height, in integer
// arithmetic.
void XKWB_ConvertPixels2Dlg(rect_struct* rect);

}  // namespace ZRK_JUI
