#include "linker/peWriter.h"

#include <algorithm>
#include <ctime>

#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/fixups.h"
#include "linker/layout.h"
#include "linker/lineTables.h"
#include "linker/mapFile.h"
#include "linker/peTables.h"
#include "linker/symbolMap.h"

namespace zrk::link {
namespace {

constexpr uint32_t rawAlignment = 512;
constexpr size_t dosHeaderSize = 144;
constexpr uint64_t largestGap = 0x1000000;

// The DOS header and stub of every image: print a line, exit with code 1.
void putDosStub(ByteBuffer& out) {
  size_t start = out.size();
  out.putText("MZ");
  for (uint16_t word : {0x50, 2, 0, 4, 0x0F, 0xFFFF, 0, 0xB8, 0, 0, 0, 0x40, 0}) out.put16(word);
  out.zeros(60 - (out.size() - start));
  out.put32(dosHeaderSize);
  for (uint8_t byte : {0xBA, 0x0E, 0x00, 0x0E, 0x1F, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21}) out.put8(byte);
  out.putText("This program cannot be run in a DOS session.\r\n$");
  out.zeros(dosHeaderSize - (out.size() - start));
}

struct SectionHeader {
  std::string name;
  uint32_t virtualSize = 0;
  uint32_t address = 0;
  uint32_t rawSize = 0;
  uint32_t rawPointer = 0;
  uint32_t characteristics = 0;
};

class PeWriter {
 public:
  explicit PeWriter(LinkContext& link) : link_(link), s_(link.settings), reporter_(link.reporter) {}

  PeOutput write() {
    reporter_.pollInterrupt();
    layOutImage(link_, layout_);
    markUsedImports(link_);
    ImportsExports& table = link_.importsExports;
    uint32_t importBytes = table.layoutImports(s_.is64);
    uint32_t thunkBytes = 6 * table.thunkCount();
    imports_.thunksAddress = layout_.firstFreeAddress;
    imports_.importDataAddress = imports_.thunksAddress + static_cast<uint32_t>(alignUp(thunkBytes, s_.sectionAlignment));
    applyFixups(link_, layout_, imports_);
    uint32_t exceptionBytes = sortExceptionTable();
    // The map sorts the symbol table, which ZARMAP then follows.
    std::optional<std::string> map;
    if (s_.mapRequests) map = buildMapFile(link_, layout_);
    uint32_t entry = entryPointAddress(link_);

    size_t laidOut = std::count_if(layout_.sections.begin(), layout_.sections.end(),
                                   [](const OutputSection* section) { return section->size != 0; });
    const size_t optionalHeaderSize = s_.is64 ? 240 : 224;
    const size_t headersEnd =
        dosHeaderSize + 4 + coff::fileHeaderSize + optionalHeaderSize + (laidOut + 8) * coff::sectionHeaderSize;
    out_.zeros(alignUp(headersEnd, rawAlignment));
    const uint32_t sizeOfHeaders = static_cast<uint32_t>(out_.size());

    for (OutputSection* section : layout_.sections) {
      if (section->size == 0) continue;
      reporter_.pollInterrupt();
      out_.padTo(rawAlignment);
      uint32_t position = static_cast<uint32_t>(out_.size());
      writeSectionData(*section);
      uint32_t raw = static_cast<uint32_t>(out_.size()) - position;
      out_.padTo(rawAlignment);
      SectionHeader header{section->name, static_cast<uint32_t>(alignUp(section->size, 4096)), section->address,
                           static_cast<uint32_t>(alignUp(raw, rawAlignment)), raw ? position : 0,
                           section->characteristics};
      count(header, section->content == SectionContent::code ? 1 : section->content == SectionContent::uninitialized ? 3 : 2);
      headers_.push_back(header);
    }

    uint32_t address = layout_.firstFreeAddress;
    if (thunkBytes) {
      ByteBuffer thunks = buildThunks();
      address = appendOwnSection(".iThunks", sectionFlag::codeSection, thunks, address, 1);
    }
    address = std::max(address, imports_.importDataAddress);
    if (importBytes) {
      ByteBuffer data = buildImportData(link_, address);
      directory(1, address, static_cast<uint32_t>(data.size()));
      address = appendOwnSection(".idata", sectionFlag::writableData, data, address, 2);
    }
    if (!table.exportsByName().empty()) {
      ByteBuffer data = buildExportData(link_, address);
      directory(0, address, static_cast<uint32_t>(data.size()));
      address = appendOwnSection(".edata", sectionFlag::readOnlyData, data, address, 2);
    }
    if (s_.debug)
      address = appendOwnSection("ZARMAP", sectionFlag::readOnlyData, buildSymbolMap(link_.model), address, 2);
    {
      ByteBuffer data = buildBaseRelocations(link_, layout_, imports_.thunksAddress, table.thunkCount());
      directory(5, address, static_cast<uint32_t>(data.size()));
      address = appendOwnSection(".reloc", sectionFlag::readOnlyData | sectionFlag::shared, data, address, 2);
    }
    if (s_.debug) {
      ByteBuffer data = buildLineTables(link_.lineModules, static_cast<uint32_t>(alignUp(out_.size(), rawAlignment)),
                                        firstSectionAddress());
      directory(6, address, debugDirectoryEntrySize);
      address = appendOwnSection(".kwbdeb ", sectionFlag::readOnlyData, data, address, 2);
    }
    if (layout_.exceptionSegment && exceptionBytes)
      directory(3, layout_.exceptionSegment->section->address, exceptionBytes);
    if (Symbol* tls = link_.model.findSymbol(link_.known.tlsUsed);
        tls && tls->kind == SymbolKind::publicSymbol && tls->segment && tls->segment->section)
      directory(9, static_cast<uint32_t>(tls->segment->section->address + tls->offset), s_.is64 ? 40 : 24);
    else if (layout_.tlsDirectory)
      directory(9, layout_.tlsDirectory->address, s_.is64 ? 40 : 24);
    out_.padTo(rawAlignment);

    if (entry == 0 && !s_.library) {
      reporter_.linkWarning(2545);
      entry = layout_.baseOfCode;
    }
    writeHeaders(entry, address, sizeOfHeaders);
    return {std::move(out_.bytes), std::move(map)};
  }

