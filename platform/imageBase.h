// Which module holds a code address, in place of the allocation base that
// the system keeps for every reservation (VirtualQuery) and of the
// program's own module handle (GetModuleHandle with no name).
//
// The system knows only its own (ELF) modules. Images that the process maps
// itself (a loader placing a PE image in memory) are unknown to it: whoever
// maps one records it here, with its whole extent, and forgets it before
// the memory goes.
#pragma once

#include <cstddef>
#include <optional>

namespace zrk::platform {

// Records [base, base + size) as one mapped image; a second record of the
// same base replaces the first.
void recordMappedImage(const void* base, size_t size);
void forgetMappedImage(const void* base);

// The base of the module that holds address: a recorded image holding it,
// else the system's module holding it. Fails when the memory is not mapped,
// is plain read-write data (heap, stack, a module's data) or belongs to no
// module.
std::optional<const void*> allocationBaseOf(const void* address);

// The program's own image: the one recorded as such, else the executable's
// own module. Recording null goes back to the executable's.
const void* programImageBase();
void recordProgramImage(const void* base);

}  // namespace zrk::platform
