#include "linker/tests/peImageView.h"

namespace zrk::link::testing {

PeImageView::PeImageView(std::string bytes) : bytes_(std::move(bytes)) {
  file_ = u32(pe::newHeaderPointer) + pe::signatureSize;
  optional_ = file_ + coff::fileHeaderSize;
  magic_ = u16(optional_ + pe::optionalHeader::magic);
  directories_ = optional_ + (is64() ? pe::optionalHeader::directories64 : pe::optionalHeader::directories32);
  size_t table = optional_ + u16(file_ + pe::fileHeader::optionalHeaderSize);
  for (size_t i = 0; i < u16(file_ + pe::fileHeader::sectionCount); ++i) {
    size_t at = table + coff::sectionHeaderSize * i;
    std::string name = bytes_.substr(at + pe::sectionHeader::name, 8);
    name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
    sections_.push_back({name, u32(at + pe::sectionHeader::virtualSize), u32(at + pe::sectionHeader::address),
                         u32(at + pe::sectionHeader::rawSize), u32(at + pe::sectionHeader::rawPointer),
                         u32(at + pe::sectionHeader::characteristics)});
  }
}

uint64_t PeImageView::imageBase() const {
  if (is64()) return u32(optional_ + pe::optionalHeader::imageBase64) | uint64_t{u32(optional_ + pe::optionalHeader::imageBase64 + 4)} << 32;
  return u32(optional_ + pe::optionalHeader::imageBase32);
}

const PeSection* PeImageView::section(const std::string& name) const {
  for (const PeSection& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

// Bytes past a section's raw data (but inside its virtual size) read as zero.
size_t PeImageView::fileOffset(uint32_t address) const {
  for (const PeSection& s : sections_)
    if (address >= s.address && address < s.address + s.virtualSize && address - s.address < s.rawSize)
      return s.rawPointer + (address - s.address);
  return bytes_.size();
}

uint32_t PeImageView::u32At(uint32_t address) const { return u32(fileOffset(address)); }
uint16_t PeImageView::u16At(uint32_t address) const { return u16(fileOffset(address)); }

std::string PeImageView::textAt(uint32_t address) const {
  size_t at = fileOffset(address);
  std::string text;
  while (at < bytes_.size() && bytes_[at]) text += bytes_[at++];
  return text;
}

uint32_t PeImageView::addressOfBytes(const std::string& bytes) const {
  const size_t at = bytes_.find(bytes);
  for (const PeSection& s : sections_)
    if (at >= s.rawPointer && at < s.rawPointer + s.rawSize) return static_cast<uint32_t>(s.address + (at - s.rawPointer));
  return 0;
}

std::string PeImageView::bytesAt(uint32_t address, size_t count) const {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(byte(fileOffset(static_cast<uint32_t>(address + i))));
  return bytes;
}

std::vector<ImportedModule> importsOf(const PeImageView& image) {
  std::vector<ImportedModule> modules;
  const uint32_t slot = image.is64() ? 8 : 4;
  for (uint32_t at = image.directoryAddress(pe::directory::imports);; at += pe::importDescriptorSize) {
    const uint32_t lookup = image.u32At(at), name = image.u32At(at + pe::importDescriptorName),
                   table = image.u32At(at + pe::importDescriptorTable);
    if (name == 0 && table == 0) break;
    ImportedModule module{image.textAt(name), table, {}};
    for (uint32_t entry = lookup ? lookup : table;; entry += slot) {
      const uint64_t value = image.pointerAt(entry);
      if (value == 0) break;
      const uint64_t byOrdinal = image.is64() ? 0x8000000000000000u : 0x80000000u;
      module.entries.push_back(value & byOrdinal ? "#" + std::to_string(value & 0xFFFF)
                                                 : image.textAt(static_cast<uint32_t>(value) + 2));
    }
    modules.push_back(module);
  }
  return modules;
}

}  // namespace zrk::link::testing
