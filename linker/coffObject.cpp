#include "linker/coffObject.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "foundation/ustring.h"
#include "linker/coffFormat.h"
#include "linker/coffSymbolRecord.h"
#include "linker/lineNumbers.h"

namespace zrk::link {
namespace {

struct SectionInfo {
  std::string name;
  uint32_t characteristics = 0;
  uint32_t rawSize = 0;
  uint32_t rawPointer = 0;
  uint32_t relocationPointer = 0;
  uint32_t relocationCount = 0;
  const Name* comdatKey = nullptr;
  int keySymbols = 0;
  Segment* segment = nullptr;
  Contribution* contribution = nullptr;
};

struct SymbolInfo {
  std::string_view name;
  uint32_t value = 0;
  int16_t section = 0;
  uint16_t type = 0;
  uint8_t storageClass = 0;
  uint8_t auxCount = 0;
  bool aux = false;  // this record is an auxiliary record of the one before
  Symbol* symbol = nullptr;
};

// External and weak external symbols take part in the link by name.
bool isExternal(uint8_t storageClass) {
  return storageClass == coff::classExternal || storageClass == coff::classWeakExternal;
}

uint32_t alignmentOf(uint32_t characteristics) {
  switch (characteristics & sectionFlag::alignMask) {
    case 0x100000: return 1;
    case 0x200000: return 2;
    case 0x300000: return 4;
    case 0x400000: return 8;
    case 0x600000: return 32;
    case 0x700000: return 64;
    default: return 16;
  }
}

class CoffReader {
 public:
  CoffReader(LinkContext& link, const CoffSource& source)
      : link_(link), model_(link.model), reporter_(link.reporter), source_(source), bytes_(source.bytes) {}

  CoffReadResult read() {
    flat_ = model_.findOrCreateGroup(link_.known.flat);
    model_.currentModule = source_.module;
    readHeaders();
    findComdatKeys();
    for (SectionInfo& section : sections_) mapSection(section);
    CoffReadResult result = takeSymbols();
    if (!result.taken) return result;
    for (size_t i = 0; i < sections_.size(); ++i) readRelocations(i);
    // Line numbers feed only the line tables that -d asks for.
    if (link_.settings.debug) keepLineNumbers();
    return result;
  }

 private:
  [[noreturn]] void formatError() { reporter_.linkFatal(2514, source_.fileName); }

  void readHeaders() {
    if (!bytes_.has(0, coff::fileHeaderSize)) formatError();
    uint16_t sectionCount = bytes_.u16(2);
    symbolTable_ = bytes_.u32(8);
    uint32_t symbolCount = bytes_.u32(12);
    size_t sectionTable = coff::fileHeaderSize + bytes_.u16(16);
    if (!bytes_.has(sectionTable, uint64_t{sectionCount} * coff::sectionHeaderSize)) formatError();
    if (symbolCount && !bytes_.has(symbolTable_, uint64_t{symbolCount} * coff::symbolSize)) formatError();
    // The string table: its size (4 bytes, counting themselves), then text.
    stringTable_ = symbolTable_ + uint64_t{symbolCount} * coff::symbolSize;
    stringTableSize_ = bytes_.has(stringTable_, 4) ? bytes_.u32(stringTable_) : 0;
    if (stringTableSize_ != 0 && !bytes_.has(stringTable_, stringTableSize_)) formatError();

    for (size_t i = 0; i < sectionCount; ++i) {
      size_t at = sectionTable + i * coff::sectionHeaderSize;
      SectionInfo section;
      std::string_view shortName = bytes_.text(at, 8);
      section.name = shortName[0] == '/' ? std::string(longName(shortName.substr(1))) : std::string(shortName);
      section.rawSize = bytes_.u32(at + 16);
      section.rawPointer = bytes_.u32(at + 20);
      section.relocationPointer = bytes_.u32(at + 24);
      section.relocationCount = bytes_.u16(at + 32);
      section.characteristics = bytes_.u32(at + 36);
      sections_.push_back(std::move(section));
    }
    symbols_.resize(symbolCount);
    for (size_t i = 0; i < symbolCount; ++i) {
      size_t at = symbolTable_ + i * coff::symbolSize;
      const coff::SymbolRecord record = coff::readSymbolRecord(bytes_, at);
      SymbolInfo& symbol = symbols_[i];
      symbol.name = record.inStringTable ? stringAt(record.longNameOffset) : record.shortName;
      symbol.value = record.value;
      symbol.section = record.section;
      symbol.type = record.type;
      symbol.storageClass = record.storageClass;
      symbol.auxCount = record.auxCount;
      for (size_t a = 1; a <= symbol.auxCount && i + a < symbolCount; ++a) symbols_[i + a].aux = true;
      i += symbol.auxCount;
    }
  }

