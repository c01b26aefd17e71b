#include "platform/jui/dialogUnits.h"

#include <algorithm>
#include <atomic>

namespace ZRK_JUI {

namespace {

// One setting for the process, as the system's font metrics are.
std::atomic<int> baseWidth{8};
std::atomic<int> baseHeight{16};

}  // namespace

DialogBaseUnits dialogBaseUnits() { return {baseWidth.load(), baseHeight.load()}; }

DialogBaseUnits setDialogBaseUnits(DialogBaseUnits units) {
  DialogBaseUnits previous = dialogBaseUnits();
  baseWidth = std::max(units.width, 1);
  baseHeight = std::max(units.height, 1);
  return previous;
}

void XKWB_ConvertPixels2Dlg(rect_struct* rect) {
  DialogBaseUnits units = dialogBaseUnits();
  rect->left = rect->left * 4 / units.width;
  rect->right = rect->right * 4 / units.width;
  rect->top = rect->top * 8 / units.height;
  rect->bottom = rect->bottom * 8 / units.height;
}

}  // namespace ZRK_JUI
