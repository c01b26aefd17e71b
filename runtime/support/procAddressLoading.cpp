#include "runtime/support/procAddressLoading.h"

#include <cerrno>
#include <string>

#include "runtime/kernel/runTimeError.h"
#include "platform/libraryHandles.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {

using namespace zrk::platform;

namespace {
// The system has no error number for a library or a symbol it cannot find;
// the error says "not found" and its text is the system's explanation.
constexpr int notFound = ENOENT;
}  // namespace

void* LoadProcAddress(const char16_t* libraryName, const char* procedureName, void** cell) {
  bool loadedHere = false;
  LibraryHandle library = findLoadedLibrary(libraryName);
  if (!library) {
    library = loadLibrary(libraryName);
    if (!library)
      ZRK::Kernel::RunTimeErrorFromModule(runModule(), 15, {libraryName, notFound, lastLibraryError()});
    loadedHere = true;
  } else {
    // The lookup took a reference of its own.
    freeLibrary(library);
  }
  void* address = librarySymbol(library, procedureName);
  if (!address) {
    std::u16string why = lastLibraryError();
    if (loadedHere) freeLibrary(library);
    ZRK::Kernel::RunTimeErrorFromModule(runModule(), 16, {procedureName, libraryName, notFound, why});
  }
  *cell = address;
  return address;
}

}  // namespace ZRK::RunTime
