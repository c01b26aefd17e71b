#include "linker/lineTables.h"

#include <algorithm>
#include <string_view>

#include "linker/layout.h"

namespace zrk::link {
namespace {

constexpr uint16_t codeViewType = 2;
constexpr uint16_t sstSrcModule = 0x127;
constexpr uint16_t codeSegment = 1;
constexpr size_t signatureAt = debugDirectoryEntrySize;
constexpr std::string_view signature = "NB09";
constexpr std::string_view notice = "(C) 2006 KWB";
constexpr size_t largestName = 255;

uint32_t align4(size_t size) { return static_cast<uint32_t>(alignUp(size, 4)); }

std::string_view nameOf(const std::string& file) { return std::string_view(file).substr(0, largestName); }

uint32_t lineBlockSize(const LineBlock& block) { return align4(4 + 6 * block.entries.size()); }

class SubsectionWriter {
 public:
  SubsectionWriter(ByteBuffer& out, const ModuleLines& module, uint32_t firstSectionAddress)
      : out_(out), module_(module), firstSectionAddress_(firstSectionAddress), blocksOf_(module.files.size()) {
    for (const LineBlock& block : module.blocks) blocksOf_[block.file].push_back(&block);
  }

  void write() {
    const size_t start = out_.size();
    const size_t fileCount = module_.files.size(), rangeCount = module_.blocks.size();
    // Every offset is known before writing: the header, then each file's
    // header followed by its line blocks.
    std::vector<uint32_t> fileOffsets;
    std::vector<std::vector<uint32_t>> blockOffsets(fileCount);
    uint32_t offset = align4(4 + 4 * fileCount + 8 * rangeCount + 2 * rangeCount);
    for (size_t f = 0; f < fileCount; ++f) {
      fileOffsets.push_back(offset);
      offset += align4(4 + 12 * blocksOf_[f].size() + 1 + nameOf(module_.files[f]).size());
      for (const LineBlock* block : blocksOf_[f]) {
        blockOffsets[f].push_back(offset);
        offset += lineBlockSize(*block);
      }
    }

    out_.put16(static_cast<uint16_t>(fileCount));
    out_.put16(static_cast<uint16_t>(rangeCount));
    for (uint32_t fileOffset : fileOffsets) out_.put32(fileOffset);
    for (const auto& blocks : blocksOf_)
      for (const LineBlock* block : blocks) putRange(*block);
    for (size_t i = 0; i < rangeCount; ++i) out_.put16(codeSegment);
    out_.padTo(4);

    for (size_t f = 0; f < fileCount; ++f) {
      out_.put16(static_cast<uint16_t>(blocksOf_[f].size()));
      out_.put16(0);
      for (uint32_t blockOffset : blockOffsets[f]) out_.put32(blockOffset);
      for (const LineBlock* block : blocksOf_[f]) putRange(*block);
      std::string_view name = nameOf(module_.files[f]);
      out_.put8(static_cast<uint8_t>(name.size()));
      out_.putText(name);
      out_.padTo(4);
      for (const LineBlock* block : blocksOf_[f]) putLineBlock(*block);
    }
    length_ = static_cast<uint32_t>(out_.size() - start);
  }

  uint32_t length() const { return length_; }

 private:
  // The offset in the first section of a place in a block's contribution.
  uint32_t codeOffset(const LineBlock& block, uint32_t place) const {
    return static_cast<uint32_t>(block.segment->section->address + block.segment->offset + block.code->offset + place -
                                 firstSectionAddress_);
  }

  void putRange(const LineBlock& block) {
    out_.put32(codeOffset(block, block.first));
    out_.put32(codeOffset(block, block.last));
  }

  void putLineBlock(const LineBlock& block) {
    out_.put16(codeSegment);
    out_.put16(static_cast<uint16_t>(block.entries.size()));
    for (const LineEntry& entry : block.entries) out_.put32(codeOffset(block, entry.offset));
    for (const LineEntry& entry : block.entries) out_.put16(entry.line);
    out_.padTo(4);
  }

  ByteBuffer& out_;
  const ModuleLines& module_;
  uint32_t firstSectionAddress_;
  std::vector<std::vector<const LineBlock*>> blocksOf_;
  uint32_t length_ = 0;
};

}  // namespace

ByteBuffer buildLineTables(const std::vector<ModuleLines>& modules, uint32_t filePosition, uint32_t firstSectionAddress) {
  ByteBuffer out;
  out.put32(0);  // characteristics
  out.put32(0);  // time stamp
  out.put16(0);  // major and minor version
  out.put16(0);
  out.put32(codeViewType);
  const size_t dataSizeField = out.size();
  out.put32(0);
  out.put32(0);  // address of raw data: not mapped as such
  out.put32(filePosition + static_cast<uint32_t>(signatureAt));

  out.putText(signature);
  const size_t directoryField = out.size();
  out.put32(0);
  out.putText(notice);

  std::vector<std::pair<uint32_t, uint32_t>> subsections;  // offset from the signature, length
  for (const ModuleLines& module : modules) {
    if (module.blocks.empty()) continue;
    out.padTo(4);
    uint32_t start = static_cast<uint32_t>(out.size() - signatureAt);
    SubsectionWriter writer(out, module, firstSectionAddress);
    writer.write();
    subsections.emplace_back(start, writer.length());
  }

  out.padTo(4);
  out.set32(directoryField, static_cast<uint32_t>(out.size() - signatureAt));
  out.put16(16);
  out.put16(12);
  out.put32(static_cast<uint32_t>(subsections.size()));
  out.put32(0);
  out.put32(0);
  for (const auto& [offset, length] : subsections) {
    out.put16(sstSrcModule);
    out.put16(0);
    out.put32(offset);
    out.put32(length);
  }
  out.set32(dataSizeField, static_cast<uint32_t>(out.size() - signatureAt));
  return out;
}

}  // namespace zrk::link
