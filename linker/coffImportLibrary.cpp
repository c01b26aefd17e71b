#include "linker/coffImportLibrary.h"

#include <algorithm>
#include <optional>
#include <string>

#include "linker/archive.h"
#include "linker/byteView.h"
#include "linker/coffFormat.h"

namespace zrk::link {
namespace {

constexpr size_t memberHeaderSize = 60;
// "__imp_" and the longest symbol name make the longest name a library
// member may list.
constexpr size_t longestSymbolName = 1018;
constexpr std::string_view slotPrefix = "__imp_";

namespace comdatSelection {
constexpr uint8_t any = 2;
constexpr uint8_t associative = 5;
}  // namespace comdatSelection

// Characteristics of the import objects' sections: readable, writable
// initialized data, or the thunk's code, with their alignments.
constexpr uint32_t idataFlags = sectionFlag::writableData;
constexpr uint32_t align1 = 0x100000, align2 = 0x200000, align4 = 0x300000, align8 = 0x400000;
constexpr uint32_t thunkFlags = sectionFlag::codeSection | align2 | sectionFlag::comdat;
constexpr uint32_t sectionClassValue = idataFlags;  // what a section-class symbol of ".idata$4/5" holds

struct Relocation {
  uint32_t offset;
  uint32_t symbol;  // its index in the symbol table
  uint16_t type;
};

struct ObjectSection {
  const char* name;
  uint32_t characteristics;
  std::string data;
  std::vector<Relocation> relocations;
};

// The auxiliary record of a COMDAT section's definition symbol.
struct SectionDefinition {
  uint8_t selection;
  uint16_t associatedSection = 0;
};

struct ObjectSymbol {
  std::string_view name;  // lives as long as the object is being built
  int16_t section;
  uint8_t storageClass;
  uint32_t value = 0;
  uint16_t type = 0;
  std::optional<SectionDefinition> definition;
};

constexpr uint16_t functionType = 0x20;
constexpr uint8_t classSection = 104;

ObjectSymbol external(std::string_view name, int16_t section, uint16_t type = 0) {
  return {name, section, coff::classExternal, 0, type, std::nullopt};
}
ObjectSymbol sectionClass(std::string_view name, int16_t section) {
  return {name, section, classSection, sectionClassValue, 0, std::nullopt};
}
ObjectSymbol staticSymbol(std::string_view name, int16_t section, std::optional<SectionDefinition> definition = std::nullopt) {
  return {name, section, coff::classStatic, 0, 0, definition};
}

std::string nulTerminated(std::string_view text) { return std::string(text) + '\0'; }

// One COFF object: the file header, the section table, each section's data
// followed by its relocations, the symbol table, the string table.
class ObjectWriter {
 public:
  ObjectWriter(uint16_t machine, uint16_t characteristics) : machine_(machine), characteristics_(characteristics) {}

  void section(ObjectSection section) { sections_.push_back(std::move(section)); }
  // Returns the symbol's index (auxiliary records count).
  uint32_t symbol(ObjectSymbol symbol) {
    const uint32_t index = symbolCount_;
    symbolCount_ += symbol.definition ? 2 : 1;
    symbols_.push_back(std::move(symbol));
    return index;
  }

