// Libraries the process maps itself, which the system's dynamic loader does
// not know (PE DLLs under the x86 build's loader). A loader of such
// libraries installs itself here; the library services (libraryHandles.h)
// and the module names of process.h ask it before the system.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrk::platform {

class ForeignLibraries {
 public:
  virtual ~ForeignLibraries() = default;
  // A library of this kind the process has loaded under that name; null
  // when there is none.
  virtual void* findLoaded(std::u16string_view name) = 0;
  // Whether name is a file of this kind (the library services then load it
  // here rather than through the system).
  virtual bool recognises(std::u16string_view name) = 0;
  // Loads the library on demand; null with why filled when it cannot.
  virtual void* load(std::u16string_view name, std::u16string& why) = 0;
  virtual bool owns(void* library) = 0;
  // Drops one load of an owned library.
  virtual void free(void* library) = 0;
  // An exported routine of an owned library; null when it has none.
  virtual void* symbol(void* library, const char* name) = 0;
  // The file name of the library (or program image) that holds address.
  virtual std::optional<std::u16string> fileNameHolding(const void* address) = 0;
};

// Installs the process's one loader of foreign libraries; null removes it.
void installForeignLibraries(ForeignLibraries* libraries);
ForeignLibraries* foreignLibraries();

}  // namespace zrk::platform
