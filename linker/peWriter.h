// Writes a PE32 (x86) or PE32+ (x64) image: drives the last layout steps,
// applies the fixups, and writes the DOS stub, the headers, the section table,
// the laid-out sections and the linker's own sections (.iThunks, .idata,
// .edata, ZARMAP, .reloc, .kwbdeb) in that order; ZARMAP and .kwbdeb only
// when debugging information is requested (-d).
#pragma once

#include <cstdint>
#include <vector>

#include "linker/linkContext.h"

namespace zrk::link {

// The whole image file.
std::vector<uint8_t> writePeImage(LinkContext& link);

}  // namespace zrk::link