 private:
  void count(const SectionHeader& header, int kind) {
    (kind == 1 ? sizeOfCode_ : kind == 3 ? sizeOfUninitialized_ : sizeOfInitialized_) += header.rawSize;
  }

  uint32_t firstSectionAddress() const {
    for (const OutputSection* section : layout_.sections)
      if (section->number == 1) return section->address;
    return 0;
  }

  void directory(int index, uint32_t address, uint32_t size) { directories_[index] = {address, size}; }

  // One of the linker's own sections at the current file position; returns
  // the next free address.
  uint32_t appendOwnSection(const char* name, uint32_t characteristics, const ByteBuffer& data, uint32_t address, int kind) {
    if (data.size() == 0) return address;
    out_.padTo(rawAlignment);
    uint32_t position = static_cast<uint32_t>(out_.size());
    out_.put(data.bytes);
    out_.padTo(rawAlignment);
    SectionHeader header{name, static_cast<uint32_t>(alignUp(data.size(), 4096)), address,
                         static_cast<uint32_t>(alignUp(data.size(), rawAlignment)), position, characteristics};
    count(header, kind);
    headers_.push_back(header);
    return address + static_cast<uint32_t>(alignUp(data.size(), s_.sectionAlignment));
  }

  void writeSectionData(const OutputSection& section) {
    const size_t start = out_.size();
    for (const Segment* segment : section.segments) {
      for (const Contribution* part : segment->contributions) {
        uint64_t at = segment->offset + part->offset;
        if (start + at < out_.size()) {
          // Overlapping input: later bytes win.
          out_.bytes.resize(start + at);
        }
        uint64_t gap = start + at - out_.size();
        if (gap >= largestGap) reporter_.linkFatal(2546);
        out_.zeros(gap);
        if (part->data)
          out_.put({reinterpret_cast<const uint8_t*>(part->data), static_cast<size_t>(part->size)});
        else
          out_.zeros(part->size);
      }
    }
  }

  // Orders the .pdata contributions by the functions they describe and lays
  // them end to end; returns the table's byte count.
  uint32_t sortExceptionTable() {
    Segment* pdata = layout_.exceptionSegment;
    if (!pdata) return 0;
    std::vector<Contribution*> parts;
    for (Contribution* part : pdata->contributions)
      if (part->size >= 12 && part->data) parts.push_back(part);
    auto begin = [](const Contribution* part, uint64_t entry) {
      return ByteView({reinterpret_cast<const uint8_t*>(part->data) + entry * 12, 4}).u32(0);
    };
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j)
        if (begin(parts[i], 0) == begin(parts[j], 0)) reporter_.linkFatal(2503, "comparePDATA: same RVA in different .pdata");
    std::stable_sort(parts.begin(), parts.end(), [&](const Contribution* a, const Contribution* b) {
      return begin(a, a->size / 12 - 1) < begin(b, 0);
    });
    uint64_t offset = 0;
    for (Contribution* part : parts) {
      part->offset = offset;
      offset += part->size;
    }
    pdata->contributions = parts;
    return static_cast<uint32_t>(offset);
  }

