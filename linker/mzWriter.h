// Writes a DOS executable in the MZ format from OMF input: the segments in
// group order, each output section at its own paragraph, the 16-bit
// fixups applied by paragraph arithmetic, the segment references listed
// in the relocation table for the loader.
#pragma once

#include "linker/imageOutput.h"
#include "linker/linkContext.h"

namespace zrk::link {

// Lays out, applies the fixups (2539 for a value that does not fit, an
// unknown kind, or, counted, a self-relative jump out of range) and gives
// the image.
ImageOutput writeMzImage(LinkContext& link);

}  // namespace zrk::link
