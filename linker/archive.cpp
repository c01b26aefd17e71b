#include "linker/archive.h"

#include <charconv>

#include "foundation/ustring.h"
#include "linker/coffFormat.h"
#include "linker/coffObject.h"
#include "linker/constructorLists.h"
#include "linker/omfLibrary.h"

namespace zrk::link {
namespace {

constexpr size_t memberHeaderSize = 60;
constexpr size_t longestDictionaryName = 1024;

struct Member {
  std::string name;
  uint32_t dataOffset = 0;
  ByteView data;
};

// The decimal member size at offset 48 of the header (10 characters).
bool memberSize(const ByteView& bytes, size_t header, uint64_t& size) {
  std::string_view field(reinterpret_cast<const char*>(bytes.slice(header + 48, 10).data()), 10);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), size);
  return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

class ArchiveReader {
 public:
  ArchiveReader(LinkContext& link, Library& library)
      : link_(link), library_(library), bytes_(std::span<const uint8_t>(library.content)) {}

  [[noreturn]] void formatError() { link_.reporter.linkFatal(2514, library_.fileName); }

  // The member whose header stands at offset.
  Member member(uint64_t offset) {
    if (!bytes_.has(offset, memberHeaderSize)) formatError();
    uint64_t size = 0;
    if (!memberSize(bytes_, offset, size) || !bytes_.has(offset + memberHeaderSize, size)) formatError();
    Member m;
    m.dataOffset = static_cast<uint32_t>(offset + memberHeaderSize);
    m.data = ByteView(bytes_.slice(m.dataOffset, size));
    std::string_view field(reinterpret_cast<const char*>(bytes_.slice(offset, 16).data()), 16);
    if (field[0] == '/' && field[1] >= '0' && field[1] <= '9') {
      uint64_t nameOffset = 0;
      std::string_view digits = field.substr(1);
      digits = digits.substr(0, digits.find(' '));
      std::from_chars(digits.data(), digits.data() + digits.size(), nameOffset);
      uint32_t longNames = library_.longNamesOffset;
      if (longNames && bytes_.has(uint64_t{longNames} + nameOffset, 1)) {
        std::string_view name = bytes_.text(longNames + nameOffset, longestDictionaryName);
        if (size_t end = name.find_first_of("/\n"); end != std::string_view::npos) name = name.substr(0, end);
        m.name = name;
      }
    } else {
      m.name = field.substr(0, field.find_first_of("/ "));
    }
    return m;
  }

  uint64_t next(const Member& m) { return alignUp(m.dataOffset + m.data.size(), 2); }

  void open() {
    Reporter& reporter = link_.reporter;
    uint64_t offset = archiveSignature.size();
    if (!bytes_.has(offset, memberHeaderSize) || bytes_.text(offset, 16) != "/               ") formatError();
    Member first = member(offset);
    const ByteView& d = first.data;
    if (!d.has(0, 4)) formatError();
    uint64_t count = d.bigEndian32(0);
    if (count * 4 > 0xFFFFFFFFu) reporter.linkFatal(2521, library_.fileName);
    if (!d.has(4, count * 4)) formatError();
    size_t name = 4 + count * 4;
    library_.dictionary.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
      if (name >= d.size()) formatError();
      std::string_view text = d.text(name, d.size() - name);
      if (name + text.size() >= d.size()) formatError();  // no terminating NUL
      name += text.size() + 1;
      if (text.empty()) formatError();
      if (text.size() > longestDictionaryName) {
        reporter.linkWarning(2522, library_.fileName, text);
        text = text.substr(0, longestDictionaryName);
      }
      // GNU ar lists a name once per member that defines it (COMDATs): the
      // first member serves it.
      library_.dictionary.enter(link_.model.names.intern(text), d.bigEndian32(4 + i * 4));
    }
    if (!link_.settings.noLibrarySearch) link_.model.searchList().push_back(&library_);
    // The second linker member (also "/"), then the long names "//".
    offset = next(first);
    for (int i = 0; i < 2 && bytes_.has(offset, memberHeaderSize); ++i) {
      std::string_view field = bytes_.text(offset, 16);
      if (field.substr(0, 2) == "//") {
        library_.longNamesOffset = member(offset).dataOffset;
        break;
      }
      if (field.substr(0, 2) != "/ ") break;
      offset = next(member(offset));
    }
  }