  // A name of the string table by its offset (counted from the size field).
  std::string_view stringAt(uint32_t offset) {
    if (offset < 4 || offset >= stringTableSize_) formatError();
    return bytes_.text(stringTable_ + offset, stringTableSize_ - offset);
  }

  std::string_view longName(std::string_view decimal) {
    uint32_t offset = 0;
    auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), offset);
    if (error != std::errc() || end != decimal.data() + decimal.size()) formatError();
    return stringAt(offset);
  }

  SectionInfo* sectionOf(int16_t number) {
    if (number <= 0 || static_cast<size_t>(number) > sections_.size()) return nullptr;
    return &sections_[static_cast<size_t>(number) - 1];
  }

  // The first symbol in a COMDAT section gives it a provisional key (its
  // section symbol), the second the real one.
  void findComdatKeys() {
    for (const SymbolInfo& symbol : symbols_) {
      if (symbol.aux) continue;
      SectionInfo* section = sectionOf(symbol.section);
      if (!section || !(section->characteristics & sectionFlag::comdat) || section->keySymbols >= 2) continue;
      section->comdatKey = model_.names.intern(symbol.name);
      ++section->keySymbols;
    }
  }

  void mapSection(SectionInfo& section) {
    if (section.name == ".drectve") {
      if (!bytes_.has(section.rawPointer, section.rawSize)) formatError();
      readDirectives(link_, bytes_.text(section.rawPointer, section.rawSize), source_.fileName);
    }
    uint32_t flags = section.characteristics;
    if (flags & (sectionFlag::discardable | sectionFlag::remove | sectionFlag::info | sectionFlag::noPad)) return;

    const WellKnownNames& k = link_.known;
    NameTable& names = model_.names;
    const Name* name = names.intern(section.name);
    const Name* className = name;
    const Name* groupName = nullptr;
    std::string_view n = section.name;
    auto begins = [&](std::string_view prefix) { return n.substr(0, prefix.size()) == prefix; };
    if (flags & sectionFlag::code) {
      className = k.code;
    } else if (flags & sectionFlag::uninitialized) {
      className = k.bss;
      groupName = k.dgroup;
    } else if (n.find('$') != std::string_view::npos) {
      groupName = names.intern(n.substr(0, n.find('$')));
    } else if (n == "ZARDBG") {
      groupName = name;
    } else if (begins(".rdata") || begins(".gcroot") || begins(".tls") || (link_.settings.is64 && begins(".pdata"))) {
      groupName = names.intern(begins(".rdata") ? ".rdata" : begins(".gcroot") ? ".gcroot" : begins(".tls") ? ".tls" : ".pdata");
    } else if ((flags & sectionFlag::writable) || link_.settings.mixedData) {
      className = k.data;
      groupName = k.dgroup;
    } else {
      groupName = names.intern(".rdata");
    }
    Segment* segment = model_.findOrCreateSegment(name, className);
    if (groupName && !segment->group) segment->group = model_.findOrCreateGroup(groupName);

    if (flags & sectionFlag::comdat) {
      if (section.comdatKey) {
        auto found = link_.comdats.find(section.comdatKey);
        if (found != link_.comdats.end() && found->second.contribution) {
          ++found->second.uses;  // the first definition wins
          return;
        }
      } else if (!(flags & (sectionFlag::code | sectionFlag::uninitialized))) {
        reporter_.linkError(2563, source_.fileName);
        return;
      }
    }

    uint32_t alignment = alignmentOf(flags);
    segment->alignMask = std::max(segment->alignMask, alignment - 1);
    if (segment->size) segment->size = alignUp(segment->size, alignment);
    Contribution* contribution = model_.newContribution();
    contribution->module = source_.module;
    contribution->offset = segment->size;
    contribution->size = section.rawSize;
    contribution->alignment = alignment;
    contribution->library = source_.library;
    if (!(flags & sectionFlag::uninitialized) && section.rawSize) {
      if (!bytes_.has(section.rawPointer, section.rawSize)) formatError();
      contribution->data = link_.pools.allocate(section.rawSize, 0);
      std::copy_n(bytes_.slice(section.rawPointer, section.rawSize).data(), section.rawSize,
                  reinterpret_cast<uint8_t*>(contribution->data));
    }
    segment->contributions.push_back(contribution);
    segment->size += alignUp(section.rawSize, alignment);
    segment->characteristics = flags;
    section.segment = segment;
    section.contribution = contribution;
    if ((flags & sectionFlag::comdat) && section.comdatKey) link_.comdats[section.comdatKey] = {segment, contribution, 1};
  }

