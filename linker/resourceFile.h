// Compiled resource files (.res), read into the link's resource tree.
//
// A file whose first 32 bytes are the empty entry of the 32-bit format
// (data size 0, header size 32, type 0xFFFF, name 0xFFFF as the first four
// 32-bit words) is read in that format from offset 32; any other file in the
// 16-bit format from offset 0.
//
// 32-bit entry, at a multiple of 4 from the file start: data size (4),
// header size (4, not used: the fields say where the data start), type and
// name (each 0xFFFF and a 16-bit number, or a NUL-terminated UTF-16 name),
// zero bytes to a multiple of 4, data version (4), memory flags (2),
// language (2), version (4), characteristics (4), the data.
// 16-bit entry: type and name (each 0xFF and a 16-bit number, or a
// NUL-terminated 8-bit name, each byte one character), memory flags (2),
// data size (4), the data at once; the language is 0.
#pragma once

#include "linker/inputFiles.h"
#include "linker/linkContext.h"

namespace zrk::link {

// Adds the file's resources to link.resources. A header that the file's end
// cuts short ends the reading quietly; data cut short is 2507. Fatal 2538
// with " Too long resource identifier or type name" for a name of 100
// characters or more, with "Dummy resource" for an entry without data and
// with "Too many entries in a resource directory" when a type would hold
// more than 65535 named or 65535 numbered resources (or the tree as many
// types), which the image's directories cannot count;
// warning 2533 for an id its type already holds (the resource is kept).
void readResourceFile(LinkContext& link, InputFile file);

}  // namespace zrk::link
