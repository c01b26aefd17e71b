#include "disassembler/applicationBounds.h"

namespace zrk::opcodeLens {

namespace {

// The figures Windows reports for a process of this word size: the first
// 64 KB and the top 64 KB below the user/kernel split are never application
// memory. Linux has no such report, and the debuggee is a Windows program.
ApplicationBounds systemApplicationBounds() {
  if constexpr (sizeof(void*) == 4)
    return {0x10000, 0x7FFEFFFF};
  else
    return {0x10000, 0x7FFFFFFEFFFF};
}

const ApplicationBounds capturedAtLoad = systemApplicationBounds();

}  // namespace

const ApplicationBounds& applicationBounds() { return capturedAtLoad; }

}  // namespace zrk::opcodeLens
