#include "ide/shell/Control/ideWindow/zoomKeys.h"

namespace zrk::ide {

void dispatchHotkey(studio& s, uintptr_t id) {
  if (id == 0x6B) s.zoomFactorInc(1);
  if (id == 0x6D) s.zoomFactorDec();
  if (id == 0x30) s.zoomFactorReset();
}

bool wheelZoom(studio& s, uintptr_t wParam) {
  constexpr uint16_t mkControl = 8;
  if (uint16_t(wParam) != mkControl) return false;
  if (uint16_t(wParam >> 16) == 120)
    s.zoomFactorInc(1);
  else
    s.zoomFactorDec();
  return true;
}

}  // namespace zrk::ide
