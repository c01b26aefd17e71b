// Whether memory can be read, asked of the system without touching it (in
// place of IsBadReadPtr), used by error reporting, which must not fault;
// and the protection of pages (in place of VirtualProtect).
#pragma once

#include <cstddef>

namespace zrk::platform {

bool isReadable(const void* address, size_t size);

// Page protections are the system's own flags (PAGE_* values of
// VirtualProtect, PROT_* values of mprotect here): callers keep one and
// give it back, they never read it.
//
// The protection of the mapping that holds address; every access when the
// system does not tell.
int pageProtection(const void* address);
// Read, write and execute together.
int readWriteExecuteProtection();
// Gives the whole pages that hold size bytes from address the protection;
// false when the system refuses (an unknown protection, unmapped pages).
bool protectPages(void* address, size_t size, int protection);

}  // namespace zrk::platform
