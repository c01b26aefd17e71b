#include "linker/neWriter.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/dosStub.h"
#include "linker/fixups.h"
#include "linker/layout.h"
#include "linker/mapFile.h"
#include "linker/neResources.h"

namespace zrk::link {
namespace {

constexpr uint32_t sectorSize = 512;
constexpr uint16_t alignmentShift = 9;
constexpr size_t neHeaderSize = 64;
constexpr uint16_t movableSegment = 0x10, hasRelocations = 0x100;
constexpr uint16_t unwindChain = 0xFFFF;

// Relocation source types and target flags of the NE format.
namespace reloc {
inline constexpr uint8_t offset = 5, segment = 2, farAddress = 3;
inline constexpr uint8_t internal = 0, importOrdinal = 1, importName = 2, osFixup = 7;
}  // namespace reloc

// The floating-point emulator names that the loader patches, with their
// operating-system fixup numbers; the "FJ" names need no record.
int osFixupNumber(std::string_view name) {
  static constexpr std::pair<std::string_view, int> numbers[] = {
      {"FIARQQ", 1}, {"FISRQQ", 2}, {"FICRQQ", 3}, {"FIERQQ", 4}, {"FIDRQQ", 5}, {"FIWRQQ", 6},
      {"FJARQQ", 0}, {"FJSRQQ", 0}, {"FJCRQQ", 0},
  };
  for (auto [known, number] : numbers)
    if (known == name) return number;
  return -1;
}

struct Relocation {
  uint8_t sourceType;
  uint8_t flags;
  uint16_t offset;  // in the segment
  uint16_t first, second;
};

// Where a fixup's target lies: an output section and an offset in it, an
// import, or an absolute value.
struct NeTarget {
  const OutputSection* section = nullptr;
  uint64_t offset = 0;
  const ImportName* import = nullptr;
  bool absolute = false;
};

class NeWriter {
 public:
  explicit NeWriter(LinkContext& link) : link_(link), s_(link.settings), reporter_(link.reporter) {}

  ImageOutput write() {
    reporter_.pollInterrupt();
    markUsedImports(link_);
    link_.importsExports.layoutImports(false);
    layOutSegmentsInOrder(link_, layout_);
    numberSections();
    prepareImportedNames();
    relocations_.resize(layout_.sections.size());
    for (Segment* segment : link_.model.segments())
      if (segment->section)
        for (Contribution* part : segment->contributions)
          for (Fixup& fixup : part->fixups) apply(segment, part, fixup);

    putDosStub(out_);
    out_.zeros(neHeaderSize);
    const size_t segmentTable = out_.size();
    out_.zeros(8 * layout_.sections.size());
    const size_t resourceTable = out_.size();
    if (!link_.resources.empty()) out_.put(neResourceTable(link_.resources, {}));
    const size_t residentNames = out_.size();
    writeResidentNames();
    const size_t moduleReferences = out_.size();
    writeImportTables();
    const size_t importedNames = moduleReferences + 2 * link_.importsExports.usedModules().size();
    const size_t entryTable = out_.size();
    uint16_t movable = 0;
    out_.put(neEntryTable(entries(), movable));
    const size_t nonResident = out_.size();
    out_.put8(static_cast<uint8_t>(std::min<size_t>(s_.moduleDescription.size(), 255)));
    out_.putText(std::string_view(s_.moduleDescription).substr(0, 255));
    out_.put16(0);
    out_.put8(0);
    const size_t nonResidentEnd = out_.size();
    writeSegments(segmentTable);
    if (!link_.resources.empty()) {
      const std::vector<uint8_t> table = neResourceTable(link_.resources, writeResourceData());
      std::copy(table.begin(), table.end(), out_.bytes.begin() + static_cast<ptrdiff_t>(resourceTable));
    }

    auto relative = [](size_t at) { return static_cast<uint16_t>(at - pe::dosHeaderSize); };
    const size_t h = pe::dosHeaderSize;
    out_.bytes[h] = 'N', out_.bytes[h + 1] = 'E';
    out_.bytes[h + 2] = 0x32, out_.bytes[h + 3] = 0x23;
    out_.set16(h + 0x04, relative(entryTable));
    out_.set16(h + 0x06, static_cast<uint16_t>(nonResident - entryTable));
    out_.set16(h + 0x0C, moduleFlags());
    out_.set16(h + 0x0E, automaticData_ ? static_cast<uint16_t>(automaticData_->number) : 0);
    out_.set16(h + 0x10, static_cast<uint16_t>(s_.heapSize));
    out_.set16(h + 0x12, stack_ || s_.library ? 0 : static_cast<uint16_t>(s_.stackSize));
    writeStart(h);
    if (!s_.library) {
      out_.set16(h + 0x18, stack_ ? static_cast<uint16_t>(s_.stackSize) : 0);
      const OutputSection* ss = stack_ ? stack_ : automaticData_;
      out_.set16(h + 0x1A, ss ? static_cast<uint16_t>(ss->number) : 0);
    }
    out_.set16(h + 0x1C, static_cast<uint16_t>(layout_.sections.size()));
    out_.set16(h + 0x1E, static_cast<uint16_t>(link_.importsExports.usedModules().size()));
    out_.set16(h + 0x20, static_cast<uint16_t>(nonResidentEnd - nonResident));
    out_.set16(h + 0x22, relative(segmentTable));
    out_.set16(h + 0x24, relative(resourceTable));
    out_.set16(h + 0x26, relative(residentNames));
    out_.set16(h + 0x28, relative(moduleReferences));
    out_.set16(h + 0x2A, relative(importedNames));
    out_.set32(h + 0x2C, static_cast<uint32_t>(nonResident));
    out_.set16(h + 0x30, movable);
    out_.set16(h + 0x32, alignmentShift);
    out_.bytes[h + 0x36] = 2;
    out_.set16(h + 0x3E, 0x0300);
    if (link_.importsExports.exportsByOrdinal().empty()) reporter_.linkWarning(2535);
    return {std::move(out_.bytes), mapIfRequested(link_, layout_)};
  }

