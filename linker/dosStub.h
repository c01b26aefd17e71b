// The 144-byte DOS header and stub in front of every PE, NE and LX image:
// a DOS program that prints a line and exits with code 1; its header's
// word at 60 points behind it, where the image's own header begins.
#pragma once

#include "linker/byteView.h"

namespace zrk::link {

void putDosStub(ByteBuffer& out);

}  // namespace zrk::link