  [[noreturn]] void redefinitionInFile(Symbol* symbol) {
    reporter_.linkFatal(MessageKey(2528, 2), source_.fileName, symbol->name->text());
  }

  CoffReadResult takeSymbols() {
    const Name* module = source_.module;
    for (size_t i = 0; i < symbols_.size(); ++i) {
      SymbolInfo& info = symbols_[i];
      if (info.aux || !isExternal(info.storageClass) || info.section == -2) continue;
      Symbol* symbol = model_.findOrCreateSymbol(model_.names.intern(info.name));
      info.symbol = symbol;
      if (info.storageClass == coff::classWeakExternal) {
        takeWeakExternal(i, symbol);
        continue;
      }
      if (info.section == -1) {
        if (symbol->kind != SymbolKind::undefined) {
          if (symbol->module == module) redefinitionInFile(symbol);
          reporter_.linkFatal(2528, source_.fileName, symbol->name->text(), symbol->module->text());
        }
        symbol->kind = SymbolKind::absolute;
        symbol->value = info.value;
        symbol->module = module;
      } else if (info.section > 0) {
        SectionInfo* section = sectionOf(info.section);
        if (!section) formatError();
        if (symbol->kind == SymbolKind::publicSymbol && (section->characteristics & sectionFlag::comdat)) continue;
        if (symbol->kind != SymbolKind::undefined && symbol->kind != SymbolKind::communal) {
          reporter_.linkError(2528, source_.fileName, symbol->name->text(), symbol->module ? symbol->module->text() : "");
          continue;
        }
        if (!section->contribution) {
          if (source_.library) return abandon();
          reporter_.linkFatal(2503, "#6763 file: '" + toUtf8Lossy(source_.fileName) + "' sym:" + std::string(info.name));
        }
        symbol->kind = SymbolKind::publicSymbol;
        symbol->segment = section->segment;
        symbol->contribution = section->contribution;
        symbol->offset = info.value;
        symbol->module = module;
        symbol->flags &= ~(symbolFlag::weak | symbolFlag::lazy);
      } else if (info.value != 0) {
        if (symbol->kind == SymbolKind::undefined) {
          symbol->kind = SymbolKind::communal;
          symbol->size = info.value;
          symbol->module = module;
        } else if (symbol->kind == SymbolKind::communal) {
          symbol->size = std::max<uint64_t>(symbol->size, info.value);
        }
      } else if (symbol->kind == SymbolKind::undefined) {
        symbol->module = module;
      }
    }
    return {};
  }

  // Class 105. With an auxiliary record it is a weak external: it stays
  // undefined, marked weak, and takes the symbol that the record's tag index
  // names unless a definition comes. Without one it is the system compiler's
  // alias of the record just before it.
  void takeWeakExternal(size_t index, Symbol* symbol) {
    const SymbolInfo& info = symbols_[index];
    if (info.auxCount > 0 && index + 1 < symbols_.size()) {
      uint32_t tag = bytes_.u32(symbolTable_ + (index + 1) * coff::symbolSize);
      if (tag >= symbols_.size() || symbols_[tag].aux) formatError();
      if (symbol->kind == SymbolKind::undefined) {
        symbol->flags |= symbolFlag::weak;
        symbol->target = model_.findOrCreateSymbol(model_.names.intern(symbols_[tag].name));
        symbol->module = source_.module;
      }
      return;
    }
    if (index == 0 || symbols_[index - 1].aux) reporter_.linkFatal(2503, "Coff alias");
    Symbol* target = model_.findOrCreateSymbol(model_.names.intern(symbols_[index - 1].name));
    if (symbol->kind != SymbolKind::undefined) {
      reporter_.linkError(2528, source_.fileName, symbol->name->text(), symbol->module ? symbol->module->text() : "");
      return;
    }
    symbol->kind = SymbolKind::alias;
    symbol->target = target;
    symbol->module = source_.module;
  }

