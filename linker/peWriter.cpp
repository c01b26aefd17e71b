#include "linker/peWriter.h"

#include <algorithm>
#include <ctime>

#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/dosStub.h"
#include "linker/fixups.h"
#include "linker/importTables.h"
#include "linker/layout.h"
#include "linker/lineTables.h"
#include "linker/mapFile.h"
#include "linker/peTables.h"
#include "linker/resourceSection.h"
#include "linker/symbolMap.h"

namespace zrk::link {
namespace {

constexpr uint64_t largestGap = 0x1000000;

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

  ImageOutput write() {
    reporter_.pollInterrupt();
    markUsedImports(link_);
    layout_.imports = addImportTables(link_);
    layOutImage(link_, layout_);
    const ImportsExports& table = link_.importsExports;
    const uint32_t thunkBytes = 6 * table.thunkCount();
    imports_.thunksAddress = layout_.firstFreeAddress;
    if (Contribution* slots = layout_.imports.addressTable)
      imports_.addressTablesAddress = addressOf(importSegment(link_, ".idata$5", false), slots);
    applyFixups(link_, layout_, imports_);
    uint32_t exceptionBytes = sortExceptionTable();
    // The map sorts the symbol table, which ZARMAP then follows.
    std::optional<std::string> map = mapIfRequested(link_, layout_);
    uint32_t entry = entryPointAddress(link_);

    size_t laidOut = std::count_if(layout_.sections.begin(), layout_.sections.end(),
                                   [](const OutputSection* section) { return section->size != 0; });
    const size_t headersEnd = pe::dosHeaderSize + pe::signatureSize + coff::fileHeaderSize + optionalHeaderSize() +
                              (laidOut + 8) * coff::sectionHeaderSize;
    out_.zeros(alignUp(headersEnd, pe::rawAlignment));
    const uint32_t sizeOfHeaders = static_cast<uint32_t>(out_.size());

    for (OutputSection* section : layout_.sections) {
      if (section->size == 0) continue;
      reporter_.pollInterrupt();
      out_.padTo(pe::rawAlignment);
      uint32_t position = static_cast<uint32_t>(out_.size());
      writeSectionData(*section);
      uint32_t raw = static_cast<uint32_t>(out_.size()) - position;
      out_.padTo(pe::rawAlignment);
      SectionHeader header{section->name, contentSize(*section), section->address,
                           static_cast<uint32_t>(alignUp(raw, pe::rawAlignment)), raw ? position : 0,
                           section->characteristics};
      count(header, section->content == SectionContent::code ? 1 : section->content == SectionContent::uninitialized ? 3 : 2);
      headers_.push_back(header);
    }

    uint32_t address = layout_.firstFreeAddress;
    if (thunkBytes) address = appendOwnSection(".iThunks", sectionFlag::codeSection, buildThunks(), address, 1);
    importDirectories();
    if (!table.exportsByName().empty()) {
      ByteBuffer data = buildExportData(link_, address);
      directory(pe::directory::exports, address, static_cast<uint32_t>(data.size()));
      address = appendOwnSection(".edata", sectionFlag::readOnlyData, data, address, 2);
    }
    if (s_.debug)
      address = appendOwnSection("ZARMAP", sectionFlag::readOnlyData, buildSymbolMap(link_.model), address, 2);
    if (!link_.resources.empty()) {
      ByteBuffer data = buildResourceSection(link_.resources, address);
      directory(pe::directory::resources, address, static_cast<uint32_t>(alignUp(data.size(), pe::pageSize)));
      address = appendOwnSection(".rsrc", sectionFlag::readOnlyData | sectionFlag::shared, data, address, 2);
    }
    {
      ByteBuffer data = buildBaseRelocations(link_, layout_, imports_.thunksAddress, table.thunkCount());
      directory(pe::directory::baseRelocations, address, static_cast<uint32_t>(data.size()));
      address = appendOwnSection(".reloc", sectionFlag::readOnlyData | sectionFlag::shared, data, address, 2);
    }
    if (s_.debug) {
      ByteBuffer data = buildLineTables(link_.lineModules, static_cast<uint32_t>(alignUp(out_.size(), pe::rawAlignment)),
                                        firstSectionAddress());
      directory(pe::directory::debug, address, debugDirectoryEntrySize);
      address = appendOwnSection(".kwbdeb ", sectionFlag::readOnlyData, data, address, 2);
    }
    if (layout_.exceptionSegment && exceptionBytes)
      directory(pe::directory::exceptions, layout_.exceptionSegment->section->address, exceptionBytes);
    const uint32_t tlsSize = s_.is64 ? pe::tlsDirectorySize64 : pe::tlsDirectorySize32;
    if (Symbol* tls = link_.model.findSymbol(link_.known.tlsUsed);
        tls && tls->kind == SymbolKind::publicSymbol && tls->segment && tls->segment->section)
      directory(pe::directory::threadLocalStorage, static_cast<uint32_t>(tls->segment->section->address + tls->offset), tlsSize);
    else if (layout_.tlsDirectory)
      directory(pe::directory::threadLocalStorage, layout_.tlsDirectory->address, tlsSize);
    out_.padTo(pe::rawAlignment);

    if (entry == 0 && !s_.library) {
      reporter_.linkWarning(2545);
      entry = layout_.baseOfCode;
    }
    writeHeaders(entry, address, sizeOfHeaders);
    return {std::move(out_.bytes), std::move(map)};
  }

