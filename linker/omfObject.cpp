#include "linker/omfObject.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/ustring.h"
#include "linker/fixups.h"
#include "linker/omfRecords.h"

namespace zrk::link {
namespace {

// A module's part of a segment: one contribution of the SEGDEF's length.
struct SegmentPart {
  Segment* segment = nullptr;
  Contribution* part = nullptr;
};

// A FIXUPP thread: a method and its datum, kept until redefined.
struct Thread {
  bool defined = false;
  uint8_t method = 0;
  uint16_t index = 0;
};

// The (M, location) pairs of FIXUP subrecords and the location kinds they
// give; a pair not listed is refused (2560).
std::optional<LocationKind> locationOf(int m, int location) {
  struct Entry {
    int m, location;
    LocationKind kind;
  };
  static constexpr std::array<Entry, 12> table = {{
      {0, 0, LocationKind::loByteSelf}, {0, 1, LocationKind::offset16Self}, {0, 5, LocationKind::lresOff16Self},
      {0, 9, LocationKind::offset32Self}, {0, 13, LocationKind::lresOff32Self}, {1, 1, LocationKind::offset16},
      {1, 2, LocationKind::base16}, {1, 3, LocationKind::ptr16}, {1, 5, LocationKind::lresOff16},
      {1, 9, LocationKind::offset32}, {1, 11, LocationKind::ptr32}, {1, 13, LocationKind::lresOff32},
  }};
  for (const Entry& entry : table)
    if (entry.m == m && entry.location == location) return entry.kind;
  return std::nullopt;
}

class OmfModuleReader {
 public:
  OmfModuleReader(LinkContext& link, const OmfSource& source)
      : link_(link), model_(link.model), reporter_(link.reporter), source_(source),
        records_(link, source.fileName, source.file, source.offset) {}

  size_t read() {
    reporter_.pollInterrupt();
    std::optional<OmfRecord> record = records_.next();
    if (!record || (record->type != omfRecord::theadr && record->type != omfRecord::lheadr))
      reporter_.linkFatal(2514, source_.fileName);
    while (true) {
      record_ = *record;
      at_ = 0;
      if (handle()) return records_.position();
      record = records_.next();
      if (!record) reporter_.linkFatal(2514, source_.fileName);
    }
  }

 private:
  // The record is inconsistent: fatal 2526.
  [[noreturn]] void formatError() { reporter_.linkFatal(2526, source_.fileName, record_.offset, record_.name); }

  // Readers of the current record's data at at_; each checks that the
  // bytes are there.
  bool more() const { return at_ < record_.data.size(); }
  uint8_t byte() {
    if (!record_.data.has(at_, 1)) formatError();
    return record_.data.u8(at_++);
  }
  uint16_t word() {
    if (!record_.data.has(at_, 2)) formatError();
    at_ += 2;
    return record_.data.u16(at_ - 2);
  }
  uint32_t dword() {
    if (!record_.data.has(at_, 4)) formatError();
    at_ += 4;
    return record_.data.u32(at_ - 4);
  }
  // 2 bytes, or 4 in a record's 32-bit form.
  uint32_t offsetField() { return record_.isExtended() ? dword() : word(); }
  uint16_t index() {
    uint8_t first = byte();
    return first < 0x80 ? first : static_cast<uint16_t>((first - 0x80) << 8 | byte());
  }
  std::string_view countedName() {
    uint8_t length = byte();
    if (!record_.data.has(at_, length)) formatError();
    std::string_view text(reinterpret_cast<const char*>(record_.data.slice(at_, length).data()), length);
    at_ += length;
    return text;
  }
  const Name* listedName(uint16_t i) {
    if (i == 0 || i > names_.size()) formatError();
    return names_[i - 1];
  }
  SegmentPart* segmentAt(uint16_t i) { return i >= 1 && i <= segments_.size() ? &segments_[i - 1] : nullptr; }
  Group* groupAt(uint16_t i) {
    if (i == 0 || i > groups_.size()) formatError();
    return groups_[i - 1];
  }
  Symbol* externalAt(uint16_t i) {
    if (i == 0 || i > externals_.size()) formatError();
    return externals_[i - 1];
  }
  std::string_view moduleText() const { return module_ ? module_->text() : ""; }
  const Name* localName(std::string_view name) {
    return model_.names.intern(std::string(moduleText()) + "|" + std::string(name));
  }

