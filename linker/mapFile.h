// The map file (-M, -m): the output sections ("frames"), the segments with
// the modules that gave them bytes, every public symbol by address, the
// absolute and imported symbols and the exports, as fixed-format text lines
// with upper-case hexadecimal addresses (8 digits: the PE and LX form).
//
// Writing the map sorts the symbol table in place (public symbols by
// section number, section address and offset, every other kind after them
// in their previous order); later walks of the table, the symbol map ZARMAP
// among them, see that order.
#pragma once

#include <optional>
#include <string>

#include "linker/layout.h"

namespace zrk::link {

// The map text once the layout is final and the fixups applied. Polls for
// an interruption first (2502).
std::string buildMapFile(LinkContext& link, const ImageLayout& layout);
// The map text when the settings ask for one (-M, -m), else nothing.
std::optional<std::string> mapIfRequested(LinkContext& link, const ImageLayout& layout);

// One segment's line: section address, segment offset, size, names
// ("<no class>", "<no group>" for the missing ones) and attribute word.
std::string mapSegmentLine(const OutputSection& section, const Segment& segment);

// The characteristic letters of an output section, "[CIR]" and the like.
std::string characteristicLetters(uint32_t characteristics);

}  // namespace zrk::link