 private:
  // Every section gets a number; an empty one is 16 bytes named "Empty";
  // the stack joins the automatic data when they fit one segment together.
  void numberSections() {
    int number = 0;
    for (OutputSection* section : layout_.sections) {
      section->number = ++number;
      if (section->size == 0) section->size = 16, section->name = "Empty";
      if (section->role == 1 && !automaticData_) automaticData_ = section;
      if (section->role == 3 && !stack_) stack_ = section;
      dataSize_.push_back(section->size);
    }
    if (automaticData_ && automaticData_->size + s_.heapSize > 60400) reporter_.linkFatal(2555);
    if (stack_) {
      stack_->size = s_.stackSize;
    } else if (!s_.library && automaticData_ && automaticData_->size + s_.stackSize + s_.heapSize < 0xFFF1) {
      automaticData_->size += s_.stackSize;
    } else if (!s_.library && s_.stackSize) {
      OutputSection& section = layout_.store.emplace_back();
      section.name = ".bss";
      section.characteristics = sectionFlag::uninitializedData;
      section.role = 3;
      section.content = SectionContent::uninitialized;
      section.attributes = s_.dataAttributes;
      section.size = s_.stackSize;
      section.number = ++number;
      layout_.sections.push_back(&section);
      dataSize_.push_back(0);
      stack_ = &section;
    }
  }

  uint16_t moduleFlags() {
    uint16_t flags = s_.moduleFlags;
    switch (s_.subsystem) {
      case subsystemConsole: return static_cast<uint16_t>((flags & ~0x100) | 0x200);
      case subsystemWindows: case subsystemUnset: return flags | 0x300;
      default:
        reporter_.linkWarning(2532);
        return static_cast<uint16_t>((flags & ~0x200) | 0x100);
    }
  }

  void writeStart(size_t h) {
    if (!link_.startAddress) {
      reporter_.linkWarning(2545);
      return;
    }
    Contribution none;
    const NeTarget start = target(nullptr, &none, link_.startAddress->fixup);
    out_.set16(h + 0x14, static_cast<uint16_t>(start.offset));
    out_.set16(h + 0x16, start.section ? static_cast<uint16_t>(start.section->number) : 0);
  }