  // Handles the current record; true at the module's end.
  bool handle() {
    switch (record_.type) {
      case omfRecord::theadr: case omfRecord::lheadr: header(); return false;
      case omfRecord::coment: comment(); return false;
      case omfRecord::modend: case omfRecord::modend32: moduleEnd(); return true;
      case omfRecord::extdef: externals(false); return false;
      case omfRecord::lextdef: externals(true); return false;
      case omfRecord::pubdef: case omfRecord::pubdef32: publics(false); return false;
      case omfRecord::lpubdef: publics(true); return false;
      case omfRecord::lnames:
        while (more()) names_.push_back(model_.names.intern(countedName()));
        return false;
      case omfRecord::segdef: case omfRecord::segdef32: segmentDefinition(); return false;
      case omfRecord::grpdef: groupDefinition(); return false;
      case omfRecord::fixupp: case omfRecord::fixupp32: fixups(); return false;
      case omfRecord::ledata: case omfRecord::ledata32: enumeratedData(); return false;
      // Iterated data is taken in without effect; fixups that follow it
      // have no bytes to go into.
      case omfRecord::lidata: case omfRecord::lidata32: current_ = nullptr; return false;
      case omfRecord::comdef: communals(); return false;
      case omfRecord::alias: aliases(); return false;
      case omfRecord::bakpat: backPatches(); return false;
      case omfRecord::libraryHeader: case omfRecord::libraryEnd:
        reporter_.linkFatal(2519, source_.fileName, record_.offset, record_.name);
      // Only links of the refused LE kind hand over the rest: they come to
      // nothing.
      default: return false;
    }
  }

  void header() {
    std::string_view name = countedName();
    if (more()) formatError();
    module_ = model_.names.intern(name);
    model_.currentModule = module_;
    current_ = nullptr;
    if (link_.settings.reportFlags & reportFlag::modulesProcessed)
      reporter_.linkWarning(2527, source_.fileName, module_->text());
  }

  void comment() {
    byte();  // comment type
    uint8_t commentClass = byte();
    if (commentClass == 0xA0) return extension();
    if (commentClass != 0xA8 && commentClass != 0xA9) return;
    while (more()) {
      Symbol* weak = externalAt(index());
      Symbol* fallback = externalAt(index());
      if (weak->kind != SymbolKind::undefined || weak->module != module_) continue;
      weak->flags |= commentClass == 0xA8 ? symbolFlag::weak : symbolFlag::lazy;
      weak->target = fallback;
    }
  }

  // Import (subtype 1) and export (subtype 2) definitions.
  void extension() {
    uint8_t subtype = byte();
    NameTable& names = model_.names;
    if (subtype == 1) {
      uint8_t byOrdinal = byte();
      const Name* internal = names.intern(countedName());
      const Name* module = names.intern(countedName());
      int32_t ordinal = -1;
      const Name* entry = internal;
      if (byOrdinal) {
        ordinal = word();
        entry = nullptr;
      } else if (more()) {
        std::string_view imported = countedName();
        if (!imported.empty()) entry = names.intern(imported);
      }
      Symbol* symbol = model_.findOrCreateSymbol(internal);
      if (symbol->kind != SymbolKind::undefined) return;
      symbol->kind = SymbolKind::import;
      symbol->import = link_.importsExports.addImport(module, entry, ordinal);
      symbol->module = module_;
      return;
    }
    if (subtype == 2) {
      uint8_t flags = byte();
      const Name* exported = names.intern(countedName());
      std::string_view internal = countedName();
      int32_t ordinal = (flags & 0x80) ? word() : -1;
      Symbol* symbol = model_.findOrCreateSymbol(internal.empty() ? exported : names.intern(internal));
      link_.importsExports.addExport(exported, symbol, ordinal, source_.fileName, reporter_);
      return;
    }
    reporter_.linkFatal(2530, source_.fileName, record_.offset, subtype);
  }