 private:
  size_t optionalHeaderSize() const { return s_.is64 ? pe::optionalHeaderSize64 : pe::optionalHeaderSize32; }

  void count(const SectionHeader& header, int kind) {
    (kind == 1 ? sizeOfCode_ : kind == 3 ? sizeOfUninitialized_ : sizeOfInitialized_) += header.rawSize;
  }

  // A section's virtual size: up to the end of its last segment, without
  // the padding that rounds the laid-out size.
  static uint32_t contentSize(const OutputSection& section) {
    uint64_t end = 0;
    for (const Segment* segment : section.segments) end = std::max(end, segment->offset + segment->size);
    return static_cast<uint32_t>(end);
  }

  uint32_t firstSectionAddress() const {
    for (const OutputSection* section : layout_.sections)
      if (section->number == 1) return section->address;
    return 0;
  }

  // The address of a laid-out contribution, relative to the image base.
  static uint32_t addressOf(const Segment* segment, const Contribution* part) {
    return static_cast<uint32_t>(segment->section->address + segment->offset + part->offset);
  }

  // The import directory covers the descriptors (".idata$2") and the
  // import address table directory the address tables (".idata$5"), of
  // the linker's imports and of the inputs' alike.
  void importDirectories() {
    const Segment* descriptors = importSegment(link_, ".idata$2", false);
    if (!descriptors || !descriptors->section || descriptors->size == 0) return;
    directory(pe::directory::imports, static_cast<uint32_t>(descriptors->section->address + descriptors->offset),
              static_cast<uint32_t>(descriptors->size));
    const Segment* tables = importSegment(link_, ".idata$5", false);
    if (tables && tables->section && tables->size)
      directory(pe::directory::importAddressTable, static_cast<uint32_t>(tables->section->address + tables->offset),
                static_cast<uint32_t>(tables->size));
  }

  void directory(int index, uint32_t address, uint32_t size) { directories_[index] = {address, size}; }

  // One of the linker's own sections at the current file position; returns
  // the next free address.
  uint32_t appendOwnSection(const char* name, uint32_t characteristics, const ByteBuffer& data, uint32_t address, int kind) {
    if (data.size() == 0) return address;
    out_.padTo(pe::rawAlignment);
    uint32_t position = static_cast<uint32_t>(out_.size());
    out_.put(data.bytes);
    out_.padTo(pe::rawAlignment);
    SectionHeader header{name, static_cast<uint32_t>(data.size()), address,
                         static_cast<uint32_t>(alignUp(data.size(), pe::rawAlignment)), position, characteristics};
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
  // them end to end; returns the table's byte count. Two contributions that
  // begin with the same function are fatal.
  uint32_t sortExceptionTable() {
    Segment* pdata = layout_.exceptionSegment;
    if (!pdata) return 0;
    std::vector<Contribution*> parts;
    for (Contribution* part : pdata->contributions)
      if (part->size >= 12 && part->data) parts.push_back(part);
    auto begin = [](const Contribution* part) {
      return ByteView({reinterpret_cast<const uint8_t*>(part->data), 4}).u32(0);
    };
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const Contribution* a, const Contribution* b) { return begin(a) < begin(b); });
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      if (begin(parts[i]) == begin(parts[i + 1])) reporter_.linkFatal(2503, "comparePDATA: same RVA in different .pdata");
    pdata->contributions = parts;
    relayContributions(*pdata, Packing::endToEnd);
    return static_cast<uint32_t>(pdata->size);
  }

  // For every used import, module by module: an indirect jump through its
  // address-table slot (absolute in PE32, relative in PE32+).
  ByteBuffer buildThunks() {
    ByteBuffer thunks;
    for (const ImportModule* module : link_.importsExports.usedModules())
      for (const ImportName* import : module->usedImports) {
        uint64_t slot = imports_.addressTablesAddress + import->slotOffset;
        thunks.put8(0xFF);
        thunks.put8(0x25);
        if (s_.is64)
          thunks.put32(static_cast<uint32_t>(slot - (imports_.thunksAddress + import->thunkOffset + 6)));
        else
          thunks.put32(static_cast<uint32_t>(s_.imageBase + slot));
      }
    return thunks;
  }

