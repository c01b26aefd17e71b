#include "platform/loader/imageLayout.h"

#include <cstring>

#include "foundation/format.h"

namespace zrk::loader {

namespace {

void put32(std::span<uint8_t> memory, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) memory[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(std::span<const uint8_t> memory, uint32_t at) {
  return memory[at] | memory[at + 1] << 8 | memory[at + 2] << 16 | static_cast<uint32_t>(memory[at + 3]) << 24;
}

}  // namespace

void layOut(std::span<const uint8_t> file, const PeImage& image, std::span<uint8_t> memory) {
  std::memcpy(memory.data(), file.data(), image.sizeOfHeaders);
  for (const PeSection& section : image.sections)
    if (section.dataSize != 0)
      std::memcpy(memory.data() + section.address, file.data() + section.rawPointer, section.dataSize);
}

bool relocate(const PeImage& image, std::span<uint8_t> memory, uint32_t base, LoadFailure& why) {
  if (base == image.imageBase) return true;
  if (!image.hasRelocationTable || (image.characteristics & fileRelocationsStripped)) {
    why = LoadFailure{LoadError::notRelocatable, zrk::format("preferred base 0x%08X", image.imageBase)};
    return false;
  }
  const uint32_t delta = base - image.imageBase;
  for (uint32_t at : image.relocations) put32(memory, at, get32(memory, at) + delta);
  return true;
}

bool bindImports(const PeImage& image, std::span<uint8_t> memory, const ImportResolver& resolve, LoadFailure& why) {
  for (const ImportedModule& module : image.imports)
    for (const ImportEntry& entry : module.entries) {
      std::optional<uint32_t> address = resolve(module, entry, why);
      if (!address) return false;
      put32(memory, entry.slot, *address);
    }
  return true;
}

}  // namespace zrk::loader

namespace zrk::loader {

std::string importText(const ImportedModule& module, const ImportEntry& entry) {
  if (entry.byOrdinal) return zrk::format("ordinal %u of '%s'", entry.ordinal, module.name);
  return zrk::format("'%s' of '%s'", entry.name, module.name);
}

}  // namespace zrk::loader
