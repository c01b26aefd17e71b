#include "linker/lxWriter.h"

#include <algorithm>
#include <map>

#include "linker/byteView.h"
#include "linker/coffFormat.h"
#include "linker/dosStub.h"
#include "linker/fixups.h"
#include "linker/layout.h"
#include "linker/mapFile.h"
#include "linker/neResources.h"

namespace zrk::link {
namespace {

constexpr uint32_t pageSize = 4096;
constexpr size_t headerSize = 172;
constexpr uint32_t resourceObjectFlags = 0x2001 | 0x8;  // readable, 32-bit, resource

// Target flags of LX fixup records.
namespace target {
inline constexpr uint8_t importOrdinal = 1, importName = 2, internal32 = 0x10, additive32 = 0x24;
}  // namespace target

struct FixupRecord {
  uint8_t sourceType;
  uint8_t flags;
  int16_t sourceOffset;  // in the page; negative for the second half of a location spanning pages
  std::vector<uint8_t> target;
};

// The LX source type of a location kind.
uint8_t sourceTypeOf(LocationKind kind, Reporter& reporter) {
  switch (kind) {
    case LocationKind::loByteSelf: reporter.linkFatal(2503, "Invalid LX reloc lobyte\n");
    case LocationKind::offset16: case LocationKind::offset16Self: case LocationKind::lresOff16:
    case LocationKind::lresOff16Self: return 1;
    case LocationKind::base16: return 2;
    case LocationKind::ptr16: return 19;
    case LocationKind::offset32: case LocationKind::lresOff32: return 7;
    case LocationKind::offset32Self: case LocationKind::lresOff32Self: return 8;
    case LocationKind::ptr32: return 6;
    default: reporter.linkFatal(2503, "Invalid LX reloc LocType\n");
  }
}

class LxWriter {
 public:
  explicit LxWriter(LinkContext& link) : link_(link), s_(link.settings), reporter_(link.reporter) {}

  ImageOutput write() {
    reporter_.pollInterrupt();
    markUsedImports(link_);
    link_.importsExports.layoutImports(false);
    layOutImage(link_, layout_);
    for (OutputSection* section : layout_.sections)
      if (section->size != 0) objects_.push_back(section);
    placeStack();
    placeResources();
    uint32_t pages = 0;
    for (const OutputSection* object : objects_) {
      firstPage_.push_back(pages);
      pages += static_cast<uint32_t>(alignUp(virtualSize(object), pageSize) / pageSize);
    }
    fixupsByPage_.resize(pages);
    for (const std::vector<uint8_t>& object : resourceObjects_) pages += static_cast<uint32_t>(alignUp(object.size(), pageSize) / pageSize);
    prepareImportNames();
    for (Segment* segment : link_.model.segments())
      if (segment->section && segment->section->size != 0)
        for (Contribution* part : segment->contributions)
          for (Fixup& fixup : part->fixups) apply(segment, part, fixup);
    std::vector<uint8_t> image = assemble(pages);
    return {std::move(image), mapIfRequested(link_, layout_)};
  }

 private:
  uint64_t virtualSize(const OutputSection* object) const {
    return object == stackHolder_ ? object->size + s_.stackSize : object->size;
  }

  // The resources' objects, behind the image's own, filled with their data.
  void placeResources() {
    resourcePlaces_ = placeLxResources(link_.resources);
    size_t index = 0;
    for (const auto& [typeId, type] : link_.resources.types())
      for (const auto& [id, resources] : type.resources)
        for (const Resource& resource : resources) {
          const LxResourcePlace& place = resourcePlaces_[index++];
          if (resourceObjects_.size() < place.object) resourceObjects_.resize(place.object);
          std::vector<uint8_t>& object = resourceObjects_[place.object - 1u];
          object.resize(std::max<size_t>(object.size(), place.offset + resource.data.size()));
          std::copy(resource.data.begin(), resource.data.end(), object.begin() + place.offset);
        }
  }

  // Without a stack object the stack lies at the end of the automatic data.
  void placeStack() {
    for (OutputSection* object : objects_) {
      if (object->role == 3 && !stack_) stack_ = object;
      if (object->role == 1 && !automaticData_) automaticData_ = object;
    }
    if (!stack_ && automaticData_ && !s_.library) stackHolder_ = automaticData_;
  }

