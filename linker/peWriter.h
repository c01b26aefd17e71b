// Writes a PE32 (x86) or PE32+ (x64) image: drives the last layout steps,
// applies the fixups, and writes the DOS stub, the headers, the section table,
// the laid-out sections and the linker's own sections (.iThunks, .edata,
// ZARMAP, .rsrc, .reloc, .kwbdeb) in that order; ZARMAP and .kwbdeb only
// when debugging information is requested (-d), .rsrc only with resources. With a map requested it
// also gives the map file's text, made before the sections are written.
#pragma once

#include "linker/imageOutput.h"
#include "linker/linkContext.h"

namespace zrk::link {

ImageOutput writePeImage(LinkContext& link);

}  // namespace zrk::link