  // Appends the object to out.
  void build(ByteBuffer& out) const {
    size_t position = coff::fileHeaderSize + sections_.size() * coff::sectionHeaderSize;
    std::vector<size_t> dataAt;
    for (const ObjectSection& s : sections_) {
      dataAt.push_back(position);
      position += s.data.size() + s.relocations.size() * coff::relocationSize;
    }
    out.put16(machine_);
    out.put16(static_cast<uint16_t>(sections_.size()));
    out.put32(0);  // time stamp: the library is the same for the same exports
    out.put32(static_cast<uint32_t>(position));
    out.put32(symbolCount_);
    out.put16(0);
    out.put16(characteristics_);
    for (size_t i = 0; i < sections_.size(); ++i) {
      const ObjectSection& s = sections_[i];
      putName(out, s.name, 8);
      out.put32(0);  // virtual size
      out.put32(0);  // virtual address
      out.put32(static_cast<uint32_t>(s.data.size()));
      out.put32(static_cast<uint32_t>(dataAt[i]));
      out.put32(s.relocations.empty() ? 0 : static_cast<uint32_t>(dataAt[i] + s.data.size()));
      out.put32(0);  // line numbers
      out.put16(static_cast<uint16_t>(s.relocations.size()));
      out.put16(0);
      out.put32(s.characteristics);
    }
    for (const ObjectSection& s : sections_) {
      out.putText(s.data);
      for (const Relocation& r : s.relocations) {
        out.put32(r.offset);
        out.put32(r.symbol);
        out.put16(r.type);
      }
    }
    size_t stringsSize = 4;
    for (const ObjectSymbol& symbol : symbols_) {
      if (symbol.name.size() <= 8) {
        putName(out, symbol.name, 8);
      } else {
        out.put32(0);
        out.put32(static_cast<uint32_t>(stringsSize));
        stringsSize += symbol.name.size() + 1;
      }
      out.put32(symbol.value);
      out.put16(static_cast<uint16_t>(symbol.section));
      out.put16(symbol.type);
      out.put8(symbol.storageClass);
      out.put8(symbol.definition ? 1 : 0);
      if (const std::optional<SectionDefinition>& d = symbol.definition) {
        const ObjectSection& s = sections_[static_cast<size_t>(symbol.section) - 1];
        out.put32(static_cast<uint32_t>(s.data.size()));
        out.put16(static_cast<uint16_t>(s.relocations.size()));
        out.put16(0);  // line numbers
        out.put32(0);  // checksum
        out.put16(d->associatedSection);
        out.put8(d->selection);
        out.zeros(3);
      }
    }
    out.put32(static_cast<uint32_t>(stringsSize));
    for (const ObjectSymbol& symbol : symbols_) {
      if (symbol.name.size() <= 8) continue;
      out.putText(symbol.name);
      out.put8(0);
    }
  }

 private:
  static void putName(ByteBuffer& out, std::string_view name, size_t width) {
    out.putText(name);
    out.zeros(width - name.size());
  }

  uint16_t machine_, characteristics_;
  std::vector<ObjectSection> sections_;
  std::vector<ObjectSymbol> symbols_;
  uint32_t symbolCount_ = 0;
};

// A member: its object's place in the buffer of all objects, and the
// public name the linker member lists for it (and, for an export, that
// name after "__imp_").
struct Member {
  size_t at = 0, size = 0;
  std::string_view symbol;
  bool withSlot = false;
};

class LibraryBuilder {
 public:
  explicit LibraryBuilder(LinkContext& link)
      : link_(link),
        is64_(link.settings.is64),
        slot_(is64_ ? 8 : 4),
        imageRelative_(is64_ ? coff::amd64Relocation::addr32nb : coff::i386Relocation::dir32nb),
        slotAlignment_(is64_ ? align8 : align4),
        base_(link.model.names.intern(dllBaseName(link.settings.moduleName))->text()),
        dll_(base_ + ".dll"),
        descriptor_("__IMPORT_DESCRIPTOR_" + base_),
        nullThunk_("\x7f" + base_ + "_NULL_THUNK_DATA") {}

  std::vector<uint8_t> build() {
    const ImportsExports& table = link_.importsExports;
    if (table.exportsByOrdinal().empty()) return {};
    std::vector<Member> members;
    members.reserve(3 + table.exportsByOrdinal().size());
    // Room for the objects: an export's takes about 600 bytes besides its
    // names (the thunk, the slot and the export name).
    size_t room = 2048;
    for (const ExportRecord* record : table.exportsByOrdinal()) room += 640 + 2 * symbolNameOf(*record).size() + record->name->length;
    objects_.bytes.reserve(room);
    members.push_back(descriptorMember());
    members.push_back(nullDescriptorMember());
    members.push_back(nullThunkMember());
    for (const ExportRecord* record : table.exportsByOrdinal()) members.push_back(exportMember(*record));
    return archive(members);
  }

 private:
  ObjectWriter object() const {
    return is64_ ? ObjectWriter(coffMachine::amd64, pe::fileFlag::largeAddressAware)
                 : ObjectWriter(coffMachine::i386, pe::fileFlag::machine32Bit);
  }

