#include "linker/tests/peImageView.h"

namespace zrk::link::testing {

PeImageView::PeImageView(std::string bytes) : bytes_(std::move(bytes)) {
  coff_ = u32(60) + 4;
  optional_ = coff_ + 20;
  magic_ = u16(optional_);
  directories_ = optional_ + (is64() ? 112 : 96);
  size_t table = optional_ + u16(coff_ + 16);
  for (size_t i = 0; i < u16(coff_ + 2); ++i) {
    size_t at = table + 40 * i;
    std::string name = bytes_.substr(at, 8);
    name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
    sections_.push_back({name, u32(at + 8), u32(at + 12), u32(at + 16), u32(at + 20), u32(at + 36)});
  }
}

const PeSection* PeImageView::section(const std::string& name) const {
  for (const PeSection& s : sections_)
    if (s.name == name) return &s;
  return nullptr;
}

size_t PeImageView::fileOffset(uint32_t address) const {
  for (const PeSection& s : sections_)
    if (address >= s.address && address < s.address + s.virtualSize) return s.rawPointer + (address - s.address);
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

}  // namespace zrk::link::testing