  uint16_t objectNumber(const OutputSection* section) const {
    auto at = std::find(objects_.begin(), objects_.end(), section);
    return at == objects_.end() ? 0 : static_cast<uint16_t>(at - objects_.begin() + 1);
  }

  void prepareImportNames() {
    procedureNames_.put8(0);
    for (const ImportModule* module : link_.importsExports.usedModules())
      for (const ImportName* import : module->usedImports)
        if (import->name && !procedureOffsets_.count(import)) {
          procedureOffsets_[import] = static_cast<uint16_t>(procedureNames_.size());
          std::string_view name = import->name->text().substr(0, 255);
          procedureNames_.put8(static_cast<uint8_t>(name.size()));
          procedureNames_.putText(name);
        }
  }

  // The record's target: an object and offset, or an import with its
  // additive displacement.
  void apply(const Segment* segment, const Contribution* part, Fixup& fixup) {
    const OutputSection* section = segment->section;
    const uint64_t at = segment->offset + part->offset + fixup.offset;  // in the object
    uint8_t* bytes = reinterpret_cast<uint8_t*>(part->data) + fixup.offset;
    if (!part->data) return;
    const OutputSection* targetSection = nullptr;
    uint64_t offset = 0;
    const ImportName* import = nullptr;
    const int64_t displacement = fixup.displacement;
    switch (fixup.targetMethod) {
      case TargetMethod::segmentDisplacement: {
        const Segment* t = fixup.targetSegment;
        targetSection = t->section;
        offset = t->offset + (fixup.targetContribution ? fixup.targetContribution->offset : 0) + static_cast<uint64_t>(displacement);
        break;
      }
      case TargetMethod::groupDisplacement:
        targetSection = fixup.targetGroup->section;
        offset = static_cast<uint64_t>(displacement);
        break;
      case TargetMethod::externalSymbol: {
        const Symbol* symbol = fixup.targetSymbol;
        if (symbol->kind == SymbolKind::publicSymbol && symbol->segment) {
          targetSection = symbol->segment->section;
          offset = symbol->offset + static_cast<uint64_t>(displacement);
        } else if (symbol->kind == SymbolKind::import) {
          import = symbol->import;
        } else if (symbol->kind == SymbolKind::absolute) {
          return writeAbsolute(bytes, fixup, symbol->value + static_cast<uint64_t>(displacement));
        } else {
          reporter_.linkFatal(2503, "Invalid LX reloc item\n");
        }
        break;
      }
      default:
        reporter_.linkFatal(2503, "Invalid LX reloc item\n");
    }
    const uint8_t sourceType = sourceTypeOf(fixup.location, reporter_);
    const bool selfRelative = sourceType == 8 || fixup.location == LocationKind::offset16Self ||
                              fixup.location == LocationKind::lresOff16Self;
    FixupRecord record{sourceType, 0, 0, {}};
    if (import) {
      const auto& modules = link_.importsExports.usedModules();
      const uint8_t module = static_cast<uint8_t>(std::find(modules.begin(), modules.end(), import->module) - modules.begin() + 1);
      const uint32_t content = locationWidth(fixup.location) >= 4 ? ByteView({bytes, 4}).u32(0) : 0;
      record.flags = import->name ? target::importName : target::importOrdinal;
      record.target.push_back(module);
      const uint16_t which = import->name ? procedureOffsets_.at(import) : static_cast<uint16_t>(import->ordinal);
      record.target.push_back(static_cast<uint8_t>(which & 0xFF));
      record.target.push_back(static_cast<uint8_t>(which >> 8));
      if (content != 0) {
        record.flags |= target::additive32;
        for (int i = 0; i < 4; ++i) record.target.push_back(static_cast<uint8_t>(content >> (8 * i)));
      }
    } else {
      if (!targetSection) reporter_.linkFatal(2503, "Invalid LX reloc item\n");
      // A self-relative reference inside its own object needs no loader.
      if (selfRelative && targetSection == section) {
        const uint32_t width = locationWidth(fixup.location);
        const uint64_t value = offset - (at + width) + (width == 2 ? ByteView({bytes, 2}).u16(0) : ByteView({bytes, 4}).u32(0));
        for (uint32_t i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        return;
      }
      // The location's content adds to the target, as a displacement.
      if (sourceType == 7) offset += ByteView({bytes, 4}).u32(0);
      record.flags = target::internal32;
      record.target.push_back(static_cast<uint8_t>(objectNumber(targetSection)));
      for (int i = 0; i < 4; ++i) record.target.push_back(static_cast<uint8_t>(offset >> (8 * i)));
      if (sourceType == 7) {  // the address at the preferred place, for readers of the file
        const uint64_t address = targetSection->address + offset;
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(address >> (8 * i));
      }
    }
    const uint32_t firstPage = firstPage_[objectNumber(section) - 1u];
    const uint64_t page = at / pageSize;
    record.sourceOffset = static_cast<int16_t>(at % pageSize);
    fixupsByPage_[firstPage + page].push_back(record);
    // A location across a page boundary is fixed from both pages.
    if ((at % pageSize) + locationWidth(fixup.location) > pageSize && firstPage + page + 1 < fixupsByPage_.size()) {
      record.sourceOffset = static_cast<int16_t>(static_cast<int64_t>(at % pageSize) - pageSize);
      fixupsByPage_[firstPage + page + 1].push_back(record);
    }
  }

  void writeAbsolute(uint8_t* bytes, const Fixup& fixup, uint64_t value) {
    const uint32_t width = locationWidth(fixup.location);
    if (fixup.location == LocationKind::loByteSelf) reporter_.linkFatal(2503, "Invalid LX reloc lobyte\n");
    for (uint32_t i = 0; i < std::min<uint32_t>(width, 4); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  }

  // The object's bytes, laid out as in memory.
  std::vector<uint8_t> objectBytes(const OutputSection* object) const {
    std::vector<uint8_t> bytes(object->size, 0);
    for (const Segment* segment : object->segments)
      for (const Contribution* part : segment->contributions)
        if (part->data && segment->offset + part->offset + part->size <= bytes.size())
          std::copy_n(reinterpret_cast<const uint8_t*>(part->data), part->size, bytes.begin() + static_cast<ptrdiff_t>(segment->offset + part->offset));
    return bytes;
  }

  uint32_t moduleFlags() {
    uint32_t flags = s_.library ? 0x8000 : 0;
    switch (s_.subsystem) {
      case subsystemUnset: case subsystemWindows: return flags | 0x300;
      case subsystemConsole: return flags | 0x200;
      case subsystemNoWindowApi: return flags | 0x100;
      default: reporter_.linkWarning(2532); return flags | 0x100;
    }
  }

  // An object's table entry, its pages' rows and the data of the pages
  // that hold more than zeros.
  void putObject(ByteBuffer& out, size_t entry, const std::vector<uint8_t>& bytes, uint64_t size, uint32_t address,
                 uint32_t flags, size_t pageTable, size_t dataPages, uint32_t& page) {
    const uint32_t count = static_cast<uint32_t>(alignUp(size, pageSize) / pageSize);
    out.set32(entry, static_cast<uint32_t>(size));
    out.set32(entry + 4, address);
    out.set32(entry + 8, flags);
    out.set32(entry + 12, page + 1);
    out.set32(entry + 16, count);
    for (uint32_t p = 0; p < count; ++p, ++page) {
      const size_t from = std::min(size_t{p} * pageSize, bytes.size());
      const size_t length = std::min<size_t>(pageSize, bytes.size() - from);
      const size_t row = pageTable + 8 * size_t{page};
      if (std::all_of(bytes.begin() + static_cast<ptrdiff_t>(from), bytes.begin() + static_cast<ptrdiff_t>(from + length),
                      [](uint8_t b) { return b == 0; })) {
        out.set16(row + 6, 3);
        continue;
      }
      out.set32(row, static_cast<uint32_t>(out.size() - dataPages));
      out.set16(row + 4, static_cast<uint16_t>(length));
      out.put({bytes.data() + from, length});
    }
  }

  std::vector<uint8_t> assemble(uint32_t pages) {
    ByteBuffer out;
    putDosStub(out);
    const size_t h = out.size();
    out.zeros(headerSize);
    auto relative = [&](size_t at) { return static_cast<uint32_t>(at - h); };
    const size_t objectTable = out.size();
    out.zeros(24 * (objects_.size() + resourceObjects_.size()));
    const size_t pageTable = out.size();
    out.zeros(8 * size_t{pages});
    const size_t resourceTable = out.size();
    out.put(lxResourceTable(link_, resourcePlaces_, static_cast<uint16_t>(objects_.size() + 1)));
    const size_t residentNames = out.size();
    std::string_view module = std::string_view(s_.moduleName).substr(0, 255);
    out.put8(static_cast<uint8_t>(module.size()));
    out.putText(module);
    out.put16(0);
    out.put8(0);
    const size_t entryTable = out.size();
    std::vector<LxEntry> entries;
    for (const ExportRecord* record : link_.importsExports.exportsByOrdinal()) {
      const Symbol* symbol = record->symbol;
      const OutputSection* section = symbol->segment ? symbol->segment->section : nullptr;
      entries.push_back({record->ordinal, objectNumber(section), static_cast<uint32_t>(symbol->offset)});
    }
    out.put(lxEntryTable(entries));
    const size_t fixupPageTable = out.size();
    ByteBuffer records;
    for (const std::vector<FixupRecord>& page : fixupsByPage_) {
      out.put32(static_cast<uint32_t>(records.size()));
      for (const FixupRecord& r : page) {
        records.put8(r.sourceType);
        records.put8(r.flags);
        records.put16(static_cast<uint16_t>(r.sourceOffset));
        records.put(r.target);
      }
    }
    out.put32(static_cast<uint32_t>(records.size()));
    const size_t fixupRecords = out.size();
    out.put(records.bytes);
    const size_t importModules = out.size();
    for (const ImportModule* m : link_.importsExports.usedModules()) {
      std::string_view name = m->name->text().substr(0, 255);
      out.put8(static_cast<uint8_t>(name.size()));
      out.putText(name);
    }
    const size_t importProcedures = out.size();
    out.put(procedureNames_.bytes);
    const size_t loaderEnd = out.size();
    out.padTo(pageSize);
    const size_t dataPages = out.size();

    uint32_t page = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
      const OutputSection* object = objects_[i];
      reporter_.pollInterrupt();
      const uint32_t flags = 0x2001 | ((object->attributes & 0x1000) ? 0x10 : 0) | ((object->attributes & 1) ? 2 : 4) |
                             (object->attributes & 0x60);
      putObject(out, objectTable + 24 * i, objectBytes(object), virtualSize(object), object->address, flags, pageTable,
                dataPages, page);
    }
    uint32_t address = layout_.firstFreeAddress;
    for (size_t i = 0; i < resourceObjects_.size(); ++i) {
      const std::vector<uint8_t>& bytes = resourceObjects_[i];
      putObject(out, objectTable + 24 * (objects_.size() + i), bytes, bytes.size(), address, resourceObjectFlags, pageTable,
                dataPages, page);
      address += static_cast<uint32_t>(alignUp(bytes.size(), pageSize));
    }

    out.bytes[h] = 'L', out.bytes[h + 1] = 'X';
    out.set16(h + 0x08, 2);  // 80386
    out.set16(h + 0x0A, 1);  // OS/2
    out.set32(h + 0x10, moduleFlags());
    out.set32(h + 0x14, pages);
    writeEntryPoint(out, h);
    const OutputSection* stackObject = stack_ ? stack_ : stackHolder_;
    if (stackObject) {
      out.set32(h + 0x20, objectNumber(stackObject));
      out.set32(h + 0x24, static_cast<uint32_t>(s_.stackSize - std::min<uint64_t>(s_.stackSize, 8192)));
    }
    out.set32(h + 0x28, pageSize);
    out.set32(h + 0x30, static_cast<uint32_t>(loaderEnd - fixupPageTable));
    out.set32(h + 0x38, static_cast<uint32_t>(fixupPageTable - objectTable));
    out.set32(h + 0x40, relative(objectTable));
    out.set32(h + 0x44, static_cast<uint32_t>(objects_.size() + resourceObjects_.size()));
    out.set32(h + 0x48, relative(pageTable));
    out.set32(h + 0x50, relative(resourceTable));
    out.set32(h + 0x54, static_cast<uint32_t>(resourcePlaces_.size()));
    out.set32(h + 0x58, relative(residentNames));
    out.set32(h + 0x5C, relative(entryTable));
    out.set32(h + 0x68, relative(fixupPageTable));
    out.set32(h + 0x6C, relative(fixupRecords));
    out.set32(h + 0x70, relative(importModules));
    out.set32(h + 0x74, static_cast<uint32_t>(link_.importsExports.usedModules().size()));
    out.set32(h + 0x78, relative(importProcedures));
    out.set32(h + 0x80, static_cast<uint32_t>(dataPages));
    out.set32(h + 0x94, objectNumber(automaticData_));
    out.set32(h + 0xA8, static_cast<uint32_t>(s_.heapSize));
    return std::move(out.bytes);
  }

  void writeEntryPoint(ByteBuffer& out, size_t h) {
    const OutputSection* section = nullptr;
    uint64_t offset = 0;
    if (s_.entryGiven && !s_.entryName.empty()) {
      entryPointAddress(link_);  // 2525 for an undefined entry
      const Symbol* entry = link_.model.findSymbol(link_.model.names.intern(s_.entryName));
      section = entry->segment->section;
      offset = entry->offset;
    } else if (link_.startAddress && link_.startAddress->fixup.targetMethod == TargetMethod::segmentDisplacement) {
      const Fixup& start = link_.startAddress->fixup;
      section = start.targetSegment->section;
      offset = start.targetSegment->offset + (start.targetContribution ? start.targetContribution->offset : 0) +
               static_cast<uint64_t>(start.displacement);
    } else if (link_.startAddress && link_.startAddress->fixup.targetSymbol &&
               link_.startAddress->fixup.targetSymbol->segment) {
      const Fixup& start = link_.startAddress->fixup;
      section = start.targetSymbol->segment->section;
      offset = start.targetSymbol->offset + static_cast<uint64_t>(start.displacement);
    }
    if (!section) {
      reporter_.linkWarning(2545);
      return;
    }
    out.set32(h + 0x18, objectNumber(section));
    out.set32(h + 0x1C, static_cast<uint32_t>(offset));
  }

  LinkContext& link_;
  const LinkSettings& s_;
  Reporter& reporter_;
  ImageLayout layout_;
  std::vector<OutputSection*> objects_;
  std::vector<uint32_t> firstPage_;  // by object number - 1
  std::vector<std::vector<FixupRecord>> fixupsByPage_;
  OutputSection* stack_ = nullptr;
  OutputSection* automaticData_ = nullptr;
  OutputSection* stackHolder_ = nullptr;  // the automatic data, when the stack is placed behind it
  std::vector<LxResourcePlace> resourcePlaces_;       // by resource in tree order
  std::vector<std::vector<uint8_t>> resourceObjects_;  // their objects' bytes
  ByteBuffer procedureNames_;
  std::map<const ImportName*, uint16_t> procedureOffsets_;
};

}  // namespace

std::vector<uint8_t> lxEntryTable(const std::vector<LxEntry>& entries) {
  ByteBuffer table;
  int32_t next = 1;
  size_t i = 0;
  while (i < entries.size()) {
    for (int32_t gap = entries[i].ordinal - next; gap > 0; gap -= 127) {
      table.put8(static_cast<uint8_t>(std::min(gap, 127)));
      table.put8(0);
    }
    size_t end = i + 1;
    while (end < entries.size() && end - i < 255 && entries[end].ordinal == entries[end - 1].ordinal + 1 &&
           entries[end].object == entries[i].object)
      ++end;
    table.put8(static_cast<uint8_t>(end - i));
    table.put8(3);
    table.put16(entries[i].object);
    for (size_t k = i; k < end; ++k) {
      table.put8(1);
      table.put32(entries[k].offset);
    }
    next = entries[end - 1].ordinal + 1;
    i = end;
  }
  table.put8(0);
  return std::move(table.bytes);
}

ImageOutput writeLxImage(LinkContext& link) { return LxWriter(link).write(); }

}  // namespace zrk::link