  NeTarget target(const Segment* segment, const Contribution* part, Fixup& fixup) {
    const uint64_t displacement = static_cast<uint64_t>(fixup.displacement);
    switch (fixup.targetMethod) {
      case TargetMethod::segmentDisplacement: {
        const Segment* target = fixup.targetSegment;
        const uint64_t within = fixup.targetContribution ? fixup.targetContribution->offset : 0;
        return {target->section, target->offset + within + displacement};
      }
      case TargetMethod::groupDisplacement: return {fixup.targetGroup->section, displacement};
      case TargetMethod::externalSymbol: {
        const Symbol* symbol = fixup.targetSymbol;
        if (symbol->kind == SymbolKind::publicSymbol && symbol->segment)
          return {symbol->segment->section, symbol->offset + displacement};
        if (symbol->kind == SymbolKind::import) return {nullptr, displacement, symbol->import};
        if (symbol->kind == SymbolKind::absolute) return {nullptr, symbol->value + displacement, nullptr, true};
        reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, std::string(symbol->name->text())));
      }
      default:
        reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Invalid TgtMethod"));
    }
  }

  const OutputSection* frameSection(const Segment* segment, const Fixup& fixup, const NeTarget& to) {
    switch (fixup.frameMethod) {
      case FrameMethod::segment: return fixup.frameSegment->section;
      case FrameMethod::group: return fixup.frameGroup->section;
      case FrameMethod::externalSymbol:
        return fixup.frameSymbol->segment ? fixup.frameSymbol->segment->section : to.section;
      case FrameMethod::location: return segment->section;
      case FrameMethod::target: return to.section;
    }
    return to.section;
  }

  // A loader relocation for the location; non-additive references to one
  // target of one kind are chained through their locations, so that one
  // record serves all of them.
  void relocate(const OutputSection* section, uint8_t* bytes, uint16_t offset, Relocation record,
                std::tuple<const void*, uint64_t, uint8_t> key) {
    auto& chainHead = chains_[{section, key}];
    const bool first = chainHead == 0;
    bytes[0] = first ? 0xFF : static_cast<uint8_t>((chainHead - 1) & 0xFF);
    bytes[1] = first ? 0xFF : static_cast<uint8_t>((chainHead - 1) >> 8);
    record.offset = offset;
    std::vector<Relocation>& list = relocations_[static_cast<size_t>(section->number - 1)];
    if (first) {
      list.push_back(record);
      chainIndex_[{section, key}] = list.size() - 1;
    } else {
      list[chainIndex_[{section, key}]].offset = offset;
    }
    chainHead = offset + 1u;
  }

