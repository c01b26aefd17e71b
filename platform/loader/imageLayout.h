// An image laid out in memory as it runs: headers and section data copied
// to their addresses, base relocations applied for the base it got, and its
// import slots bound. Portable: the memory is any span of SizeOfImage
// bytes, so the host build tests and measures what the x86 build's mapper
// does to mapped pages.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/loader/peImage.h"

namespace zrk::loader {

// Copies the headers and each section's data from file into memory (of
// image.sizeOfImage bytes, zero-filled by the caller).
void layOut(std::span<const uint8_t> file, const PeImage& image, std::span<uint8_t> memory);

// Adds base - image.imageBase to every HIGHLOW word. Fails (why filled) when
// the image must move and has no relocation table, or its relocations were
// stripped.
bool relocate(const PeImage& image, std::span<uint8_t> memory, uint32_t base, LoadFailure& why);

// The address an import binds to; fails with why naming the module or the
// routine.
using ImportResolver =
    std::function<std::optional<uint32_t>(const ImportedModule& module, const ImportEntry& entry, LoadFailure& why)>;

// Writes the resolved address of every import into its slot; stops at the
// first import that cannot be resolved.
bool bindImports(const PeImage& image, std::span<uint8_t> memory, const ImportResolver& resolve, LoadFailure& why);

}  // namespace zrk::loader

namespace zrk::loader {

// "'name' of 'module'" or "ordinal n of 'module'", for messages.
std::string importText(const ImportedModule& module, const ImportEntry& entry);

}  // namespace zrk::loader
