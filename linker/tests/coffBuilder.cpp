#include "linker/tests/coffBuilder.h"

#include <cstdio>

namespace zrk::link::testing {
namespace {

void put16(std::string& out, uint16_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>(v >> 8); }
void put32(std::string& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, static_cast<uint16_t>(v >> 16)); }
void putBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

std::string le32(uint32_t value) {
  std::string out;
  put32(out, value);
  return out;
}

int CoffBuilder::section(std::string name, uint32_t characteristics, std::string data, std::vector<Relocation> relocations) {
  sections.push_back({std::move(name), characteristics, std::move(data), 0, std::move(relocations), {}});
  return static_cast<int>(sections.size());
}

uint32_t CoffBuilder::symbol(std::string name, uint32_t value, int16_t section, uint8_t storageClass,
                             std::vector<std::array<uint8_t, 18>> aux) {
  uint32_t index = 0;
  for (const Symbol& s : symbols) index += 1 + static_cast<uint32_t>(s.aux.size());
  symbols.push_back({std::move(name), value, section, storageClass, std::move(aux)});
  return index;
}

std::string CoffBuilder::build() const {
  std::string strings;  // after the 4-byte size
  auto nameField = [&](const std::string& name, bool isSection) {
    std::string field(8, '\0');
    // An empty name can only be written as an empty string in the table.
    if (name.size() <= 8 && !name.empty()) {
      field.replace(0, name.size(), name);
      return field;
    }
    uint32_t offset = 4 + static_cast<uint32_t>(strings.size());
    strings += name + '\0';
    if (isSection) {
      std::string text = "/";
      text += std::to_string(offset);
      field.replace(0, text.size(), text);
    } else {
      field = std::string(4, '\0') + le32(offset);
    }
    return field;
  };
  uint32_t position = 20 + 40 * static_cast<uint32_t>(sections.size());
  std::vector<uint32_t> rawAt, relocAt;
  for (const Section& s : sections) {
    rawAt.push_back(s.data.empty() ? 0 : position);
    position += static_cast<uint32_t>(s.data.size());
    relocAt.push_back(s.relocations.empty() ? 0 : position);
    position += 10 * static_cast<uint32_t>(s.relocations.size());
  }
  std::vector<uint32_t> linesAt;
  for (const Section& s : sections) {
    linesAt.push_back(s.lineNumbers.empty() ? 0 : position);
    position += static_cast<uint32_t>(s.lineNumbers.size());
  }
  uint32_t symbolCount = 0;
  for (const Symbol& s : symbols) symbolCount += 1 + static_cast<uint32_t>(s.aux.size());

  std::string out;
  put16(out, machine);
  put16(out, static_cast<uint16_t>(sections.size()));
  put32(out, 0);
  put32(out, position);
  put32(out, symbolCount);
  put16(out, 0);
  put16(out, 0);
  for (size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    out += nameField(s.name, true);
    put32(out, 0);
    put32(out, 0);
    put32(out, s.data.empty() ? s.bssSize : static_cast<uint32_t>(s.data.size()));
    put32(out, rawAt[i]);
    put32(out, relocAt[i]);
    put32(out, linesAt[i]);
    put16(out, static_cast<uint16_t>(s.relocations.size()));
    put16(out, static_cast<uint16_t>(s.lineNumbers.size() / 6));
    put32(out, s.characteristics);
  }
  for (const Section& s : sections) {
    out += s.data;
    for (const Relocation& r : s.relocations) {
      put32(out, r.address);
      put32(out, r.symbol);
      put16(out, r.type);
    }
  }
  for (const Section& s : sections) out += s.lineNumbers;
  for (const Symbol& s : symbols) {
    out += nameField(s.name, false);
    put32(out, s.value);
    put16(out, static_cast<uint16_t>(s.section));
    put16(out, s.type);
    out += static_cast<char>(s.storageClass);
    out += static_cast<char>(s.aux.size());
    for (size_t a = 0; a < s.aux.size(); ++a) {
      std::string aux(reinterpret_cast<const char*>(s.aux[a].data()), s.aux[a].size());
      if (a == 0 && s.lineSection > 0) aux.replace(8, 4, le32(linesAt[s.lineSection - 1] + 6 * s.lineEntry));
      out += aux;
    }
  }
  put32(out, 4 + static_cast<uint32_t>(strings.size()));
  return out + strings;
}

std::string shortImportMember(uint16_t machine, const std::string& name, const std::string& dll, int nameType,
                              uint16_t ordinalOrHint) {
  std::string out;
  put16(out, 0);
  put16(out, 0xFFFF);
  put16(out, 0);
  put16(out, machine);
  put32(out, 0);
  put32(out, static_cast<uint32_t>(name.size() + dll.size() + 2));
  put16(out, ordinalOrHint);
  put16(out, static_cast<uint16_t>(nameType << 2));  // code import
  return out + name + '\0' + dll + '\0';
}

std::string buildArchive(const std::vector<ArchiveMember>& members) {
  auto header = [](const std::string& name, size_t size) {
    char text[61];
    std::snprintf(text, sizeof text, "%-16s%-12s%-6s%-6s%-8s%-10zu`\n", name.c_str(), "0", "0", "0", "0", size);
    return std::string(text, 60);
  };
  auto padded = [](std::string bytes) {
    if (bytes.size() % 2) bytes += '\n';
    return bytes;
  };
  std::string longNames;
  std::vector<std::string> memberNames;
  for (const ArchiveMember& m : members) {
    if (m.name.size() <= 15) {
      memberNames.push_back(m.name + "/");
    } else {
      memberNames.push_back('/' + std::to_string(longNames.size()));
      longNames += m.name + "/\n";
    }
  }
  size_t symbolCount = 0, nameBytes = 0;
  for (const ArchiveMember& m : members)
    for (const std::string& s : m.symbols) ++symbolCount, nameBytes += s.size() + 1;
  size_t linkerSize = 4 + 4 * symbolCount + nameBytes;
  size_t offset = 8 + 60 + linkerSize + linkerSize % 2;
  if (!longNames.empty()) offset += 60 + longNames.size() + longNames.size() % 2;
  std::string linker;
  putBig32(linker, static_cast<uint32_t>(symbolCount));
  std::string names;
  std::string body;
  for (size_t i = 0; i < members.size(); ++i) {
    for (const std::string& s : members[i].symbols) {
      putBig32(linker, static_cast<uint32_t>(offset));
      names += s + '\0';
    }
    std::string member = header(memberNames[i], members[i].bytes.size()) + padded(members[i].bytes);
    body += member;
    offset += member.size();
  }
  linker += names;
  std::string out = "!<arch>\n" + header("/", linker.size()) + padded(linker);
  if (!longNames.empty()) out += header("//", longNames.size()) + padded(longNames);
  return out + body;
}

std::vector<ArchiveMember> dlltoolMembers(uint16_t machine, const std::string& stem, const std::string& dll,
                                          const std::vector<std::string>& functions) {
  const bool is64 = machine == coffMachine::amd64;
  const uint32_t slot = is64 ? 8 : 4;
  const uint16_t imageRelative = is64 ? coff::amd64Relocation::addr32nb : coff::i386Relocation::dir32nb;
  const uint32_t idata = sectionFlag::writableData | align4;
  const std::string c = is64 ? "" : "_";  // the C names' prefix
  const std::string head = c + "_head_" + stem, iname = c + stem + "_iname";
  std::vector<ArchiveMember> members;

  CoffBuilder h;
  h.machine = machine;
  int descriptor = h.section(".idata$2", idata, std::string(20, '\0'), {{0, 0, imageRelative}, {12, 4, imageRelative}, {16, 1, imageRelative}});
  int addresses = h.section(".idata$5", idata, "");
  int lookups = h.section(".idata$4", idata, "");
  h.symbol(".idata$4", 0, static_cast<int16_t>(lookups), coff::classStatic);
  h.symbol(".idata$5", 0, static_cast<int16_t>(addresses), coff::classStatic);
  h.symbol(".idata$2", 0, static_cast<int16_t>(descriptor), coff::classStatic);
  h.symbol(head, 0, static_cast<int16_t>(descriptor));
  h.symbol(iname, 0, 0);
  members.push_back({stem + "h.o", h.build(), {head}});

  for (size_t i = 0; i < functions.size(); ++i) {
    const std::string& name = functions[i];
    CoffBuilder s;
    s.machine = machine;
    // jmp *slot: relative to the next instruction on x64, absolute on x86.
    s.section(".text", sectionFlag::codeSection | align4, std::string("\xFF\x25\0\0\0\0\x90\x90", 8),
              {{2, 5, is64 ? coff::amd64Relocation::rel32 : coff::i386Relocation::dir32}});
    s.section(".idata$7", idata, std::string(4, '\0'), {{0, 6, imageRelative}});
    s.section(".idata$5", idata, std::string(slot, '\0'), {{0, 3, imageRelative}});
    s.section(".idata$4", idata, std::string(slot, '\0'), {{0, 3, imageRelative}});
    std::string hintName = std::string(2, '\0') + name + '\0';
    if (hintName.size() % 2) hintName += '\0';
    int names = s.section(".idata$6", sectionFlag::writableData | align2, hintName);
    s.symbol(".text", 0, 1, coff::classStatic);
    s.symbol(".idata$5", 0, 3, coff::classStatic);
    s.symbol(".idata$4", 0, 4, coff::classStatic);
    s.symbol(".idata$6", 0, static_cast<int16_t>(names), coff::classStatic);
    s.symbol(c + name, 0, 1);
    s.symbol("__imp_" + c + name, 0, 3);
    s.symbol(head, 0, 0);
    char member[32];
    std::snprintf(member, sizeof member, "s%05zu.o", i + 1);
    members.push_back({stem + member, s.build(), {c + name, "__imp_" + c + name}});
  }

  CoffBuilder t;
  t.machine = machine;
  t.section(".idata$4", idata, std::string(slot, '\0'));
  t.section(".idata$5", idata, std::string(slot, '\0'));
  std::string dllName = dll + '\0';
  dllName.resize((dllName.size() + 3) / 4 * 4, '\0');
  int name = t.section(".idata$7", idata, dllName);
  t.symbol(iname, 0, static_cast<int16_t>(name));
  members.push_back({stem + "t.o", t.build(), {iname}});
  return members;
}

}  // namespace zrk::link::testing
