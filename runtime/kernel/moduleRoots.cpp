#include "runtime/kernel/moduleRoots.h"

#include <cstring>
#include <string_view>

#include "platform/imageBase.h"
#include "runtime/kernel/imageHeaders.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/systemApiError.h"

namespace ZRK::Kernel {

namespace {

constexpr size_t sectionNameBytes = 8;
constexpr uint32_t codeSection = 0x20;
constexpr uint32_t executableSection = 0x20000000;
constexpr uint32_t writableSection = 0x80000000;

struct Section {
  std::string_view name;  // up to 8 bytes, without padding
  uint32_t virtualSize;
  uint32_t address;
  uint32_t characteristics;
};

Section sectionAt(const PeHeaders& headers, uint16_t index) {
  const Bytes entry = headers.sectionTable.sub(uint64_t{sectionHeaderSize} * index, sectionHeaderSize);
  std::string_view name = entry.text(0, sectionNameBytes);
  name = name.substr(0, name.find('\0'));
  return {name, entry.u32(8), entry.u32(12), entry.u32(36)};
}

// Calls take(base, section) for every section of the image in memory that
// lies inside it, in table order, until take answers false; nothing when
// the image is not a readable PE image.
template <typename Take>
void forEachSection(const ImageMemory& memory, Take take) {
  std::optional<PeHeaders> headers = peHeaders(memory);
  if (!headers) return;
  for (uint16_t i = 0; i < headers->sectionCount; ++i) {
    const Section section = sectionAt(*headers, i);
    // A section reaching past the image would have the collector scan
    // memory that is not the image's.
    if (uint64_t{section.address} + section.virtualSize > headers->sizeOfImage) continue;
    if (!take(memory.base(), section)) return;
  }
}

// The same for a module's image (null: the program's), read through the
// mappings as they are now.
template <typename Take>
void forEachSection(const void* module, Take take) {
  const void* base = module ? module : zrk::platform::programImageBase();
  if (base == nullptr) SystemAPIError("GetModuleHandleA");
  forEachSection(ImageMemory(reinterpret_cast<uintptr_t>(base)), take);
}

bool isData(const Section& section) {
  return (section.characteristics & writableSection) != 0 &&
         (section.characteristics & (codeSection | executableSection)) == 0;
}

// Records the section under the handle the caller gave (null for the
// program).
void record(const void* module, uintptr_t base, const Section& section, bool dynamic) {
  const uintptr_t start = base + section.address;
  recordRootRange(module, start, start + section.virtualSize, dynamic);
}

}  // namespace

void ZRK_registrate_moduleSegment2(const void* module, const char* sectionName, bool dynamic) {
  const std::string_view wanted(sectionName);
  forEachSection(module, [&](uintptr_t base, const Section& section) {
    if (wanted.size() > sectionNameBytes || section.name.substr(0, wanted.size()) != wanted) return true;
    record(module, base, section, dynamic);
    return false;
  });
}

void ZRK_registrate_moduleSegment(const void* module, const char* sectionName) {
  ZRK_registrate_moduleSegment2(module, sectionName, false);
}

void ZRK_registrate_moduleGcRoot2(const void* module, bool dynamic) {
  ZRK_registrate_moduleSegment2(module, ".gcroot", dynamic);
}

void ZRK_registrate_moduleGcRoot(const void* module) { ZRK_registrate_moduleGcRoot2(module, false); }

void ZRK_registrate_moduleAllData2(const void* module, bool dynamic) {
  forEachSection(module, [&](uintptr_t base, const Section& section) {
    if (isData(section)) record(module, base, section, dynamic);
    return true;
  });
}

std::vector<DataSection> loadedImageDataSections(const void* base, size_t size) {
  const auto start = reinterpret_cast<uintptr_t>(base);
  std::vector<DataSection> sections;
  if (size > UINTPTR_MAX - start) return sections;
  const ImageMemory memory(start, zrk::platform::MemoryMap({{start, start + size, true, false, false}}));
  forEachSection(memory, [&](uintptr_t at, const Section& section) {
    if (isData(section)) sections.push_back({at + section.address, at + section.address + section.virtualSize});
    return true;
  });
  return sections;
}

void ZRK_registrate_moduleAllData(const void* module) { ZRK_registrate_moduleAllData2(module, false); }

}  // namespace ZRK::Kernel
