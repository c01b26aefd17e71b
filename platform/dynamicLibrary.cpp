#include "platform/libraryHandles.h"
#include "platform/process.h"

namespace zrk::platform {

std::unique_ptr<DynamicLibrary> DynamicLibrary::load(std::u16string_view fileName) {
  LibraryHandle handle = loadLibrary(fileName);
  if (!handle) return nullptr;
  return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

std::u16string DynamicLibrary::lastError() { return lastLibraryError(); }

DynamicLibrary::~DynamicLibrary() { freeLibrary(handle_); }

void* DynamicLibrary::symbol(std::string_view name) const { return librarySymbol(handle_, std::string(name).c_str()); }

}  // namespace zrk::platform