  ByteBuffer buildThunks() {
    ByteBuffer thunks;
    const ImportsExports& table = link_.importsExports;
    for (const ImportModule* module : table.modules()) {
      if (!module->used) continue;
      for (const ImportName* import : table.imports()) {
        if (!import->used || import->module != module) continue;
        uint64_t slot = imports_.importDataAddress + import->slotOffset;
        thunks.put8(0xFF);
        thunks.put8(0x25);
        if (s_.is64)
          thunks.put32(static_cast<uint32_t>(slot - (imports_.thunksAddress + import->thunkOffset + 6)));
        else
          thunks.put32(static_cast<uint32_t>(s_.imageBase + slot));
      }
    }
    return thunks;
  }

  void writeHeaders(uint32_t entry, uint32_t sizeOfImage, uint32_t sizeOfHeaders) {
    ByteBuffer h;
    putDosStub(h);
    h.putText(std::string_view("PE\0\0", 4));
    h.put16(s_.is64 ? 0x8664 : 0x14C);
    h.put16(static_cast<uint16_t>(headers_.size()));
    h.put32(static_cast<uint32_t>(std::time(nullptr)));
    h.put32(0);
    h.put32(0);
    h.put16(s_.is64 ? 240 : 224);
    uint16_t characteristics = 0x0002 | 0x0008 | 0x0200 | (s_.is64 ? 0x0020 : 0x0100);
    if (!s_.debug) characteristics |= 0x0004;
    if (s_.library) characteristics |= 0x2000;
    h.put16(characteristics);

    h.put16(s_.is64 ? 0x20B : 0x10B);
    h.put8(7);
    h.put8(1);
    h.put32(sizeOfCode_);
    h.put32(sizeOfInitialized_);
    h.put32(sizeOfUninitialized_);
    h.put32(entry);
    h.put32(layout_.baseOfCode);
    if (s_.is64) {
      h.put64(s_.imageBase);
    } else {
      h.put32(layout_.baseOfData);
      h.put32(static_cast<uint32_t>(s_.imageBase));
    }
    h.put32(s_.sectionAlignment);
    h.put32(s_.sectionAlignment);
    auto version = [](int value, uint16_t fallback) { return value < 0 ? fallback : static_cast<uint16_t>(value); };
    h.put16(4);
    h.put16(0);
    h.put16(version(s_.imageMajor, 0));
    h.put16(version(s_.imageMinor, 0));
    h.put16(version(s_.subsystemMajor, 4));
    h.put16(version(s_.subsystemMinor, 0));
    h.put32(0);
    h.put32(sizeOfImage);
    h.put32(sizeOfHeaders);
    h.put32(0);
    uint16_t subsystem = 2;
    if (s_.subsystem == subsystemConsole)
      subsystem = 3;
    else if (s_.subsystem != subsystemWindows && s_.subsystem != subsystemUnset)
      reporter_.linkWarning(2532);
    h.put16(subsystem);
    h.put16(0);
    uint64_t stackReserve = s_.library ? 0 : s_.stackSize, stackCommit = s_.library ? 0 : 4096;
    for (uint64_t value : {stackReserve, stackCommit, uint64_t{0x100000}, uint64_t{4096}}) {
      if (s_.is64)
        h.put64(value);
      else
        h.put32(static_cast<uint32_t>(value));
    }
    h.put32(0);
    h.put32(16);
    for (const auto& [address, size] : directories_) {
      h.put32(address);
      h.put32(size);
    }
    for (const SectionHeader& header : headers_) {
      std::string name = header.name.substr(0, 8);
      name.resize(8, '\0');
      h.putText(name);
      h.put32(header.virtualSize);
      h.put32(header.address);
      h.put32(header.rawSize);
      h.put32(header.rawPointer);
      h.zeros(12);
      h.put32(header.characteristics);
    }
    std::copy(h.bytes.begin(), h.bytes.end(), out_.bytes.begin());
  }

  LinkContext& link_;
  const LinkSettings& s_;
  Reporter& reporter_;
  ImageLayout layout_;
  ImportPlacement imports_;
  ByteBuffer out_;
  std::vector<SectionHeader> headers_;
  std::pair<uint32_t, uint32_t> directories_[16] = {};
  uint32_t sizeOfCode_ = 0, sizeOfInitialized_ = 0, sizeOfUninitialized_ = 0;
};

}  // namespace

PeOutput writePeImage(LinkContext& link) { return PeWriter(link).write(); }

}  // namespace zrk::link
