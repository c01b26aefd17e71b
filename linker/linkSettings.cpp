#include "linker/linkSettings.h"

namespace zrk::link {

void applyTargetDefaults(LinkSettings& s) {
  switch (s.targetKind) {
    case TargetKind::pe:
      if (s.is64) {
        s.stackSize = 0x100000, s.stackMinimum = 0x100000, s.stackMaximum = 0x100000000;
        s.heapSize = 0x10000, s.heapMinimum = 0x10000, s.heapMaximum = 0x100000000;
      } else {
        s.stackSize = 0x10000, s.stackMinimum = 0x10000, s.stackMaximum = 0x40000000;
        s.heapSize = 0x10000, s.heapMinimum = 0x10000, s.heapMaximum = 0x1000000;
      }
      if (s.imageBase == 0) s.imageBase = !s.is64 ? 0x400000 : s.library ? 0x180000000 : 0x140000000;
      break;
    case TargetKind::lx:
      s.stackSize = 0x10000, s.stackMinimum = 0x10000, s.stackMaximum = 0x40000000;
      s.heapSize = 0x10000, s.heapMinimum = 0x10000, s.heapMaximum = 0x1000000;
      s.imageBase = 0;
      break;
    case TargetKind::ne:
      s.stackSize = 5120, s.stackMinimum = 5120, s.stackMaximum = 65520;
      s.heapSize = 0, s.heapMinimum = 0, s.heapMaximum = 65520;
      s.largestSection = 0xFF00;
      s.imageBase = 0;
      break;
    default:  // MZ and LE keep every stack and heap value at 0
      s.imageBase = 0;
      break;
  }
  if (s.library) {
    s.stackSize = s.stackMinimum = s.stackMaximum = 0;
    if (s.targetKind == TargetKind::ne || s.targetKind == TargetKind::pe || s.targetKind == TargetKind::lx) {
      s.heapSize = 5120, s.heapMinimum = 256, s.heapMaximum = 65520;
    }
    s.moduleFlags = 0x8309;
    s.dataAttributes |= 0x20;
  } else {
    if (s.targetKind == TargetKind::ne) s.moduleFlags = 0x030A;
    s.codeAttributes &= ~0x10;
    s.dataAttributes &= ~0x10;
  }
  // Stack request: a PE executable without -s asks for 1 MiB; a request
  // outside the target's limits is ignored silently.
  uint64_t request = s.stackRequest;
  if (request == 0 && s.targetKind == TargetKind::pe && !s.library) request = 0x100000;
  if (request != 0 && request >= s.stackMinimum && request <= s.stackMaximum) s.stackSize = request;
}

}  // namespace zrk::link
