// Reads back the images the linker writes, for the tests: headers, data
// directories, section headers and the bytes at an address.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zrk::link::testing {

struct PeSection {
  std::string name;
  uint32_t virtualSize, address, rawSize, rawPointer, characteristics;
};

class PeImageView {
 public:
  explicit PeImageView(std::string bytes);

  bool is64() const { return magic_ == 0x20B; }
  uint16_t fileCharacteristics() const { return u16(coff_ + 18); }
  uint32_t entryPoint() const { return u32(optional_ + 16); }
  uint32_t baseOfCode() const { return u32(optional_ + 20); }
  uint32_t sizeOfHeaders() const { return u32(optional_ + 60); }
  uint32_t directoryAddress(int index) const { return u32(directories_ + 8 * index); }
  uint32_t directorySize(int index) const { return u32(directories_ + 8 * index + 4); }
  const std::vector<PeSection>& sections() const { return sections_; }
  const PeSection* section(const std::string& name) const;

  // The bytes at an address relative to the image base.
  uint32_t u32At(uint32_t address) const;
  uint16_t u16At(uint32_t address) const;
  uint64_t u64At(uint32_t address) const { return u32At(address) | uint64_t{u32At(address + 4)} << 32; }
  std::string textAt(uint32_t address) const;

  const std::string& bytes() const { return bytes_; }
  uint16_t u16(size_t at) const { return static_cast<uint16_t>(byte(at) | byte(at + 1) << 8); }
  uint32_t u32(size_t at) const { return u16(at) | uint32_t{u16(at + 2)} << 16; }

 private:
  uint8_t byte(size_t at) const { return at < bytes_.size() ? static_cast<uint8_t>(bytes_[at]) : 0; }
  size_t fileOffset(uint32_t address) const;

  std::string bytes_;
  size_t coff_ = 0, optional_ = 0, directories_ = 0;
  uint16_t magic_ = 0;
  std::vector<PeSection> sections_;
};

}  // namespace zrk::link::testing
