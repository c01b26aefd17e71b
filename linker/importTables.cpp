#include "linker/importTables.h"

#include <algorithm>
#include <cstring>

#include "linker/byteView.h"
#include "linker/coffFormat.h"

namespace zrk::link {
namespace {

class ImportTableBuilder {
 public:
  explicit ImportTableBuilder(LinkContext& link) : link_(link) {}

  ImportTables build() {
    ImportTables tables;
    tables.module = link_.model.names.intern(linkerModuleName);
    const bool is64 = link_.settings.is64;
    const uint32_t slot = is64 ? 8 : 4;
    ImportsExports& imports = link_.importsExports;
    const ImportTableSizes sizes = imports.layoutImports(is64);
    if (sizes.descriptors) {
      Segment* descriptorSegment = importSegment(link_, ".idata$2", true);
      Segment* tableSegment = importSegment(link_, ".idata$5", true);
      Segment* hintSegment = importSegment(link_, ".idata$6", true);
      Segment* nameSegment = importSegment(link_, ".idata$7", true);
      Contribution* descriptors = add(descriptorSegment, sizes.descriptors, 4, tables.module);
      Contribution* table = add(tableSegment, sizes.addressTables, slot, tables.module);
      Contribution* hints = add(hintSegment, sizes.hintNames, 2, tables.module);
      Contribution* names = add(nameSegment, sizes.moduleNames, 1, tables.module);
      uint32_t at = 0;
      for (const ImportModule* module : imports.usedModules()) {
        // Lookup table, time stamp and forwarder chain stay 0: the loader
        // reads the names through the address table.
        addressOf(descriptors, at + pe::importDescriptorName, nameSegment, names, module->nameOffset);
        addressOf(descriptors, at + pe::importDescriptorTable, tableSegment, table, module->tableOffset);
        at += pe::importDescriptorSize;
        std::memcpy(names->data + module->nameOffset, module->name->bytes, module->name->length);
        for (const ImportName* import : module->usedImports) {
          if (import->name) {
            addressOf(table, import->slotOffset, hintSegment, hints, import->nameEntryOffset);
            std::memcpy(hints->data + import->nameEntryOffset + 2, import->name->bytes, import->name->length);
          } else {
            uint64_t ordinal = (is64 ? 0x8000000000000000u : 0x80000000u) | static_cast<uint16_t>(import->ordinal);
            for (uint32_t i = 0; i < slot; ++i) table->data[import->slotOffset + i] = std::byte(ordinal >> (8 * i));
          }
        }
      }
      tables.addressTable = table;
    }
    if (Segment* descriptorSegment = importSegment(link_, ".idata$2", false); descriptorSegment && descriptorSegment->size)
      tables.terminator = add(descriptorSegment, pe::importDescriptorSize, 4, tables.module);
    return tables;
  }

 private:
  Contribution* add(Segment* segment, uint32_t size, uint32_t alignment, const Name* module) {
    Contribution* part = link_.model.newContribution();
    part->module = module;
    part->size = size;
    part->alignment = alignment;
    part->data = link_.pools.allocate(size, 0);
    part->offset = alignUp(segment->size, alignment);
    segment->size = part->offset + size;
    segment->alignMask = std::max(segment->alignMask, alignment - 1);
    segment->contributions.push_back(part);
    return part;
  }

  // At offset at of from: the image-relative address of offset in part.
  static void addressOf(Contribution* from, uint32_t at, Segment* segment, Contribution* part, uint32_t offset) {
    Fixup fixup;
    fixup.offset = at;
    fixup.location = LocationKind::rva32;
    fixup.frameMethod = FrameMethod::target;
    fixup.targetMethod = TargetMethod::segmentDisplacement;
    fixup.targetSegment = segment;
    fixup.targetContribution = part;
    fixup.displacement = offset;
    from->fixups.push_back(fixup);
  }

  LinkContext& link_;
};

}  // namespace

Segment* importSegment(LinkContext& link, std::string_view name, bool create) {
  LinkModel& model = link.model;
  const Name* interned = model.names.intern(name);
  if (!create) return model.findSegment(interned, interned);
  Segment* segment = model.findOrCreateSegment(interned, interned);
  if (!segment->group) segment->group = model.findOrCreateGroup(model.names.intern(name.substr(0, name.find('$'))));
  if (!segment->characteristics) segment->characteristics = sectionFlag::writableData;
  return segment;
}

ImportTables addImportTables(LinkContext& link) { return ImportTableBuilder(link).build(); }

}  // namespace zrk::link
