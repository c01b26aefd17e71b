// The accelerator table (the data of an accelerator entry): one 8-byte
// record per key.
//
//   fFlags u16   1 (virtual key) + 4 shift + 8 control + 16 alt
//                (modifier bits 0, 1, 2); + 0x80 on the last record
//   key u16      the GUI key code as a virtual key (below)
//   command u16  low 16 bits of the command id
//   padding u16  0
//
// Key codes of 0x10000 and above are characters (value - 0x10000); the
// GUI library's named keys become their virtual keys; any other value is
// written as its low 16 bits. The named key codes 307, 308, 311, 313 and
// 314 have no virtual key: they fall under that last rule, and no key of
// the keyboard sends them.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/jui/juiStructures.h"
#include "resources/byteWriter.h"

namespace ZrkResource {

uint16_t virtualKey(int32_t guiKey);

// The table of three parallel integer lists; fails (writes nothing) when the
// lists are empty or of unequal length.
bool writeAcceleratorTable(ByteWriter& out, const ZRK_JUI::ListCell* modifiers, const ZRK_JUI::ListCell* keys,
                           const ZRK_JUI::ListCell* commands);

}  // namespace ZrkResource