  void apply(const Segment* segment, const Contribution* part, Fixup& fixup) {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(part->data) + fixup.offset;
    const OutputSection* section = segment->section;
    const uint64_t at = segment->offset + part->offset + fixup.offset;
    const uint16_t location = static_cast<uint16_t>(at);
    if (fixup.targetMethod == TargetMethod::externalSymbol && fixup.targetSymbol->kind == SymbolKind::absolute) {
      const int number = osFixupNumber(fixup.targetSymbol->name->text());
      if (number > 0)
        relocations_[static_cast<size_t>(section->number - 1)].push_back(
            {reloc::offset, reloc::osFixup, location, static_cast<uint16_t>(number), 0});
      if (number >= 0) return;
    }
    const NeTarget to = target(segment, part, fixup);
    // A group without segments has no place in the image.
    if (!to.section && !to.import && !to.absolute)
      reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Target segment not laid out"));
    const OutputSection* frame = frameSection(segment, fixup, to);
    const bool sixteenBit = fixup.location <= LocationKind::lresOff16Self;
    if (sixteenBit && !to.import && !to.absolute && frame != to.section)
      reporter_.linkFatal(2558, part->module ? part->module->text() : "", segment->name->text(), at, describeFixup(fixup));
    auto add16 = [](uint8_t* where, uint64_t addend) {
      uint16_t sum = static_cast<uint16_t>((where[0] | where[1] << 8) + addend);
      where[0] = sum & 0xFF, where[1] = sum >> 8;
    };
    auto importRecord = [&](uint8_t sourceType) {
      const ImportName* import = to.import;
      const auto& modules = link_.importsExports.usedModules();
      const uint16_t module = static_cast<uint16_t>(std::find(modules.begin(), modules.end(), import->module) - modules.begin() + 1);
      Relocation record{sourceType, import->name ? reloc::importName : reloc::importOrdinal, 0, module,
                        import->name ? importNameOffsets_.at(import) : static_cast<uint16_t>(import->ordinal)};
      relocate(section, bytes, location, record, {import, 0, sourceType});
    };
    auto self = [&](uint64_t end, uint64_t low, uint64_t high, uint32_t width, const char* reason) {
      if (to.import || to.absolute || to.section != section) reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, reason));
      const uint64_t content = width == 1 ? bytes[0] : static_cast<uint64_t>(bytes[0] | bytes[1] << 8);
      const uint64_t value = (to.offset + content - end) & 0xFFFFFFFF;
      if (value > low && value < high) reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, reason));
      bytes[0] = static_cast<uint8_t>(value);
      if (width == 2) bytes[1] = static_cast<uint8_t>(value >> 8);
    };
    switch (fixup.location) {
      case LocationKind::loByteSelf: return self(at + 2, 0xFF, 0xFFFFFF00, 1, "Lobyte overflow");
      case LocationKind::offset16Self:
      case LocationKind::lresOff16Self: return self(at + 2, 0xFFFF, 0xFFFF0000, 2, "Offset16 SelfMode invalid");
      case LocationKind::offset16:
      case LocationKind::lresOff16:
        if (to.import) return importRecord(reloc::offset);
        add16(bytes, to.offset);
        return;
      case LocationKind::base16:
        if (to.absolute) reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Base16 invalid"));
        if (to.import) return importRecord(reloc::segment);
        relocate(section, bytes, location, {reloc::segment, reloc::internal, 0, static_cast<uint16_t>(to.section->number), 0},
                 {to.section, 0, reloc::segment});
        return;
      case LocationKind::ptr16:
        if (to.absolute) reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Pointer16 invalid"));
        if (to.import) return importRecord(reloc::farAddress);
      {
        // The offset word's content adds to the target.
        const uint64_t offset = to.offset + static_cast<uint64_t>(bytes[0] | bytes[1] << 8);
        relocate(section, bytes, location,
                 {reloc::farAddress, reloc::internal, 0, static_cast<uint16_t>(to.section->number), static_cast<uint16_t>(offset)},
                 {to.section, offset, reloc::farAddress});
      }
        return;
      default:
        reporter_.linkFatal(2539, fixupErrorText(segment, part, fixup, "Invalid Location"));
    }
  }

  void writeResidentNames() {
    auto name = [&](std::string_view text, uint16_t ordinal) {
      text = text.substr(0, 255);
      out_.put8(static_cast<uint8_t>(text.size()));
      out_.putText(text);
      out_.put16(ordinal);
    };
    name(s_.moduleName, 0);
    for (const ExportRecord* record : link_.importsExports.exportsByName())
      name(record->name->text(), static_cast<uint16_t>(record->ordinal));
    out_.put8(0);
  }

  // The imported names: a zero byte, the module names, the names of the
  // imports by name; the relocation records point into it.
  void prepareImportedNames() {
    auto put = [&](std::string_view text) {
      uint16_t at = static_cast<uint16_t>(importedNames_.size());
      importedNames_.put8(static_cast<uint8_t>(std::min<size_t>(text.size(), 255)));
      importedNames_.putText(text.substr(0, 255));
      return at;
    };
    importedNames_.put8(0);
    const auto& modules = link_.importsExports.usedModules();
    for (const ImportModule* module : modules) moduleOffsets_.push_back(put(module->name->text()));
    for (const ImportModule* module : modules)
      for (const ImportName* import : module->usedImports)
        if (import->name && !importNameOffsets_.count(import)) importNameOffsets_[import] = put(import->name->text());
  }

  // The module references, then the imported names.
  void writeImportTables() {
    for (uint16_t offset : moduleOffsets_) out_.put16(offset);
    out_.put(importedNames_.bytes);
  }

  std::vector<NeEntry> entries() const {
    std::vector<NeEntry> list;
    for (const ExportRecord* record : link_.importsExports.exportsByOrdinal()) {
      const Symbol* symbol = record->symbol;
      const OutputSection* section = symbol->segment ? symbol->segment->section : nullptr;
      list.push_back({record->ordinal, static_cast<uint8_t>(section ? section->number : 0), static_cast<uint16_t>(symbol->offset),
                      section && (section->attributes & movableSegment)});
    }
    return list;
  }

  void writeSegments(size_t segmentTable) {
    for (OutputSection* section : layout_.sections) {
      reporter_.pollInterrupt();
      const size_t index = static_cast<size_t>(section->number - 1);
      const uint64_t fileSize = dataSize_[index];
      uint16_t flags = section->attributes;
      uint16_t sector = 0;
      if (fileSize != 0) {
        out_.padTo(sectorSize);
        // Segment positions count sectors in 16 bits.
        if (out_.size() / sectorSize > 0xFFFF) reporter_.linkFatal(2546);
        sector = static_cast<uint16_t>(out_.size() / sectorSize);
        const size_t start = out_.size();
        out_.zeros(fileSize);
        for (Segment* segment : section->segments)
          for (Contribution* part : segment->contributions)
            if (part->data && part->size)
              std::copy_n(part->data, std::min<uint64_t>(part->size, fileSize - std::min(fileSize, segment->offset + part->offset)),
                          reinterpret_cast<std::byte*>(out_.bytes.data() + start + segment->offset + part->offset));
        const std::vector<Relocation>& records = relocations_[index];
        if (!records.empty()) {
          flags |= hasRelocations;
          out_.put16(static_cast<uint16_t>(records.size()));
          for (const Relocation& r : records) {
            out_.put8(r.sourceType);
            out_.put8(r.flags);
            out_.put16(r.offset);
            out_.put16(r.first);
            out_.put16(r.second);
          }
        }
      }
      const size_t entry = segmentTable + 8 * index;
      out_.set16(entry, sector);
      out_.set16(entry + 2, static_cast<uint16_t>(fileSize));
      out_.set16(entry + 4, flags);
      out_.set16(entry + 6, static_cast<uint16_t>(section->size));
    }
    out_.padTo(sectorSize);
  }

  // Each resource's data at a sector of its own; their sectors in tree
  // order.
  std::vector<uint16_t> writeResourceData() {
    std::vector<uint16_t> sectors;
    for (const auto& [typeId, type] : link_.resources.types())
      for (const auto& [id, resources] : type.resources)
        for (const Resource& resource : resources) {
          out_.padTo(sectorSize);
          if (out_.size() / sectorSize > 0xFFFF) reporter_.linkFatal(2546);
          sectors.push_back(static_cast<uint16_t>(out_.size() / sectorSize));
          out_.put(resource.data);
        }
    out_.padTo(sectorSize);
    return sectors;
  }

  LinkContext& link_;
  const LinkSettings& s_;
  Reporter& reporter_;
  ImageLayout layout_;
  ByteBuffer out_;
  OutputSection* automaticData_ = nullptr;
  OutputSection* stack_ = nullptr;
  std::vector<uint64_t> dataSize_;  // bytes in the file, by section number - 1
  std::vector<std::vector<Relocation>> relocations_;
  using ChainKey = std::pair<const OutputSection*, std::tuple<const void*, uint64_t, uint8_t>>;
  std::map<ChainKey, uint32_t> chains_;  // last location + 1
  std::map<ChainKey, size_t> chainIndex_;
  ByteBuffer importedNames_;
  std::vector<uint16_t> moduleOffsets_;
  std::map<const ImportName*, uint16_t> importNameOffsets_;
};

}  // namespace

std::vector<uint8_t> neEntryTable(const std::vector<NeEntry>& entries, uint16_t& movableCount) {
  ByteBuffer table;
  movableCount = 0;
  int32_t next = 1;
  for (const NeEntry& entry : entries) {
    for (int32_t gap = entry.ordinal - next; gap > 0; gap -= 127) {
      table.put8(static_cast<uint8_t>(std::min(gap, 127)));
      table.put8(0);
    }
    next = entry.ordinal + 1;
    table.put8(1);
    if (entry.movable) {
      table.put8(0xFF);
      table.put8(3);
      table.put8(0xCD);
      table.put8(0x3F);
      table.put8(entry.segment);
      ++movableCount;
    } else {
      table.put8(entry.segment);
      table.put8(1);
    }
    table.put16(entry.offset);
  }
  table.put16(0);
  return std::move(table.bytes);
}

ImageOutput writeNeImage(LinkContext& link) { return NeWriter(link).write(); }

}  // namespace zrk::link
