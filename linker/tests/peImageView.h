// Reads back the images the linker writes, for the tests: headers, data
// directories, section headers and the bytes at an address. The field
// offsets are the writer's own (coffFormat.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "linker/coffFormat.h"

namespace zrk::link::testing {

struct PeSection {
  std::string name;
  uint32_t virtualSize, address, rawSize, rawPointer, characteristics;
};

class PeImageView {
 public:
  explicit PeImageView(std::string bytes);

  bool is64() const { return magic_ == pe::magic64; }
  uint16_t fileCharacteristics() const { return u16(file_ + pe::fileHeader::characteristics); }
  uint32_t entryPoint() const { return u32(optional_ + pe::optionalHeader::entryPoint); }
  uint32_t baseOfCode() const { return u32(optional_ + pe::optionalHeader::baseOfCode); }
  uint64_t imageBase() const;
  uint32_t sizeOfHeaders() const { return u32(optional_ + pe::optionalHeader::sizeOfHeaders); }
  uint32_t directoryAddress(int index) const { return u32(directories_ + pe::directory::entrySize * index); }
  uint32_t directorySize(int index) const { return u32(directories_ + pe::directory::entrySize * index + 4); }
  const std::vector<PeSection>& sections() const { return sections_; }
  const PeSection* section(const std::string& name) const;

  // The bytes at an address relative to the image base.
  uint32_t u32At(uint32_t address) const;
  uint16_t u16At(uint32_t address) const;
  uint64_t u64At(uint32_t address) const { return u32At(address) | uint64_t{u32At(address + 4)} << 32; }
  // A pointer-sized value (8 bytes in PE32+, 4 in PE32).
  uint64_t pointerAt(uint32_t address) const { return is64() ? u64At(address) : u32At(address); }
  std::string textAt(uint32_t address) const;
  std::string bytesAt(uint32_t address, size_t count) const;
  // The address of the first place in a section's data that holds bytes;
  // 0 when none does.
  uint32_t addressOfBytes(const std::string& bytes) const;

  const std::string& bytes() const { return bytes_; }
  uint16_t u16(size_t at) const { return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8); }
  uint32_t u32(size_t at) const { return u16(at) | uint32_t{u16(at + 2)} << 16; }

 private:
  uint8_t byte(size_t at) const { return at < bytes_.size() ? static_cast<uint8_t>(bytes_[at]) : 0; }
  size_t fileOffset(uint32_t address) const;

  std::string bytes_;
  size_t file_ = 0, optional_ = 0, directories_ = 0;
  uint16_t magic_ = 0;
  std::vector<PeSection> sections_;
};

struct ImportedModule {
  std::string dll;
  uint32_t addressTable = 0;         // its first slot
  std::vector<std::string> entries;  // names, or "#<ordinal>"
};

// The import directory as the loader walks it: descriptors up to the null
// one, each address table up to its null slot (through the lookup table
// when the descriptor has one).
std::vector<ImportedModule> importsOf(const PeImageView& image);

}  // namespace zrk::link::testing