  void externals(bool local) {
    while (more()) {
      std::string_view name = countedName();
      index();  // type
      Symbol* symbol = model_.findOrCreateSymbol(local ? localName(name) : model_.names.intern(name));
      if (!local) symbol->flags &= ~(symbolFlag::weak | symbolFlag::lazy);
      if (symbol->kind == SymbolKind::undefined) symbol->module = module_;
      externals_.push_back(symbol);
    }
  }

  // A definition of a symbol that may have one already: 2528, counted, and
  // the new definition stands.
  void checkRedefinition(const Symbol* symbol) {
    if (symbol->kind != SymbolKind::undefined && symbol->kind != SymbolKind::communal)
      reporter_.linkError(2528, moduleText(), symbol->name->text(), symbol->module ? symbol->module->text() : "");
  }

  void publics(bool local) {
    index();  // group
    SegmentPart* segment = segmentAt(index());
    if (!segment) word();  // frame number
    while (more()) {
      std::string_view name = countedName();
      uint32_t offset = offsetField();
      index();  // type
      Symbol* symbol = model_.findOrCreateSymbol(local ? localName(name) : model_.names.intern(name));
      checkRedefinition(symbol);
      if (segment) {
        symbol->kind = SymbolKind::publicSymbol;
        symbol->segment = segment->segment;
        symbol->contribution = segment->part;
        symbol->offset = offset;
      } else {
        symbol->kind = SymbolKind::absolute;
        symbol->value = offset;
      }
      symbol->module = module_;
      symbol->flags &= ~(symbolFlag::weak | symbolFlag::lazy);
    }
  }

  void segmentDefinition() {
    uint8_t attributes = byte();
    uint8_t alignment = attributes >> 5, combination = (attributes >> 2) & 7;
    bool use32 = attributes & 1;
    if (alignment == 0) reporter_.linkFatal(2531, source_.fileName, record_.offset, 'A', 0);
    if (attributes & 2) reporter_.linkFatal(2531, source_.fileName, record_.offset, 'B', 1);
    if (alignment > 5) reporter_.linkFatal(2531, source_.fileName, record_.offset, 'A', alignment);
    uint32_t length = offsetField();
    const Name* name = listedName(index());
    const Name* className = listedName(index());
    if (more()) index();  // overlay name
    std::string_view classText = className->text();
    if (classText == "DEBTYP" || classText == "DEBSYM" || classText == "DEBNAM") return;
    if (combination == 1 || combination == 3 || combination == 4)
      reporter_.linkFatal(2531, source_.fileName, record_.offset, 'C', combination);
    static constexpr std::array<uint32_t, 6> bytes = {0, 1, 2, 16, 256, 4};
    const uint32_t align = bytes[alignment];
    Segment* segment = model_.findOrCreateSegment(name, className);
    segment->alignMask = std::max(segment->alignMask, align - 1);
    if (segment->characteristics == 0)
      segment->characteristics = classText.size() >= 4 && classText.substr(classText.size() - 4) == "CODE"
                                     ? link_.settings.codeCharacteristics
                                     : link_.settings.dataCharacteristics;
    Contribution* part = model_.newContribution();
    part->module = module_;
    part->alignment = align;
    part->offset = alignUp(segment->size, align);
    part->size = length;
    part->library = source_.library;
    segment->size = part->offset + alignUp(length, align);
    if (!use32 && segment->size > 0xFF00) reporter_.linkFatal(2556, name->text(), moduleText(), segment->size);
    // No output section holds more: refused before its bytes are taken.
    if (segment->size >= link_.settings.largestSection)
      reporter_.linkFatal(2557, name->text(), moduleText(), segment->size);
    part->data = length ? link_.pools.allocate(length, 0) : nullptr;
    segment->contributions.push_back(part);
    segments_.push_back({segment, part});
  }

