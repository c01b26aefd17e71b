#include "runtime/kernel/tests/testImage.h"

#include <sys/mman.h>

#include <cstring>
#include <stdexcept>

#include "platform/imageBase.h"
#include "runtime/kernel/sourcePositions.h"

namespace ZRK::Kernel::testing {

namespace {

constexpr size_t page = 4096;
constexpr size_t peHeaderAt = 0x80;

void append16(std::vector<uint8_t>& b, uint16_t v) { b.push_back(v & 0xFF), b.push_back(v >> 8); }
void append32(std::vector<uint8_t>& b, uint32_t v) { append16(b, v & 0xFFFF), append16(b, v >> 16); }
void padTo4(std::vector<uint8_t>& b) {
  while (b.size() % 4) b.push_back(0);
}

// One source-module subsection, offsets from its own start.
std::vector<uint8_t> sourceModule(const TestModule& module, TableLayout* layout, size_t subsectionAt) {
  size_t rangeCount = 0;
  for (const TestFile& file : module) rangeCount += file.ranges.size();
  std::vector<uint8_t> b;
  append16(b, static_cast<uint16_t>(module.size()));
  append16(b, static_cast<uint16_t>(rangeCount));
  const size_t fileOffsets = b.size();
  for (size_t f = 0; f < module.size(); ++f) append32(b, 0);
  for (const TestFile& file : module)
    for (const TestRange& range : file.ranges) append32(b, range.start), append32(b, range.end);
  for (size_t r = 0; r < rangeCount; ++r) append16(b, 1);
  padTo4(b);
  for (size_t f = 0; f < module.size(); ++f) {
    const TestFile& file = module[f];
    put32(b, fileOffsets + 4 * f, static_cast<uint32_t>(b.size()));
    if (layout && f == 0) layout->firstFileHeader = subsectionAt + b.size();
    append16(b, static_cast<uint16_t>(file.ranges.size()));
    append16(b, 0);
    const size_t blockOffsets = b.size();
    for (size_t r = 0; r < file.ranges.size(); ++r) append32(b, 0);
    for (const TestRange& range : file.ranges) append32(b, range.start), append32(b, range.end);
    b.push_back(static_cast<uint8_t>(file.name.size()));
    b.insert(b.end(), file.name.begin(), file.name.end());
    padTo4(b);
    for (size_t r = 0; r < file.ranges.size(); ++r) {
      const TestRange& range = file.ranges[r];
      put32(b, blockOffsets + 4 * r, static_cast<uint32_t>(b.size()));
      if (layout && f == 0 && r == 0) layout->firstLineBlock = subsectionAt + b.size();
      append16(b, 1);
      append16(b, static_cast<uint16_t>(range.lines.size()));
      for (const auto& line : range.lines) append32(b, line.first);
      for (const auto& line : range.lines) append16(b, line.second);
      padTo4(b);
    }
  }
  return b;
}

}  // namespace

void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) { b[at] = v & 0xFF, b[at + 1] = v >> 8; }
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { put16(b, at, v & 0xFFFF), put16(b, at + 2, v >> 16); }

std::vector<uint8_t> codeViewData(const std::vector<TestModule>& modules, TableLayout* layout) {
  std::vector<uint8_t> b{'N', 'B', '0', '9'};
  append32(b, 0);
  const std::string notice = "(C) 2006 KWB";
  b.insert(b.end(), notice.begin(), notice.end());
  std::vector<std::pair<uint32_t, uint32_t>> subsections;
  for (const TestModule& module : modules) {
    padTo4(b);
    const size_t at = b.size();
    if (layout && subsections.empty()) layout->firstSubsection = at;
    std::vector<uint8_t> s = sourceModule(module, layout, at);
    b.insert(b.end(), s.begin(), s.end());
    subsections.emplace_back(static_cast<uint32_t>(at), static_cast<uint32_t>(s.size()));
  }
  padTo4(b);
  put32(b, 4, static_cast<uint32_t>(b.size()));
  if (layout) layout->directory = b.size();
  append16(b, 16);
  append16(b, 12);
  append32(b, static_cast<uint32_t>(subsections.size()));
  append32(b, 0);
  append32(b, 0);
  for (auto [offset, length] : subsections) {
    append16(b, 0x127);
    append16(b, 0);
    append32(b, offset);
    append32(b, length);
  }
  return b;
}

std::vector<uint8_t> imageWith(const std::vector<uint8_t>& data, bool wide, TableLayout* layout) {
  const size_t imageSize = (debugDataAddress + 28 + data.size() + page - 1) / page * page;
  std::vector<uint8_t> b(imageSize, 0);
  b[0] = 'M', b[1] = 'Z';
  put32(b, 0x3C, peHeaderAt);
  std::memcpy(&b[peHeaderAt], "PE\0\0", 4);
  const size_t fileHeader = peHeaderAt + 4, optional = fileHeader + 20;
  put16(b, fileHeader, wide ? 0x8664 : 0x14C);
  put16(b, fileHeader + 16, wide ? 240 : 224);
  put16(b, optional, wide ? 0x20B : 0x10B);
  put32(b, optional + 56, static_cast<uint32_t>(imageSize));
  const size_t count = optional + (wide ? 108 : 92);
  put32(b, count, 16);
  put32(b, count + 4 + 6 * 8, debugDataAddress);
  put32(b, count + 4 + 6 * 8 + 4, 28);
  put32(b, debugDataAddress + 12, 2);
  put32(b, debugDataAddress + 16, static_cast<uint32_t>(data.size()));
  if (!data.empty()) std::memcpy(&b[debugDataAddress + 28], data.data(), data.size());
  if (layout) {
    const size_t signature = debugDataAddress + 28;
    layout->debugEntry = debugDataAddress;
    layout->signature = signature;
    layout->directory += signature;
    layout->firstSubsection += signature;
    layout->firstFileHeader += signature;
    layout->firstLineBlock += signature;
  }
  return b;
}

std::vector<uint8_t> imageWith(const std::vector<TestModule>& modules, bool wide, TableLayout* layout) {
  return imageWith(codeViewData(modules, layout), wide, layout);
}

MappedImage::MappedImage(const std::vector<uint8_t>& bytes, bool executable) : size_(bytes.size()) {
  void* at = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::runtime_error("no memory for a test image");
  base_ = static_cast<uint8_t*>(at);
  std::memcpy(base_, bytes.data(), size_);
  ::mprotect(base_, size_, PROT_READ | (executable ? PROT_EXEC : 0));
  zrk::platform::recordMappedImage(base_, size_);
}

MappedImage::~MappedImage() {
  zrk::platform::forgetMappedImage(base_);
  forgetSourcePositions();
  ::munmap(base_, size_);
}

}  // namespace ZRK::Kernel::testing