  CoffReadResult abandon() {
    CoffReadResult result{false, {}};
    for (const SymbolInfo& info : symbols_)
      if (!info.aux && info.storageClass == coff::classExternal && info.section == 0 && info.value == 0) {
        result.firstUndefined = info.name;
        break;
      }
    return result;
  }

  [[noreturn]] void relocationError(const SectionInfo& section, size_t relocationOffset, size_t number, size_t count,
                                    uint32_t symbolIndex, uint32_t address) {
    const SymbolInfo* symbol = symbolIndex < symbols_.size() ? &symbols_[symbolIndex] : nullptr;
    reporter_.linkFatal(2561, source_.fileName, source_.module->text(), source_.memberBase + relocationOffset, section.name,
                        number, count, symbolIndex, address, symbol ? static_cast<uint32_t>(symbol->section) : 0u,
                        symbol ? symbol->value : 0u);
  }

  static bool locationKindOf(bool is64, uint16_t type, LocationKind& kind) {
    if (!is64) {
      switch (type) {
        case coff::i386Relocation::dir32: kind = LocationKind::offset32; return true;
        case coff::i386Relocation::dir32nb: kind = LocationKind::rva32; return true;
        case coff::i386Relocation::rel32: kind = LocationKind::offset32Self; return true;
        case coff::i386Relocation::secrel: kind = LocationKind::off32SecRel; return true;
        default: return false;
      }
    }
    switch (type) {
      case coff::amd64Relocation::addr64: kind = LocationKind::va64; return true;
      case coff::amd64Relocation::addr32: kind = LocationKind::offset32; return true;
      case coff::amd64Relocation::addr32nb: kind = LocationKind::rva32; return true;
      case coff::amd64Relocation::secrel: kind = LocationKind::off32SecRel; return true;
      default:
        if (type >= coff::amd64Relocation::rel32 && type <= coff::amd64Relocation::rel32_5) {
          kind = static_cast<LocationKind>(static_cast<int>(LocationKind::rva32FromOffset0) +
                                           (type - coff::amd64Relocation::rel32));
          return true;
        }
        return false;
    }
  }

  static uint32_t widthOf(LocationKind kind) { return kind == LocationKind::va64 ? 8 : 4; }

  void readRelocations(size_t index) {
    SectionInfo& section = sections_[index];
    Contribution* contribution = section.contribution;
    if (!contribution || section.relocationCount == 0) return;
    size_t count = section.relocationCount;
    size_t first = 0;
    if ((section.characteristics & sectionFlag::extendedRelocations) && count == 0xFFFF) {
      if (!bytes_.has(section.relocationPointer, coff::relocationSize)) formatError();
      count = bytes_.u32(section.relocationPointer);
      first = 1;
    }
    if (!bytes_.has(section.relocationPointer, uint64_t{count} * coff::relocationSize)) formatError();
    bool is64 = link_.settings.is64;
    contribution->fixups.reserve(count - first);
    for (size_t r = first; r < count; ++r) {
      size_t at = section.relocationPointer + r * coff::relocationSize;
      uint32_t address = bytes_.u32(at);
      uint32_t symbolIndex = bytes_.u32(at + 4);
      uint16_t type = bytes_.u16(at + 8);
      Fixup fixup;
      if (!locationKindOf(is64, type, fixup.location)) {
        reporter_.linkFatal(2503, format(std::string_view("Unsupported COFF relocation (type=0x%X, VA=0x%X, Index=0x%X) at "
                                                          "offset 0x%X.\nObject file '%s' (module '%s')"),
                                         type, address, symbolIndex, source_.memberBase + at, toUtf8Lossy(source_.fileName),
                                         source_.module ? source_.module->text() : std::string_view("unknown")));
      }
      if (symbolIndex >= symbols_.size() || symbols_[symbolIndex].aux || uint64_t{address} + widthOf(fixup.location) > contribution->size ||
          !contribution->data)
        relocationError(section, at, r, count, symbolIndex, address);
      fixup.offset = address;
      fixup.frameMethod = FrameMethod::group;
      fixup.frameGroup = flat_;
      const SymbolInfo& target = symbols_[symbolIndex];
      if (isExternal(target.storageClass)) {
        Symbol* symbol = target.symbol ? target.symbol : model_.findOrCreateSymbol(model_.names.intern(target.name));
        fixup.targetMethod = TargetMethod::externalSymbol;
        fixup.targetSymbol = symbol;
        symbol->flags |= symbolFlag::referenced;
      } else {
        SectionInfo* targetSection = sectionOf(target.section);
        Segment* segment = targetSection ? targetSection->segment : nullptr;
        Contribution* part = targetSection ? targetSection->contribution : nullptr;
        if (targetSection && !part && targetSection->comdatKey) {
          auto found = link_.comdats.find(targetSection->comdatKey);
          if (found != link_.comdats.end()) segment = found->second.segment, part = found->second.contribution;
        }
        if (!part) relocationError(section, at, r, count, symbolIndex, address);
        fixup.targetMethod = TargetMethod::segmentDisplacement;
        fixup.targetSegment = segment;
        fixup.targetContribution = part;
        fixup.displacement = static_cast<int64_t>(target.value);
      }
      contribution->fixups.push_back(fixup);
    }
    // Compilers write relocations in address order; sort only those that are not.
    auto byOffset = [](const Fixup& a, const Fixup& b) { return a.offset < b.offset; };
    if (!std::is_sorted(contribution->fixups.begin(), contribution->fixups.end(), byOffset))
      std::stable_sort(contribution->fixups.begin(), contribution->fixups.end(), byOffset);
  }