  void groupDefinition() {
    Group* group = model_.findOrCreateGroup(listedName(index()));
    groups_.push_back(group);
    while (more()) {
      if (byte() != 0xFF) formatError();
      SegmentPart* segment = segmentAt(index());
      if (!segment || (segment->segment->group && segment->segment->group != group)) formatError();
      segment->segment->group = group;
    }
  }

  void enumeratedData() {
    uint16_t segmentIndex = index();
    uint32_t offset = offsetField();
    ByteView bytes(record_.data.slice(at_, record_.data.size() - at_));
    current_ = nullptr;
    Contribution* part = nullptr;
    if (segmentIndex & 0x4000) {
      part = communalData(externalAt(segmentIndex & 0x3FFF));
      if (!part) return;
    } else if (SegmentPart* segment = segmentAt(segmentIndex)) {
      part = segment->part;
    } else {
      return;
    }
    if (uint64_t{offset} + bytes.size() > part->size) formatError();
    std::copy_n(bytes.slice(0, bytes.size()).data(), bytes.size(), reinterpret_cast<uint8_t*>(part->data) + offset);
    current_ = part;
    currentStart_ = offset;
    currentLength_ = static_cast<uint32_t>(bytes.size());
  }

  // LEDATA for an external: a communal with a segment gets a segment of its
  // own, named after it, that the data fill; a public takes no data.
  Contribution* communalData(Symbol* symbol) {
    if (symbol->kind == SymbolKind::publicSymbol) return nullptr;
    if (symbol->kind != SymbolKind::communal || !symbol->segment) {
      reporter_.linkError(2528, moduleText(), symbol->name->text(), symbol->module ? symbol->module->text() : "");
      return nullptr;
    }
    if (symbol->size >= link_.settings.largestSection)
      reporter_.linkFatal(2557, symbol->name->text(), moduleText(), symbol->size);
    Segment* model = symbol->segment;
    Segment* own = model_.findOrCreateSegment(symbol->name, model->className);
    own->group = model->group;
    own->characteristics = model->characteristics;
    Contribution* part = model_.newContribution();
    part->module = module_;
    part->size = symbol->size;
    part->library = source_.library;
    part->data = link_.pools.allocate(symbol->size, 0);
    own->contributions.push_back(part);
    own->size = symbol->size;
    symbol->kind = SymbolKind::publicSymbol;
    symbol->segment = own;
    symbol->contribution = part;
    symbol->offset = 0;
    return part;
  }

  // The datum of a frame or target method: a segment, group or external
  // index (an index with bit 14 set is an external whatever the method).
  void frameDatum(Fixup& fixup, uint8_t method, uint16_t datum) {
    switch (method) {
      case 0: {
        SegmentPart* segment = segmentAt(datum);
        if (!segment) formatError();
        fixup.frameMethod = FrameMethod::segment;
        fixup.frameSegment = segment->segment;
        return;
      }
      case 1: fixup.frameMethod = FrameMethod::group, fixup.frameGroup = groupAt(datum); return;
      case 2:
        fixup.frameMethod = FrameMethod::externalSymbol;
        fixup.frameSymbol = externalAt(datum);
        fixup.frameSymbol->flags |= symbolFlag::referenced;
        return;
      case 4: fixup.frameMethod = FrameMethod::location; return;
      case 5: fixup.frameMethod = FrameMethod::target; return;
      default: formatError();
    }
  }