  bool pull(uint32_t offset, Symbol* wanted) {
    Member m = member(offset);
    link_.reporter.pollInterrupt();
    const Name* module = link_.model.names.intern(m.name.empty() ? toUtf8Lossy(library_.fileName) : m.name);
    if (link_.settings.reportFlags & reportFlag::modulesProcessed)
      link_.reporter.linkWarning(2527, library_.fileName, module->text());
    // A short import member names its import itself, whatever the member
    // is called (lib.exe and llvm-dlltool call every member after the DLL).
    if (isShortImport(m.data)) {
      shortImport(m.data, wanted);
      return true;
    }
    std::string_view lowerTail = m.name.size() >= 4 ? std::string_view(m.name).substr(m.name.size() - 4) : "";
    if (lowerTail == ".dll" || lowerTail == ".drv" || lowerTail == ".DLL" || lowerTail == ".DRV") {
      oldStyleImport(m, wanted);
      return true;
    }
    if (library_.dllName) {
      longImport(m.data, library_.dllName, wanted);
      return true;
    }
    if (!library_.objectsRead.insert(offset).second) return false;
    checkMachine(m.data, module);
    CoffSource source{library_.fileName, m.data, m.dataOffset, module, library_.number};
    CoffReadResult result = readCoffObject(link_, source);
    if (!result.taken) {
      becomeImportLibrary(result.firstUndefined);
      longImport(m.data, library_.dllName, wanted);
    }
    return true;
  }

 private:
  static bool isShortImport(const ByteView& data) {
    return data.has(0, coff::importHeaderSize) && data.u16(0) == 0 && data.u16(2) == 0xFFFF;
  }

  void checkMachine(const ByteView& data, const Name* module) {
    if (!data.has(0, 2)) formatError();
    uint16_t machine = data.u16(0);
    bool is64 = link_.settings.is64;
    if (machine == coffMachine::i386 && is64) link_.reporter.linkFatal(2565, module->text(), "X86", "X64");
    if (machine == coffMachine::amd64 && !is64) link_.reporter.linkFatal(2565, module->text(), "X64", "X32");
    if (machine != coffMachine::i386 && machine != coffMachine::amd64) formatError();
  }

  // The wanted symbol becomes an import of module; a "__imp_" name refers to
  // the address-table slot instead of the thunk.
  void makeImport(Symbol* wanted, const Name* module, const Name* entry, int32_t ordinal) {
    ImportName* import = link_.importsExports.addImport(module, entry, ordinal);
    if (wanted->kind != SymbolKind::undefined) return;
    wanted->kind = SymbolKind::import;
    wanted->import = import;
    if (wanted->name->text().substr(0, 6) == "__imp_") wanted->flags |= symbolFlag::throughSlot;
  }

  // Import name, DLL name and ordinal from a short import member.
  void shortImport(const ByteView& data, Symbol* wanted) {
    uint32_t sizeOfData = data.u32(12);
    constexpr size_t namesAt = coff::importHeaderSize;
    if (!data.has(namesAt, sizeOfData)) formatError();
    std::string_view name = data.text(namesAt, sizeOfData);
    size_t dllAt = namesAt + name.size() + 1;
    if (dllAt >= namesAt + sizeOfData) formatError();
    std::string_view dll = data.text(dllAt, namesAt + sizeOfData - dllAt);
    int nameType = (data.u16(18) >> 2) & 7;
    NameTable& names = link_.model.names;
    if (nameType == 0)
      makeImport(wanted, names.intern(dll), nullptr, data.u16(16));
    else
      makeImport(wanted, names.intern(dll), names.intern(undecoratedImportName(name, nameType, link_.settings.is64)), -1);
  }