  void writeHeaders(uint32_t entry, uint32_t sizeOfImage, uint32_t sizeOfHeaders) {
    namespace field = pe::optionalHeader;
    ByteBuffer h;
    putDosStub(h);
    h.putText(std::string_view("PE\0\0", pe::signatureSize));
    const size_t file = h.size();
    const size_t optional = file + coff::fileHeaderSize;
    const size_t directories = optional + (s_.is64 ? field::directories64 : field::directories32);
    h.zeros(coff::fileHeaderSize + optionalHeaderSize());

    h.set16(file + pe::fileHeader::machine, s_.is64 ? coffMachine::amd64 : coffMachine::i386);
    h.set16(file + pe::fileHeader::sectionCount, static_cast<uint16_t>(headers_.size()));
    h.set32(file + pe::fileHeader::timeDateStamp, static_cast<uint32_t>(std::time(nullptr)));
    h.set16(file + pe::fileHeader::optionalHeaderSize, static_cast<uint16_t>(optionalHeaderSize()));
    uint16_t characteristics = pe::fileFlag::executable | pe::fileFlag::localSymbolsStripped | pe::fileFlag::debugStripped |
                               (s_.is64 ? pe::fileFlag::largeAddressAware : pe::fileFlag::machine32Bit);
    if (!s_.debug) characteristics |= pe::fileFlag::lineNumbersStripped;
    if (s_.library) characteristics |= pe::fileFlag::dll;
    h.set16(file + pe::fileHeader::characteristics, characteristics);

    h.set16(optional + field::magic, s_.is64 ? pe::magic64 : pe::magic32);
    h.set16(optional + field::linkerVersion, 7 | 1 << 8);
    h.set32(optional + field::sizeOfCode, sizeOfCode_);
    h.set32(optional + field::sizeOfInitializedData, sizeOfInitialized_);
    h.set32(optional + field::sizeOfUninitializedData, sizeOfUninitialized_);
    h.set32(optional + field::entryPoint, entry);
    h.set32(optional + field::baseOfCode, layout_.baseOfCode);
    if (s_.is64) {
      h.set64(optional + field::imageBase64, s_.imageBase);
    } else {
      h.set32(optional + field::baseOfData32, layout_.baseOfData);
      h.set32(optional + field::imageBase32, static_cast<uint32_t>(s_.imageBase));
    }
    h.set32(optional + field::sectionAlignment, s_.sectionAlignment);
    h.set32(optional + field::fileAlignment, s_.sectionAlignment);
    auto version = [](int value, uint16_t fallback) { return value < 0 ? fallback : static_cast<uint16_t>(value); };
    h.set16(optional + field::operatingSystemVersion, 4);
    h.set16(optional + field::imageVersion, version(s_.imageMajor, 0));
    h.set16(optional + field::imageVersion + 2, version(s_.imageMinor, 0));
    h.set16(optional + field::subsystemVersion, version(s_.subsystemMajor, 4));
    h.set16(optional + field::subsystemVersion + 2, version(s_.subsystemMinor, 0));
    h.set32(optional + field::sizeOfImage, sizeOfImage);
    h.set32(optional + field::sizeOfHeaders, sizeOfHeaders);
    uint16_t subsystem = pe::subsystemWindows;
    if (s_.subsystem == subsystemConsole)
      subsystem = pe::subsystemConsole;
    else if (s_.subsystem != subsystemWindows && s_.subsystem != subsystemUnset)
      reporter_.linkWarning(2532);
    h.set16(optional + field::subsystem, subsystem);
    // Stack reserve and commit, heap reserve and commit.
    const uint64_t sizes[] = {s_.library ? 0 : s_.stackSize, s_.library ? 0u : 4096u, 0x100000, 4096};
    for (size_t i = 0; i < 4; ++i) {
      if (s_.is64)
        h.set64(optional + field::stackReserve + 8 * i, sizes[i]);
      else
        h.set32(optional + field::stackReserve + 4 * i, static_cast<uint32_t>(sizes[i]));
    }
    h.set32(optional + (s_.is64 ? field::directoryCount64 : field::directoryCount32), pe::directory::count);
    for (int i = 0; i < pe::directory::count; ++i) {
      h.set32(directories + pe::directory::entrySize * i, directories_[i].first);
      h.set32(directories + pe::directory::entrySize * i + 4, directories_[i].second);
    }
    for (const SectionHeader& header : headers_) {
      const size_t at = h.size();
      h.zeros(coff::sectionHeaderSize);
      for (size_t i = 0; i < header.name.size() && i < 8; ++i) h.bytes[at + pe::sectionHeader::name + i] = static_cast<uint8_t>(header.name[i]);
      h.set32(at + pe::sectionHeader::virtualSize, header.virtualSize);
      h.set32(at + pe::sectionHeader::address, header.address);
      h.set32(at + pe::sectionHeader::rawSize, header.rawSize);
      h.set32(at + pe::sectionHeader::rawPointer, header.rawPointer);
      h.set32(at + pe::sectionHeader::characteristics, header.characteristics);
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
  std::pair<uint32_t, uint32_t> directories_[pe::directory::count] = {};
  uint32_t sizeOfCode_ = 0, sizeOfInitialized_ = 0, sizeOfUninitialized_ = 0;
};

}  // namespace

ImageOutput writePeImage(LinkContext& link) { return PeWriter(link).write(); }

}  // namespace zrk::link
