#include "linker/peTables.h"

#include <ctime>

#include "linker/coffFormat.h"

namespace zrk::link {

ByteBuffer buildExportData(LinkContext& link, uint32_t address) {
  const std::vector<ExportRecord*>& exports = link.importsExports.exportsByName();
  ByteBuffer out;
  if (exports.empty()) return out;
  const uint32_t count = static_cast<uint32_t>(exports.size());
  int32_t highest = 0;
  for (const ExportRecord* record : exports) highest = std::max(highest, record->ordinal);
  const uint32_t functions = std::max<uint32_t>(count, static_cast<uint32_t>(highest));
  if (uint64_t{functions} * 4 > 32768) link.reporter.linkFatal(2536);
  const uint32_t functionTable = address + 40;
  const uint32_t nameTable = functionTable + 4 * functions;
  const uint32_t ordinalTable = nameTable + 4 * count;
  const uint32_t moduleName = ordinalTable + 2 * count;
  out.put32(0);
  out.put32(static_cast<uint32_t>(std::time(nullptr)));
  out.put32(0);
  out.put32(moduleName);
  out.put32(1);
  out.put32(functions);
  out.put32(count);
  out.put32(functionTable);
  out.put32(nameTable);
  out.put32(ordinalTable);

  auto rvaOf = [](const Symbol* symbol) {
    return static_cast<uint32_t>(symbol->segment && symbol->segment->section ? symbol->segment->section->address + symbol->offset : 0);
  };
  std::vector<uint32_t> functionEntries(functions, 0);
  std::vector<uint32_t> nameRvas;
  std::vector<int32_t> ordinals;
  uint32_t nameRva = moduleName + static_cast<uint32_t>(link.settings.moduleName.size()) + 1;
  for (const ExportRecord* record : exports) {
    nameRvas.push_back(nameRva);
    nameRva += record->name->length + 1;
    if (record->ordinal > 0) functionEntries[static_cast<size_t>(record->ordinal) - 1] = rvaOf(record->symbol);
  }
  // Exports without an ordinal take the next free function entries.
  size_t search = 0;
  for (const ExportRecord* record : exports) {
    int32_t ordinal = record->ordinal;
    if (ordinal <= 0) {
      while (search < functionEntries.size() && functionEntries[search] != 0) ++search;
      if (search == functionEntries.size()) functionEntries.push_back(0);
      functionEntries[search] = rvaOf(record->symbol);
      ordinal = static_cast<int32_t>(search + 1);
    }
    ordinals.push_back(ordinal);
  }
  for (uint32_t entry : functionEntries) out.put32(entry);
  for (uint32_t rva : nameRvas) out.put32(rva);
  for (int32_t ordinal : ordinals) out.put16(static_cast<uint16_t>(ordinal - 1));
  out.putText(link.settings.moduleName);
  out.put8(0);
  for (const ExportRecord* record : exports) {
    out.putText(record->name->text());
    out.put8(0);
  }
  return out;
}

namespace {

class RelocationBlocks {
 public:
  explicit RelocationBlocks(ByteBuffer& out) : out_(out) {}

  void add(uint32_t address, uint16_t type) {
    uint32_t page = address & ~(pe::pageSize - 1);
    if (!entries_.empty() && page != page_) close();
    page_ = page;
    entries_.push_back(static_cast<uint16_t>(type << 12 | (address & (pe::pageSize - 1))));
  }

  // One zero entry ends a block, and a second keeps the count even.
  void close() {
    if (entries_.empty()) return;
    entries_.push_back(0);
    if (entries_.size() % 2) entries_.push_back(0);
    out_.put32(page_);
    out_.put32(static_cast<uint32_t>(8 + 2 * entries_.size()));
    for (uint16_t entry : entries_) out_.put16(entry);
    entries_.clear();
  }

 private:
  ByteBuffer& out_;
  uint32_t page_ = 0;
  std::vector<uint16_t> entries_;
};

}  // namespace

ByteBuffer buildBaseRelocations(const LinkContext& link, const ImageLayout& layout, uint32_t thunksAddress,
                                uint32_t thunkCount) {
  ByteBuffer out;
  RelocationBlocks blocks(out);
  for (const OutputSection* section : layout.sections) {
    if (section->size == 0) continue;
    for (const Segment* segment : section->segments)
      for (const Contribution* part : segment->contributions)
        for (const Fixup& fixup : part->fixups)
          if (fixup.marks & fixupMark::baseRelocation)
            blocks.add(static_cast<uint32_t>(section->address + segment->offset + part->offset + fixup.offset),
                       fixup.location == LocationKind::va64 ? pe::baseRelocation::dir64 : pe::baseRelocation::highLow);
    blocks.close();
  }
  if (!link.settings.is64) {
    for (uint32_t k = 0; k < thunkCount; ++k) blocks.add(thunksAddress + 2 + 6 * k, pe::baseRelocation::highLow);
    blocks.close();
  }
  out.put32(0);
  out.put32(8);
  return out;
}

}  // namespace zrk::link