  // A member of a long-format import library: ".idata$6" holds a 2-byte
  // hint and the import name.
  void longImport(const ByteView& data, const Name* dll, Symbol* wanted) {
    ByteView entry = coffSectionData(data, ".idata$6");
    if (!entry.has(0, 3)) link_.reporter.linkFatal(2503, "#377");
    makeImport(wanted, dll, link_.model.names.intern(entry.text(2, entry.size() - 2)), -1);
  }

  // A member named after its DLL. An object with a slot (".idata$5") and a
  // hint/name entry (".idata$6") is imported by the name in that entry, the
  // name the DLL exports (an export renamed by a module-definition file
  // keeps its internal name on the member's symbols). Any other member's
  // import name comes from the symbol, without "__imp_" and, on x86, the C
  // names' leading underscore.
  void oldStyleImport(const Member& m, Symbol* wanted) {
    NameTable& names = link_.model.names;
    ByteView entry = coffSectionData(m.data, ".idata$6");
    std::string_view exported = entry.size() > 2 ? entry.text(2, entry.size() - 2) : "";
    if (!exported.empty() && coffSectionData(m.data, ".idata$5").size() != 0) {
      makeImport(wanted, names.intern(m.name), names.intern(exported), -1);
      return;
    }
    std::string_view name = wanted->name->text();
    if (name.substr(0, 6) == "__imp_") name.remove_prefix(6);
    if (!link_.settings.is64 && !name.empty() && name[0] == '_') name.remove_prefix(1);
    name = name.substr(0, name.find('@'));
    makeImport(wanted, names.intern(m.name), names.intern(name), -1);
  }

  // An abandoned member: the library is a long-format import library whose
  // descriptor member names the DLL.
  void becomeImportLibrary(const std::string& firstUndefined) {
    if (firstUndefined.find("IMPORT_DESCRIPTOR") == std::string::npos) link_.reporter.linkFatal(2503, "#367");
    uint32_t offset = library_.dictionary.find(link_.model.names.intern(firstUndefined));
    if (offset == 0) link_.reporter.linkFatal(2503, "#377");
    ByteView dll = coffSectionData(member(offset).data, ".idata$6");
    if (dll.size() == 0) link_.reporter.linkFatal(2503, "#377");
    library_.dllName = link_.model.names.intern(dll.text(0, dll.size()));
  }

  LinkContext& link_;
  Library& library_;
  ByteView bytes_;
};

}  // namespace

void openArchive(LinkContext& link, Library& library) { ArchiveReader(link, library).open(); }

bool pullMember(LinkContext& link, Library& library, uint32_t offset, Symbol* wanted) {
  if (library.kind == LibraryKind::omfLibrary) return pullOmfModule(link, library, offset);
  return ArchiveReader(link, library).pull(offset, wanted);
}

size_t searchLibrary(LinkContext& link, Library& library) {
  size_t pulled = 0;
  const std::vector<Symbol*>& symbols = link.model.symbols();
  // Symbols are only ever defined, never undefined again, and a weak one
  // stays weak until defined: a symbol looked up once needs no second look.
  for (size_t& i = library.symbolsSearched; i < symbols.size(); ++i) {  // grows while members are read
    Symbol* symbol = symbols[i];
    if (symbol->kind != SymbolKind::undefined || (symbol->flags & (symbolFlag::weak | symbolFlag::searched)) ||
        isConstructorListName(link, symbol->name))
      continue;
    uint32_t offset = library.dictionary.find(symbol->name);
    if (offset == 0) continue;
    symbol->flags |= symbolFlag::searched;
    if (pullMember(link, library, offset, symbol)) ++pulled;
  }
  return pulled;
}

std::string undecoratedImportName(std::string_view name, int nameType, bool is64) {
  if (nameType == 1) return std::string(name);
  if (!name.empty() && name.front() == '?' && name.back() == 'Z') return std::string(name);
  name = name.substr(0, name.find('@'));
  if (!is64 && !name.empty() && name.front() == '_') name.remove_prefix(1);
  return std::string(name);
}

}  // namespace zrk::link