  void keepLineNumbers() {
    LineSource lines{source_.fileName, source_.module, bytes_, symbolTable_, static_cast<uint32_t>(symbols_.size()), {}};
    for (const SectionInfo& section : sections_) lines.sections.push_back({section.segment, section.contribution});
    ModuleLines read = readLineNumbers(lines, reporter_);
    if (!read.blocks.empty()) link_.lineModules.push_back(std::move(read));
  }

  LinkContext& link_;
  LinkModel& model_;
  Reporter& reporter_;
  const CoffSource& source_;
  ByteView bytes_;
  Group* flat_ = nullptr;
  uint64_t symbolTable_ = 0;
  uint64_t stringTable_ = 0;
  uint32_t stringTableSize_ = 0;
  std::vector<SectionInfo> sections_;
  std::vector<SymbolInfo> symbols_;
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (lower(text[i]) != lower(prefix[i])) return false;
  return true;
}

}  // namespace

CoffReadResult readCoffObject(LinkContext& link, const CoffSource& source) { return CoffReader(link, source).read(); }

ByteView coffSectionData(const ByteView& object, std::string_view sectionName) {
  if (!object.has(0, coff::fileHeaderSize)) return {};
  size_t table = coff::fileHeaderSize + object.u16(16);
  for (size_t i = 0; i < object.u16(2); ++i) {
    size_t at = table + i * coff::sectionHeaderSize;
    if (!object.has(at, coff::sectionHeaderSize)) return {};
    if (object.text(at, 8) != sectionName) continue;
    uint32_t size = object.u32(at + 16), pointer = object.u32(at + 20);
    if (!object.has(pointer, size)) return {};
    return ByteView(object.slice(pointer, size));
  }
  return {};
}

// Directives are separated by blanks. "/EXPORT:name" (MinGW writes
// "-export:" and may quote the name) exports a name; ",PRIVATE" and
// MinGW's ",data" end it. "/DEFAULTLIB:" is skipped; anything else ends the
// reading.
void readDirectives(LinkContext& link, std::string_view text, std::u16string_view fileName) {
  size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
    if (i >= text.size()) return;
    size_t end = i;
    bool quoted = false;
    while (end < text.size() && (quoted || text[end] != ' ')) {
      if (text[end] == '"') quoted = !quoted;
      ++end;
    }
    std::string_view directive = text.substr(i, end - i);
    i = end;
    if (directive.empty() || (directive[0] != '/' && directive[0] != '-')) return;
    std::string_view body = directive.substr(1);
    if (startsWithNoCase(body, "defaultlib:")) continue;
    if (!startsWithNoCase(body, "export:")) return;
    std::string name;
    for (char c : body.substr(7))
      if (c != '"') name += c;
    if (size_t comma = name.find(','); comma != std::string::npos) name.resize(comma);
    if (name.empty()) continue;
    const Name* exportName = link.model.names.intern(name);
    link.importsExports.addExport(exportName, link.model.findOrCreateSymbol(exportName), -1, fileName, link.reporter);
  }
}

}  // namespace zrk::link
