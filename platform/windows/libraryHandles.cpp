#include "platform/libraryHandles.h"

#include "foundation/path.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

thread_local std::u16string lastError;

// A name with a folder is a file name (backslash form); a bare name is
// searched for as the system does.
std::u16string systemName(std::u16string_view name) {
  std::u16string text(name);
  for (auto& c : text)
    if (c == u'/') c = u'\\';
  return text;
}

template <typename T>
T remember(T result) {
  if (!result) lastError = windows::systemErrorText(GetLastError());
  return result;
}

}  // namespace

LibraryHandle findLoadedLibrary(std::u16string_view name) {
  return remember(static_cast<LibraryHandle>(GetModuleHandleW(windows::wide(systemName(name)))));
}

LibraryHandle loadLibrary(std::u16string_view name) {
  return remember(static_cast<LibraryHandle>(LoadLibraryW(windows::wide(systemName(name)))));
}

void freeLibrary(LibraryHandle library) { FreeLibrary(static_cast<HMODULE>(library)); }

void* librarySymbol(LibraryHandle library, const char* name) {
  return remember(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
}

std::u16string lastLibraryError() { return lastError; }

}  // namespace zrk::platform