  // Appends the object to the buffer of all objects.
  Member add(const ObjectWriter& o, std::string_view symbol, bool withSlot = false) {
    Member m{objects_.size(), 0, symbol, withSlot};
    o.build(objects_);
    m.size = objects_.size() - m.at;
    return m;
  }

  Member descriptorMember() {
    ObjectWriter o = object();
    // Symbol indexes: 0 the descriptor, 1 ".idata$2", 2 ".idata$6",
    // 3 ".idata$4", 4 ".idata$5".
    o.section({".idata$2", idataFlags | align1, std::string(pe::importDescriptorSize, '\0'),
               {{0, 3, imageRelative_}, {pe::importDescriptorName, 2, imageRelative_},
                {pe::importDescriptorTable, 4, imageRelative_}}});
    o.section({".idata$6", idataFlags | align2, nulTerminated(dll_), {}});
    o.symbol(external(descriptor_, 1));
    o.symbol(sectionClass(".idata$2", 1));
    o.symbol(staticSymbol(".idata$6", 2));
    o.symbol(sectionClass(".idata$4", 0));
    o.symbol(sectionClass(".idata$5", 0));
    o.symbol(external("__NULL_IMPORT_DESCRIPTOR", 0));
    o.symbol(external(nullThunk_, 0));
    return add(o, descriptor_);
  }

  Member nullDescriptorMember() {
    ObjectWriter o = object();
    o.section({".idata$3", idataFlags | align1, std::string(pe::importDescriptorSize, '\0'), {}});
    o.symbol(external("__NULL_IMPORT_DESCRIPTOR", 1));
    return add(o, "__NULL_IMPORT_DESCRIPTOR");
  }

  Member nullThunkMember() {
    ObjectWriter o = object();
    o.section({".idata$5", idataFlags | slotAlignment_, std::string(slot_, '\0'), {}});
    o.section({".idata$4", idataFlags | slotAlignment_, std::string(slot_, '\0'), {}});
    o.symbol(external(nullThunk_, 1));
    return add(o, nullThunk_);
  }

  // The name the export's object defines: the exported symbol's, or that
  // of the decorated public a module-definition name was bound to.
  static std::string_view symbolNameOf(const ExportRecord& record) {
    const Symbol* symbol = record.symbol;
    if (symbol->kind == SymbolKind::publicSymbol && symbol->target) symbol = symbol->target;
    return symbol->name->text();
  }

  // The export's hint: its index in the image's export name table.
  uint16_t hintOf(const ExportRecord& record) const {
    const std::vector<ExportRecord*>& byName = link_.importsExports.exportsByName();
    auto at = std::lower_bound(byName.begin(), byName.end(), &record,
                               [](const ExportRecord* x, const ExportRecord* y) { return nameBefore(x->name, y->name); });
    while (at != byName.end() && *at != &record) ++at;
    return static_cast<uint16_t>(at - byName.begin());
  }

  Member exportMember(const ExportRecord& record) {
    const std::string_view name = symbolNameOf(record);
    if (name.size() > longestSymbolName) link_.reporter.linkFatal(2503, "Can't create import library");
    const std::string slotName = std::string(slotPrefix) + std::string(name);
    std::string hintName(2, '\0');
    const uint16_t hint = hintOf(record);
    hintName[0] = static_cast<char>(hint & 0xFF), hintName[1] = static_cast<char>(hint >> 8);
    hintName += nulTerminated(record.name->text());

    ObjectWriter o = object();
    // Symbol indexes: 0 ".text" (and its definition), 2 the thunk,
    // 3 ".idata$5", 5 the slot, 6 ".idata$4", 8 ".idata$6", 10 the descriptor.
    constexpr uint32_t slotSymbol = 5, nameEntrySymbol = 8;
    const uint16_t jump = is64_ ? coff::amd64Relocation::rel32 : coff::i386Relocation::dir32;
    o.section({".text", thunkFlags, std::string("\xFF\x25\0\0\0\0", 6), {{2, slotSymbol, jump}}});
    const uint32_t slotFlags = idataFlags | slotAlignment_ | sectionFlag::comdat;
    o.section({".idata$5", slotFlags, std::string(slot_, '\0'), {{0, nameEntrySymbol, imageRelative_}}});
    o.section({".idata$4", slotFlags, std::string(slot_, '\0'), {{0, nameEntrySymbol, imageRelative_}}});
    o.section({".idata$6", idataFlags | align2 | sectionFlag::comdat, hintName, {}});
    const SectionDefinition withThunk{comdatSelection::associative, 1};
    o.symbol(staticSymbol(".text", 1, SectionDefinition{comdatSelection::any}));
    o.symbol(external(name, 1, functionType));
    o.symbol(staticSymbol(".idata$5", 2, withThunk));
    o.symbol(external(slotName, 2));
    o.symbol(staticSymbol(".idata$4", 3, withThunk));
    o.symbol(staticSymbol(".idata$6", 4, withThunk));
    o.symbol(external(descriptor_, 0));
    return add(o, name, true);
  }

