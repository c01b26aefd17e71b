// Root registration of mapped PE images: the sections of a module's image
// that may hold collected pointers become root ranges (rootRanges.h) under
// the module's handle, which is the image's base (null: the program's own
// image).
//
// Every header and section-table read is checked: an image that is not a
// readable PE image is silently not registered, and a section that reaches
// past the image's SizeOfImage is never recorded. The system's own ELF
// libraries record their root sections themselves (ZRK_RECORD_OWN_GC_ROOT).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/callingConvention.h"

namespace ZRK::Kernel {

// Records the first section whose name begins with sectionName (compared
// over sectionName's length; a name longer than the 8 bytes of a section
// header's name matches none) as [base + address, + virtual size). Raises
// the system API error "GetModuleHandleA" when a null module cannot be
// resolved to the program's image.
void ZRK_STDCALL ZRK_registrate_moduleSegment2(const void* module, const char* sectionName, bool dynamic);
void ZRK_STDCALL ZRK_registrate_moduleSegment(const void* module, const char* sectionName);
// The same for the section ".gcroot".
void ZRK_STDCALL ZRK_registrate_moduleGcRoot2(const void* module, bool dynamic);
void ZRK_STDCALL ZRK_registrate_moduleGcRoot(const void* module);
// Records every section that is writable (0x80000000) and neither code
// (0x20) nor executable (0x20000000).
void ZRK_STDCALL ZRK_registrate_moduleAllData2(const void* module, bool dynamic);
void ZRK_STDCALL ZRK_registrate_moduleAllData(const void* module);

struct DataSection {
  uintptr_t start;
  uintptr_t end;
};
// The sections ZRK_registrate_moduleAllData records, of an image the
// system's loader has placed at [base, base + size) (its headers are read
// within that extent only); none when it is not a PE image.
std::vector<DataSection> loadedImageDataSections(const void* base, size_t size);

}  // namespace ZRK::Kernel