  void targetDatum(Fixup& fixup, uint8_t method, uint16_t datum) {
    if (datum & 0x4000) method = 2, datum &= 0x3FFF;
    switch (method & 3) {
      case 0: {
        SegmentPart* segment = segmentAt(datum);
        if (!segment) formatError();
        fixup.targetMethod = TargetMethod::segmentDisplacement;
        fixup.targetSegment = segment->segment;
        fixup.targetContribution = segment->part;
        return;
      }
      case 1: fixup.targetMethod = TargetMethod::groupDisplacement, fixup.targetGroup = groupAt(datum); return;
      case 2:
        fixup.targetMethod = TargetMethod::externalSymbol;
        fixup.targetSymbol = externalAt(datum);
        fixup.targetSymbol->flags |= symbolFlag::referenced;
        return;
      default: formatError();
    }
  }

  // Frame and target of a fix data byte (FIXUP and MODEND); the threads
  // serve when allowed.
  void fixData(Fixup& fixup, uint8_t data, bool threadsAllowed) {
    if (data & 0x80) {
      if (!threadsAllowed) formatError();
      const Thread& thread = frameThreads_[(data >> 4) & 3];
      if (!thread.defined) formatError();
      frameDatum(fixup, thread.method, thread.index);
    } else {
      uint8_t method = (data >> 4) & 7;
      frameDatum(fixup, method, method <= 2 ? index() : 0);
    }
    const bool noDisplacement = data & 4;
    uint8_t method;
    if (data & 8) {
      if (!threadsAllowed) formatError();
      const Thread& thread = targetThreads_[data & 3];
      if (!thread.defined) formatError();
      method = static_cast<uint8_t>((thread.method & 3) | (data & 4));
      targetDatum(fixup, method, thread.index);
    } else {
      method = data & 7;
      if ((method & 3) == 3) formatError();
      targetDatum(fixup, method, index());
    }
    if (!noDisplacement) fixup.displacement = static_cast<int64_t>(offsetField());
  }

  void fixups() {
    while (more()) {
      uint8_t first = byte();
      if (!(first & 0x80)) {
        Thread& thread = (first & 0x40) ? frameThreads_[first & 3] : targetThreads_[first & 3];
        thread.method = (first >> 2) & 7;
        thread.index = (first & 0x40) && thread.method > 2 ? 0 : index();
        thread.defined = true;
        continue;
      }
      // Without data to go into, the rest of the record has no effect.
      if (!current_) return;
      const uint32_t locat = static_cast<uint32_t>(first) << 8 | byte();
      const uint32_t offset = locat & 0x3FF;
      const int m = (locat >> 14) & 1, location = (locat >> 10) & 0xF;
      std::optional<LocationKind> kind = locationOf(m, location);
      if (!kind) reporter_.linkFatal(2560, offset, m * 16 + location);
      Fixup fixup;
      fixup.location = *kind;
      fixData(fixup, byte(), true);
      // The location must lie inside the data just given.
      if (offset + locationWidth(*kind) > currentLength_) formatError();
      fixup.offset = currentStart_ + offset;
      auto at = std::upper_bound(current_->fixups.begin(), current_->fixups.end(), fixup.offset,
                                 [](uint32_t o, const Fixup& f) { return o < f.offset; });
      current_->fixups.insert(at, fixup);
    }
  }

