// Dynamic procedure loading: the address of a procedure that lives in a
// library looked up on the procedure's first call.
#pragma once

#include "foundation/callingConvention.h"

namespace ZRK::RunTime {

// Finds the library (loading it when the process does not have it yet),
// resolves the procedure, stores its address into the cell and returns it.
// Raises 15 when the library cannot be loaded, 16 when it has no such
// procedure; a library this call loaded is then freed again, one the
// process had stays.
void* ZRK_STDCALL LoadProcAddress(const char16_t* libraryName, const char* procedureName, void** cell);

}  // namespace ZRK::RunTime
