// Shared libraries by name, as the dynamic procedure loading needs them:
// whether the process already has one, loading, freeing and looking up a
// symbol. The failure text is the system's own explanation.
#pragma once

#include <string>
#include <string_view>

namespace zrk::platform {

using LibraryHandle = void*;

// Fails (null) when the process has not loaded the library.
LibraryHandle findLoadedLibrary(std::u16string_view name);
// Fails (null) when the library cannot be loaded.
LibraryHandle loadLibrary(std::u16string_view name);
void freeLibrary(LibraryHandle library);
// Fails (null) when the library has no such symbol.
void* librarySymbol(LibraryHandle library, const char* name);
// Why the last of these calls on this thread failed.
std::u16string lastLibraryError();

}  // namespace zrk::platform