  void communals() {
    while (more()) {
      std::string_view name = countedName();
      index();  // type
      uint8_t dataType = byte();
      uint64_t size;
      SegmentPart* segment = nullptr;
      if (dataType == 0x61) {
        uint64_t count = communalLength();
        size = count * communalLength();
      } else if (dataType == 0x62) {
        size = communalLength();
      } else {
        segment = segmentAt(dataType);
        if (!segment) formatError();
        size = communalLength();
      }
      Symbol* symbol = model_.findOrCreateSymbol(model_.names.intern(name));
      externals_.push_back(symbol);
      if (symbol->kind == SymbolKind::undefined) {
        symbol->kind = SymbolKind::communal;
        symbol->size = size;
        symbol->segment = segment ? segment->segment : nullptr;
        symbol->module = module_;
      } else if (symbol->kind == SymbolKind::communal || symbol->kind == SymbolKind::publicSymbol) {
        if (segment) {
          const Segment* other = symbol->segment;
          if (!other || other->className != segment->segment->className || other->alignMask != segment->segment->alignMask ||
              (symbol->kind == SymbolKind::communal && symbol->size != size))
            reporter_.linkError(2528, moduleText(), symbol->name->text(), symbol->module ? symbol->module->text() : "");
        } else if (symbol->kind == SymbolKind::communal) {
          symbol->size = std::max(symbol->size, size);
        }
      } else {
        reporter_.linkError(2528, moduleText(), symbol->name->text(), symbol->module ? symbol->module->text() : "");
      }
    }
  }

  // A communal length: one byte below 0x81, or 0x81, 0x84, 0x88 and 2, 3
  // or 4 bytes.
  uint64_t communalLength() {
    uint8_t first = byte();
    if (first < 0x81) return first;
    int count = first == 0x81 ? 2 : first == 0x84 ? 3 : first == 0x88 ? 4 : 0;
    if (count == 0) formatError();
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value |= uint64_t{byte()} << (8 * i);
    return value;
  }

  void aliases() {
    while (more()) {
      Symbol* alias = model_.findOrCreateSymbol(model_.names.intern(countedName()));
      Symbol* substitute = model_.findOrCreateSymbol(model_.names.intern(countedName()));
      if (alias->kind == SymbolKind::undefined) {
        alias->kind = SymbolKind::alias;
        alias->target = substitute;
        alias->module = module_;
      } else if (alias->kind != SymbolKind::alias || alias->target != substitute) {
        reporter_.linkError(2528, moduleText(), alias->name->text(), alias->module ? alias->module->text() : "");
      }
    }
  }

  void backPatches() {
    SegmentPart* segment = segmentAt(index());
    if (!segment) formatError();
    if (byte() != 1) reporter_.linkFatal(2503, "Unsupported location type for BAKPAT");
    Contribution* part = segment->part;
    while (more()) {
      uint16_t offset = word();
      uint16_t value = word();
      if (uint64_t{offset} + 2 > part->size) formatError();
      uint8_t* at = reinterpret_cast<uint8_t*>(part->data) + offset;
      uint16_t sum = static_cast<uint16_t>((at[0] | at[1] << 8) + value);
      at[0] = sum & 0xFF, at[1] = sum >> 8;
    }
  }

  void moduleEnd() {
    uint8_t type = byte();
    if (!(type & 0x40) || link_.settings.entryGiven) return;
    if (link_.startAddress) reporter_.linkWarning(2547, moduleText());
    Fixup start;
    start.location = LocationKind::offset32;
    fixData(start, byte(), false);
    link_.startAddress = StartAddress{start, module_};
  }

  LinkContext& link_;
  LinkModel& model_;
  Reporter& reporter_;
  const OmfSource& source_;
  OmfRecordReader records_;
  OmfRecord record_;
  size_t at_ = 0;
  const Name* module_ = nullptr;
  std::vector<const Name*> names_;
  std::vector<SegmentPart> segments_;
  std::vector<Group*> groups_;
  std::vector<Symbol*> externals_;
  Contribution* current_ = nullptr;  // the contribution the last LEDATA filled
  uint32_t currentStart_ = 0, currentLength_ = 0;  // the bytes it gave
  std::array<Thread, 4> frameThreads_{}, targetThreads_{};
};

}  // namespace

size_t readOmfModule(LinkContext& link, const OmfSource& source) { return OmfModuleReader(link, source).read(); }

}  // namespace zrk::link