  static void putHeader(ByteBuffer& out, std::string_view name, size_t size) {
    auto field = [&](std::string_view text, size_t width) {
      out.putText(text);
      for (size_t i = text.size(); i < width; ++i) out.put8(' ');
    };
    field(name, 16);
    field("0", 12);  // date
    field("0", 6);   // owner
    field("0", 6);   // group
    field("0", 8);   // mode
    field(std::to_string(size), 10);
    out.putText("`\n");
  }

  static void putMember(ByteBuffer& out, std::string_view name, std::span<const uint8_t> data) {
    putHeader(out, name, data.size());
    out.put(data);
    if (out.size() & 1) out.put8('\n');
  }

  std::vector<uint8_t> archive(const std::vector<Member>& members) const {
    // Ended as GNU ar ends long names: LLVM's archive reader takes an
    // archive with one linker member for a GNU archive and wants "/\n".
    const std::string longNames = dll_ + "/\n";
    size_t symbolCount = 0, namesSize = 0;
    for (const Member& m : members) {
      symbolCount += m.withSlot ? 2 : 1;
      namesSize += m.withSlot ? 2 * m.symbol.size() + slotPrefix.size() + 2 : m.symbol.size() + 1;
    }
    const size_t linkerMemberSize = 4 + 4 * symbolCount + namesSize;
    // Member header offsets, behind "!<arch>\n", the linker member and the
    // long names.
    size_t offset = archiveSignature.size() + memberHeaderSize + alignUp(linkerMemberSize, 2) + memberHeaderSize +
                    alignUp(longNames.size(), 2);
    ByteBuffer linker;
    linker.bytes.reserve(linkerMemberSize);
    putBigEndian(linker, static_cast<uint32_t>(symbolCount));
    for (const Member& m : members) {
      for (int i = m.withSlot ? 2 : 1; i > 0; --i) putBigEndian(linker, static_cast<uint32_t>(offset));
      offset += memberHeaderSize + alignUp(m.size, 2);
    }
    for (const Member& m : members) {
      linker.putText(m.symbol);
      linker.put8(0);
      if (!m.withSlot) continue;
      linker.putText(slotPrefix);
      linker.putText(m.symbol);
      linker.put8(0);
    }

    ByteBuffer out;
    out.bytes.reserve(offset);
    out.putText(archiveSignature);
    putMember(out, "/", linker.bytes);
    putMember(out, "//", {reinterpret_cast<const uint8_t*>(longNames.data()), longNames.size()});
    for (const Member& m : members) putMember(out, "/0", std::span<const uint8_t>(objects_.bytes).subspan(m.at, m.size));
    return std::move(out.bytes);
  }

  static void putBigEndian(ByteBuffer& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.put8(static_cast<uint8_t>(value >> shift));
  }

  LinkContext& link_;
  const bool is64_;
  const uint32_t slot_;
  const uint16_t imageRelative_;
  const uint32_t slotAlignment_;
  const std::string base_, dll_, descriptor_, nullThunk_;
  ByteBuffer objects_;  // every member's object, one after another
};

}  // namespace

std::string dllBaseName(std::string_view moduleName) {
  size_t start = moduleName.find_last_of("/:\\");
  if (start != std::string_view::npos) moduleName.remove_prefix(start + 1);
  return std::string(moduleName.substr(0, moduleName.rfind('.')));
}

std::vector<uint8_t> buildCoffImportLibrary(LinkContext& link) { return LibraryBuilder(link).build(); }

}  // namespace zrk::link
