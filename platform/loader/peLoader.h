// The x86 build's loader of PE images written by our linker: maps an image
// at its preferred base or elsewhere (base relocations), binds its imports,
// sets its sections' protections, records it with the platform and calls
// its entry. It is the process's loader of foreign libraries, so the
// platform's dynamic loading (LoadLibrary, GetProcAddress, FreeLibrary)
// reaches PE DLLs through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foreignLibraries.h"
#include "platform/loader/peImage.h"

namespace zrk::loader {

// The modules the program supplies itself instead of image files (the run
// time's libraries, stand-ins for system routines).
class SuppliedModules {
 public:
  virtual ~SuppliedModules() = default;
  // Whether module (a DLL name, compared without case) is supplied here.
  virtual bool supplies(std::string_view module) const = 0;
  // The routine of a supplied module; null when it has none.
  virtual void* routine(std::string_view module, const ImportEntry& entry) const = 0;
};

struct LoadedModule {
  std::u16string fileName;  // as opened, backslash form
  std::string key;          // the file name without folder, lower case
  PeImage image;
  uint8_t* base = nullptr;
  unsigned loads = 0;
  bool onDemand = false;  // a DLL loaded through the dynamic loading
  bool entered = false;   // a DLL whose entry accepted process attach
  std::vector<LoadedModule*> dependencies;  // DLLs mapped for its imports
};

class PeLoader final : public zrk::platform::ForeignLibraries {
 public:
  // forget is told of every image before it is unmapped (the run time's
  // caches of source positions).
  PeLoader(const SuppliedModules& supplied, std::function<void(const void* base)> forget);
  ~PeLoader() override;
  PeLoader(const PeLoader&) = delete;
  PeLoader& operator=(const PeLoader&) = delete;

  // Maps a program image and the DLLs it imports and records it as the
  // process's program image (the module of the null handle); its entry is
  // not called. Fails with why filled; nothing stays mapped then.
  LoadedModule* loadProgram(std::u16string_view fileName, LoadFailure& why);
  // Calls the program's entry on the calling thread; its answer.
  static uint32_t runProgram(const LoadedModule& program);

  // ForeignLibraries: PE DLLs on demand (entry reserved argument null).
  void* findLoaded(std::u16string_view name) override;
  bool recognises(std::u16string_view name) override;
  void* load(std::u16string_view name, std::u16string& why) override;
  bool owns(void* library) override;
  void free(void* library) override;
  void* symbol(void* library, const char* name) override;
  std::optional<std::u16string> fileNameHolding(const void* address) override;

  // The message of the last failed load (file and check), for load()'s callers.
  const std::string& lastMessage() const { return lastMessage_; }

 private:
  LoadedModule* find(std::string_view key) const;
  // The folder of the program image, where DLLs loaded on demand are looked
  // for first; empty without one.
  std::u16string programFolder() const;
  LoadedModule* loadDll(std::u16string_view fileName, const std::u16string& importerFolder, bool onDemand,
                        LoadFailure& why, std::string& failedFile);
  std::unique_ptr<LoadedModule> map(std::u16string_view fileName, LoadFailure& why);
  bool bind(LoadedModule& module, LoadFailure& why, std::string& failedFile);
  void unload(LoadedModule* module, bool onDemand);
  void unmap(LoadedModule* module);

  const SuppliedModules& supplied_;
  std::function<void(const void*)> forget_;
  std::vector<std::unique_ptr<LoadedModule>> modules_;
  std::string lastMessage_;
};

}  // namespace zrk::loader
