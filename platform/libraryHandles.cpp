#include "platform/libraryHandles.h"

#include <dlfcn.h>

#include <algorithm>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/foreignLibraries.h"

namespace zrk::platform {

namespace {

thread_local std::u16string lastError;

std::string hostName(std::u16string_view name) {
  bool hasFolder = std::any_of(name.begin(), name.end(), path::isSeparator);
  return hasFolder ? path::hostPath(name) : toUtf8Lossy(name);
}

template <typename T>
T remember(T result) {
  if (!result) {
    const char* why = dlerror();
    lastError = why ? fromUtf8Lossy(why) : std::u16string();
  }
  return result;
}

}  // namespace

// Libraries the process maps itself (foreignLibraries.h) are asked first;
// their handles never reach the system's loader.

LibraryHandle findLoadedLibrary(std::u16string_view name) {
  if (ForeignLibraries* foreign = foreignLibraries())
    if (LibraryHandle library = foreign->findLoaded(name)) return library;
  return remember(dlopen(hostName(name).c_str(), RTLD_NOW | RTLD_NOLOAD));
}

LibraryHandle loadLibrary(std::u16string_view name) {
  if (ForeignLibraries* foreign = foreignLibraries(); foreign && foreign->recognises(name)) {
    return foreign->load(name, lastError);
  }
  return remember(dlopen(hostName(name).c_str(), RTLD_NOW));
}

void freeLibrary(LibraryHandle library) {
  if (ForeignLibraries* foreign = foreignLibraries(); foreign && foreign->owns(library)) return foreign->free(library);
  dlclose(library);
}

void* librarySymbol(LibraryHandle library, const char* name) {
  if (ForeignLibraries* foreign = foreignLibraries(); foreign && foreign->owns(library)) {
    void* routine = foreign->symbol(library, name);
    if (!routine) lastError = u"The library exports no routine '" + fromUtf8Lossy(name) + u"'";
    return routine;
  }
  dlerror();
  return remember(dlsym(library, name));
}

std::u16string lastLibraryError() { return lastError; }

}  // namespace zrk::platform
