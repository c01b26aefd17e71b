#include "platform/loader/peLoader.h"

#include <sys/mman.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/callingConvention.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/imageBase.h"
#include "platform/loader/imageLayout.h"

namespace zrk::loader {

namespace {

constexpr uint32_t pageSize = 4096;
constexpr uint32_t processAttach = 1, processDetach = 0;
constexpr uint32_t sectionCode = 0x20;
// What a DLL's entry gets as its reserved argument when it comes with the
// program rather than on demand.
void* const loadedWithProgram = reinterpret_cast<void*>(1);

using ProgramEntry = uint32_t(ZRK_STDCALL*)();
using DllEntry = int(ZRK_STDCALL*)(void* module, uint32_t reason, void* reserved);

std::string hostName(std::u16string_view name) {
  const bool hasFolder = std::any_of(name.begin(), name.end(), path::isSeparator);
  return hasFolder ? path::hostPath(name) : toUtf8Lossy(name);
}

// The file name without its folder, lower case (names of modules compare
// without case).
std::string keyOf(std::u16string_view name) {
  auto last = std::find_if(name.rbegin(), name.rend(), path::isSeparator);
  std::string key = toUtf8Lossy(name.substr(static_cast<size_t>(name.rend() - last)));
  std::transform(key.begin(), key.end(), key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return key;
}

std::u16string folderOf(std::u16string_view name) {
  auto last = std::find_if(name.rbegin(), name.rend(), path::isSeparator);
  if (last == name.rend()) return {};
  return std::u16string(name.substr(0, static_cast<size_t>(name.rend() - last)));
}

std::optional<std::vector<uint8_t>> readFile(std::u16string_view name) {
  std::ifstream in(hostName(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

int protectionOf(uint32_t characteristics) {
  int protection = PROT_NONE;
  if (characteristics & sectionRead) protection |= PROT_READ;
  if (characteristics & sectionWrite) protection |= PROT_READ | PROT_WRITE;
  if (characteristics & (sectionExecute | sectionCode)) protection |= PROT_READ | PROT_EXEC;
  return protection;
}

// Gives each page the protections of every section it holds (headers read
// only, gaps none).
bool protect(const LoadedModule& module) {
  const PeImage& image = module.image;
  std::vector<int> pages((image.sizeOfImage + pageSize - 1) / pageSize, PROT_NONE);
  for (uint32_t p = 0; p * pageSize < image.sizeOfHeaders; ++p) pages[p] = PROT_READ;
  for (const PeSection& section : image.sections)
    for (uint32_t p = section.address / pageSize; section.extent && p <= (section.address + section.extent - 1) / pageSize;
         ++p)
      pages[p] |= protectionOf(section.characteristics);
  for (size_t first = 0; first < pages.size();) {
    size_t end = first;
    while (end < pages.size() && pages[end] == pages[first]) ++end;
    if (::mprotect(module.base + first * pageSize, (end - first) * pageSize, pages[first]) != 0) return false;
    first = end;
  }
  return true;
}

// A file named without a folder is looked for in folder first (beside the
// image that imports it, or the program's), then as named.
std::optional<std::u16string> locate(std::u16string_view name, const std::u16string& folder) {
  if (!folder.empty() && !std::any_of(name.begin(), name.end(), path::isSeparator)) {
    std::u16string beside = folder + std::u16string(name);
    if (std::ifstream(hostName(beside))) return beside;
  }
  if (std::ifstream(hostName(name))) return std::u16string(name);
  return std::nullopt;
}

size_t mappedSize(const PeImage& image) { return (size_t{image.sizeOfImage} + pageSize - 1) / pageSize * pageSize; }

}  // namespace

PeLoader::PeLoader(const SuppliedModules& supplied, std::function<void(const void* base)> forget)
    : supplied_(supplied), forget_(std::move(forget)) {}

PeLoader::~PeLoader() {
  if (zrk::platform::foreignLibraries() == this) zrk::platform::installForeignLibraries(nullptr);
  while (!modules_.empty()) unmap(modules_.back().get());
}

LoadedModule* PeLoader::find(std::string_view key) const {
  for (const auto& module : modules_)
    if (module->key == key) return module.get();
  return nullptr;
}

std::unique_ptr<LoadedModule> PeLoader::map(std::u16string_view fileName, LoadFailure& why) {
  std::optional<std::vector<uint8_t>> file = readFile(fileName);
  if (!file) {
    why = LoadFailure{LoadError::unreadableFile, hostName(fileName)};
    return nullptr;
  }
  std::optional<PeImage> image = readPeImage(*file, why);
  if (!image) return nullptr;
  const size_t size = mappedSize(*image);
  void* preferred = reinterpret_cast<void*>(static_cast<uintptr_t>(image->imageBase));
  void* base = ::mmap(preferred, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (base != MAP_FAILED && base != preferred) {
    ::munmap(base, size);
    base = MAP_FAILED;
  }
  if (base == MAP_FAILED) base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) {
    why = LoadFailure{LoadError::mappingFailed, zrk::format("%u bytes", image->sizeOfImage)};
    return nullptr;
  }
  auto module = std::make_unique<LoadedModule>();
  module->fileName = std::u16string(fileName);
  module->key = keyOf(fileName);
  module->base = static_cast<uint8_t*>(base);
  module->image = std::move(*image);
  std::span<uint8_t> memory(module->base, module->image.sizeOfImage);
  layOut(*file, module->image, memory);
  if (!relocate(module->image, memory, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(base)), why)) {
    ::munmap(base, size);
    return nullptr;
  }
  return module;
}

bool PeLoader::bind(LoadedModule& module, LoadFailure& why, std::string& failedFile) {
  const std::u16string folder = folderOf(module.fileName);
  auto resolve = [&](const ImportedModule& imported, const ImportEntry& entry,
                     LoadFailure& failure) -> std::optional<uint32_t> {
    if (supplied_.supplies(imported.name)) {
      void* routine = supplied_.routine(imported.name, entry);
      if (!routine) {
        failure = LoadFailure{LoadError::missingRoutine, importText(imported, entry)};
        return std::nullopt;
      }
      return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(routine));
    }
    LoadedModule* dll = find(keyOf(fromUtf8Lossy(imported.name)));
    if (!dll || std::find(module.dependencies.begin(), module.dependencies.end(), dll) == module.dependencies.end()) {
      dll = loadDll(fromUtf8Lossy(imported.name), folder, false, failure, failedFile);
      if (!dll) return std::nullopt;
      module.dependencies.push_back(dll);
    }
    std::optional<uint32_t> rva =
        entry.byOrdinal ? dll->image.exports.find(entry.ordinal) : dll->image.exports.find(entry.name);
    if (!rva) {
      failure = LoadFailure{LoadError::missingRoutine, importText(imported, entry)};
      return std::nullopt;
    }
    if (dll->image.exports.isForwarder(*rva)) {
      failure = LoadFailure{LoadError::unsupported, "the forwarded export " + importText(imported, entry)};
      return std::nullopt;
    }
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dll->base)) + *rva;
  };
  std::span<uint8_t> memory(module.base, module.image.sizeOfImage);
  if (bindImports(module.image, memory, resolve, why)) return true;
  if (failedFile.empty()) failedFile = toUtf8Lossy(module.fileName);
  return false;
}

LoadedModule* PeLoader::loadDll(std::u16string_view fileName, const std::u16string& importerFolder, bool onDemand,
                                LoadFailure& why, std::string& failedFile) {
  if (LoadedModule* loaded = find(keyOf(fileName))) {
    ++loaded->loads;
    return loaded;
  }
  std::optional<std::u16string> located = locate(fileName, importerFolder);
  if (!located) {
    why = LoadFailure{LoadError::missingModule, "'" + toUtf8Lossy(fileName) + "'"};
    return nullptr;
  }
  const std::u16string& path = *located;
  std::unique_ptr<LoadedModule> mapped = map(path, why);
  if (!mapped) {
    failedFile = toUtf8Lossy(path);
    return nullptr;
  }
  LoadedModule* module = mapped.get();
  module->loads = 1;
  module->onDemand = onDemand;
  modules_.push_back(std::move(mapped));
  if (!bind(*module, why, failedFile)) {
    unload(module, onDemand);
    return nullptr;
  }
  if (!protect(*module)) {
    why = LoadFailure{LoadError::mappingFailed, "the sections' protections"};
    failedFile = toUtf8Lossy(path);
    unload(module, onDemand);
    return nullptr;
  }
  zrk::platform::recordMappedImage(module->base, mappedSize(module->image));
  if (module->image.entryPoint != 0) {
    auto entry = reinterpret_cast<DllEntry>(module->base + module->image.entryPoint);
    if (!entry(module->base, processAttach, onDemand ? nullptr : loadedWithProgram)) {
      why = LoadFailure{LoadError::entryRefused, "'" + module->key + "'"};
      failedFile = toUtf8Lossy(path);
      unload(module, onDemand);
      return nullptr;
    }
    module->entered = true;
  }
  return module;
}

LoadedModule* PeLoader::loadProgram(std::u16string_view fileName, LoadFailure& why) {
  std::unique_ptr<LoadedModule> mapped = map(fileName, why);
  if (!mapped) {
    lastMessage_ = why.message(toUtf8Lossy(fileName));
    return nullptr;
  }
  LoadedModule* program = mapped.get();
  program->loads = 1;
  modules_.push_back(std::move(mapped));
  std::string failedFile;
  bool ready = bind(*program, why, failedFile);
  if (ready && !protect(*program)) {
    why = LoadFailure{LoadError::mappingFailed, "the sections' protections"};
    ready = false;
  }
  if (!ready) {
    lastMessage_ = why.message(failedFile.empty() ? toUtf8Lossy(fileName) : failedFile);
    unload(program, false);
    return nullptr;
  }
  zrk::platform::recordMappedImage(program->base, mappedSize(program->image));
  zrk::platform::recordProgramImage(program->base);
  return program;
}

uint32_t PeLoader::runProgram(const LoadedModule& program) {
  return reinterpret_cast<ProgramEntry>(program.base + program.image.entryPoint)();
}

void PeLoader::unload(LoadedModule* module, bool onDemand) {
  if (--module->loads != 0) return;
  if (module->entered) {
    module->entered = false;
    reinterpret_cast<DllEntry>(module->base + module->image.entryPoint)(module->base, processDetach,
                                                                          onDemand ? nullptr : loadedWithProgram);
  }
  std::vector<LoadedModule*> dependencies = std::move(module->dependencies);
  unmap(module);
  for (LoadedModule* dependency : dependencies) unload(dependency, false);
}

void PeLoader::unmap(LoadedModule* module) {
  if (forget_) forget_(module->base);
  zrk::platform::forgetMappedImage(module->base);
  if (zrk::platform::programImageBase() == module->base) zrk::platform::recordProgramImage(nullptr);
  ::munmap(module->base, mappedSize(module->image));
  std::erase_if(modules_, [&](const auto& m) { return m.get() == module; });
}

void* PeLoader::findLoaded(std::u16string_view name) {
  LoadedModule* module = find(keyOf(name));
  if (!module) return nullptr;
  ++module->loads;  // as the system's lookup, it takes a load of its own
  return module->base;
}

std::u16string PeLoader::programFolder() const {
  const void* program = zrk::platform::programImageBase();
  for (const auto& module : modules_)
    if (module->base == program) return folderOf(module->fileName);
  return {};
}

bool PeLoader::recognises(std::u16string_view name) {
  std::optional<std::u16string> located = locate(name, programFolder());
  if (!located) return false;
  std::ifstream in(hostName(*located), std::ios::binary);
  char signature[2] = {};
  return in.read(signature, 2) && signature[0] == 'M' && signature[1] == 'Z';
}

void* PeLoader::load(std::u16string_view name, std::u16string& why) {
  LoadFailure failure;
  std::string failedFile;
  LoadedModule* module = loadDll(name, programFolder(), true, failure, failedFile);
  if (!module) {
    lastMessage_ = failure.message(failedFile.empty() ? toUtf8Lossy(name) : failedFile);
    why = fromUtf8Lossy(lastMessage_);
    return nullptr;
  }
  return module->base;
}

bool PeLoader::owns(void* library) {
  return std::any_of(modules_.begin(), modules_.end(), [&](const auto& m) { return m->base == library; });
}

void PeLoader::free(void* library) {
  auto module = std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m->base == library; });
  if (module != modules_.end()) unload(module->get(), (*module)->onDemand);
}

void* PeLoader::symbol(void* library, const char* name) {
  for (const auto& module : modules_) {
    if (module->base != library) continue;
    std::optional<uint32_t> rva = module->image.exports.find(std::string(name));
    if (!rva || module->image.exports.isForwarder(*rva)) return nullptr;
    return module->base + *rva;
  }
  return nullptr;
}

std::optional<std::u16string> PeLoader::fileNameHolding(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  for (const auto& module : modules_) {
    const auto base = reinterpret_cast<uintptr_t>(module->base);
    if (at - base < module->image.sizeOfImage) return module->fileName;
  }
  return std::nullopt;
}

}  // namespace zrk::loader
