// Resolving and applying fixups once the layout has given every output
// section, segment and contribution its address.
//
// Values are written little-endian into the contributions' bytes; fixups
// whose location holds an absolute address get the base-relocation mark.
// Every invalid combination is fatal 2539 naming the fixup.
#pragma once

#include <cstdint>
#include <string>

#include "linker/layout.h"

namespace zrk::link {

// Where the import thunks and the linker's import address tables begin,
// relative to the image base.
struct ImportPlacement {
  uint32_t thunksAddress = 0;
  uint32_t addressTablesAddress = 0;
};

// The name of a location kind as messages and the map file write it.
std::string_view locationKindName(LocationKind kind);

// The bytes a location kind writes.
uint32_t locationWidth(LocationKind kind);

// "<location kind> <frame> <target> ": how messages and the map describe a
// fixup.
std::string describeFixup(const Fixup& fixup);

// The text of message 2539 for a fixup that cannot be applied, and why.
std::string fixupErrorText(const Segment* segment, const Contribution* part, const Fixup& fixup, std::string_view reason);

// Marks every import that some fixup targets as used.
void markUsedImports(LinkContext& link);

// Applies every fixup of every contribution, in layout order. 32-bit
// absolute addresses into the thread-local section are written as offsets
// within it (except in the linker's own TLS directory, which needs them).
void applyFixups(LinkContext& link, const ImageLayout& layout, const ImportPlacement& imports);

// The entry point's address relative to the image base: the named entry,
// or without -E the start address of an OMF module's MODEND; 0 when there
// is none. An undefined entry symbol is fatal 2525 ("Entry point").
uint32_t entryPointAddress(LinkContext& link);

}  // namespace zrk::link
