// The COFF import libraries the linker writes (-implib:, -l, and the run of
// -defToImportLib:), taken apart member by member and object by object, and
// linked against by the linker itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

uint16_t little16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8);
}
uint32_t little32(const std::string& bytes, size_t at) { return little16(bytes, at) | uint32_t{little16(bytes, at + 2)} << 16; }

struct Member {
  std::string name;  // the header's name field, blanks removed
  size_t header = 0;
  std::string data;
};

std::vector<Member> membersOf(const std::string& archive) {
  std::vector<Member> members;
  EXPECT_EQ(archive.substr(0, 8), "!<arch>\n");
  for (size_t at = 8; at < archive.size();) {
    Member m;
    m.header = at;
    m.name = archive.substr(at, 16);
    m.name.erase(m.name.find_last_not_of(' ') + 1);
    EXPECT_EQ(archive.substr(at + 16, 32), "0           0     0     0       ") << m.name;
    EXPECT_EQ(archive.substr(at + 58, 2), "`\n");
    const size_t size = std::stoul(archive.substr(at + 48, 10));
    m.data = archive.substr(at + 60, size);
    at += 60 + size;
    if (at & 1) {
      EXPECT_EQ(archive.at(at), '\n');
      ++at;
    }
    members.push_back(m);
  }
  return members;
}

// One COFF object of the library, taken apart.
struct ObjectView {
  struct Section {
    std::string name, data;
    uint32_t rawPointer, relocationPointer, characteristics;
    std::vector<std::tuple<uint32_t, std::string, uint16_t>> relocations;  // offset, symbol, type
  };
  struct Symbol {
    std::string name;
    uint32_t value;
    int16_t section;
    uint8_t storageClass;
    uint8_t auxCount;
    std::string aux;  // its auxiliary records
  };
  uint16_t machine, characteristics;
  std::vector<Section> sections;
  std::vector<Symbol> symbols;  // auxiliary records skipped

  explicit ObjectView(const std::string& o) {
    machine = little16(o, 0);
    characteristics = little16(o, 18);
    const size_t symbolTable = little32(o, 8), symbolCount = little32(o, 12), strings = symbolTable + 18 * symbolCount;
    EXPECT_EQ(little32(o, 4), 0u);  // time stamp
    EXPECT_EQ(little16(o, 16), 0u);  // no optional header
    std::vector<std::string> names(symbolCount);
    for (size_t i = 0; i < symbolCount; ++i) {
      const size_t at = symbolTable + 18 * i;
      std::string name = little32(o, at) == 0 ? std::string(o.c_str() + strings + little32(o, at + 4)) : o.substr(at, 8);
      name = name.substr(0, name.find('\0'));
      names[i] = name;
      const uint8_t aux = static_cast<uint8_t>(o.at(at + 17));
      symbols.push_back({name, little32(o, at + 8), static_cast<int16_t>(little16(o, at + 12)), static_cast<uint8_t>(o.at(at + 16)),
                         aux, o.substr(at + 18, 18u * aux)});
      i += aux;
    }
    EXPECT_EQ(little32(o, strings), o.size() - strings) << "the string table ends the object";
    for (size_t i = 0; i < little16(o, 2); ++i) {
      const size_t at = 20 + 40 * i;
      Section s{o.substr(at, 8), o.substr(little32(o, at + 20), little32(o, at + 16)), little32(o, at + 20),
                little32(o, at + 24), little32(o, at + 36), {}};
      s.name = s.name.substr(0, s.name.find('\0'));
      for (size_t r = 0; r < little16(o, at + 32); ++r) {
        const size_t entry = s.relocationPointer + 10 * r;
        s.relocations.emplace_back(little32(o, entry), names.at(little32(o, entry + 4)), little16(o, entry + 8));
      }
      sections.push_back(s);
    }
  }

  std::vector<std::string> symbolNames() const {
    std::vector<std::string> list;
    for (const Symbol& s : symbols) list.push_back(s.name);
    return list;
  }
};

struct Target {
  bool is64;
  std::vector<std::string> options;
  std::string c;  // the C names' prefix
  uint32_t slot;
  uint16_t imageRelative, jump;
  uint16_t machine, characteristics;
};

const Target targets[] = {
    {false, {}, "_", 4, coff::i386Relocation::dir32nb, coff::i386Relocation::dir32, coffMachine::i386, 0x100},
    {true, {"-machine:x64"}, "", 8, coff::amd64Relocation::addr32nb, coff::amd64Relocation::rel32, coffMachine::amd64, 0x20},
};

void PrintTo(const Target& t, std::ostream* os) { *os << (t.is64 ? "x64" : "x86"); }

class ImportLibraryWriter : public ::testing::TestWithParam<Target> {
 protected:
  // app.dll: the functions f and g, exported by a module-definition file
  // under their C names (bound to the decorated publics on x86).
  void writeDll(const std::string& definition) const {
    CoffBuilder object;
    object.machine = GetParam().machine;
    object.section(".text", textSection, "\xC3\xC3");
    object.symbol(GetParam().c + "f", 0, 1);
    object.symbol(GetParam().c + "g", 1, 1);
    dir.write("app.obj", object.build());
    dir.write("app.def", definition);
  }
  LinkOutcome link(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), GetParam().options.begin(), GetParam().options.end());
    arguments.insert(arguments.begin(), "-q");
    return runLinkWith(arguments);
  }
  ScratchDirectory dir;
};

TEST_P(ImportLibraryWriter, ArchiveOfDescriptorNullsAndOneObjectPerExport) {
  const Target& t = GetParam();
  writeDll("LIBRARY app\nEXPORTS\n  g @2\n  f @1\n");
  LinkOutcome made = link({"-implib:app.lib", "app.obj", "app.def"});
  ASSERT_EQ(made.result, 0) << made.out;
  const std::vector<Member> members = membersOf(dir.read("app.lib"));
  std::vector<std::string> names;
  for (const Member& m : members) {
    names.push_back(m.name);
    EXPECT_EQ(m.header % 2, 0u) << m.name;
  }
  ASSERT_EQ(names, (std::vector<std::string>{"/", "//", "/0", "/0", "/0", "/0", "/0"}));
  EXPECT_EQ(members[1].data, "app.dll/\n");

  // The linker member: big-endian count and offsets, names in member order.
  const std::string& linker = members[0].data;
  const std::vector<std::string> symbols = {"__IMPORT_DESCRIPTOR_app", "__NULL_IMPORT_DESCRIPTOR", "\x7f" "app_NULL_THUNK_DATA",
                                            t.c + "f", "__imp_" + t.c + "f", t.c + "g", "__imp_" + t.c + "g"};
  const size_t ownerOf[] = {2, 3, 4, 5, 5, 6, 6};
  ASSERT_EQ(bigEndian32(linker, 0), symbols.size());
  std::string expectedNames;
  for (size_t i = 0; i < symbols.size(); ++i) {
    EXPECT_EQ(bigEndian32(linker, 4 + 4 * i), members[ownerOf[i]].header) << symbols[i];
    expectedNames += symbols[i] + '\0';
  }
  EXPECT_EQ(linker.substr(4 + 4 * symbols.size()), expectedNames);

  for (size_t i = 2; i < members.size(); ++i) {
    ObjectView object(members[i].data);
    EXPECT_EQ(object.machine, t.machine);
    EXPECT_EQ(object.characteristics, t.characteristics);
  }
  const uint16_t r = t.imageRelative;
  ObjectView descriptor(members[2].data);
  ASSERT_EQ(descriptor.sections.size(), 2u);
  EXPECT_EQ(descriptor.sections[0].name, ".idata$2");
  EXPECT_EQ(descriptor.sections[0].data, std::string(20, '\0'));
  EXPECT_EQ(descriptor.sections[0].rawPointer, 100u);
  EXPECT_EQ(descriptor.sections[0].relocationPointer, 120u);
  EXPECT_EQ(descriptor.sections[0].characteristics, 0xC0100040u);
  using Relocations = std::vector<std::tuple<uint32_t, std::string, uint16_t>>;
  EXPECT_EQ(descriptor.sections[0].relocations, (Relocations{{0, ".idata$4", r}, {12, ".idata$6", r}, {16, ".idata$5", r}}));
  EXPECT_EQ(descriptor.sections[1].name, ".idata$6");
  EXPECT_EQ(descriptor.sections[1].data, std::string("app.dll\0", 8));
  EXPECT_EQ(descriptor.sections[1].rawPointer, 150u);
  EXPECT_EQ(descriptor.sections[1].characteristics, 0xC0200040u);
  EXPECT_EQ(descriptor.symbolNames(), (std::vector<std::string>{"__IMPORT_DESCRIPTOR_app", ".idata$2", ".idata$6", ".idata$4",
                                                                ".idata$5", "__NULL_IMPORT_DESCRIPTOR",
                                                                "\x7f" "app_NULL_THUNK_DATA"}));
  struct Expected {
    int16_t section;
    uint8_t storageClass;
    uint32_t value;
  };
  const Expected descriptorSymbols[] = {{1, 2, 0}, {1, 104, 0xC0000040}, {2, 3, 0}, {0, 104, 0xC0000040},
                                        {0, 104, 0xC0000040}, {0, 2, 0}, {0, 2, 0}};
  for (size_t i = 0; i < descriptor.symbols.size(); ++i) {
    EXPECT_EQ(descriptor.symbols[i].section, descriptorSymbols[i].section) << i;
    EXPECT_EQ(descriptor.symbols[i].storageClass, descriptorSymbols[i].storageClass) << i;
    EXPECT_EQ(descriptor.symbols[i].value, descriptorSymbols[i].value) << i;
  }

  ObjectView nullDescriptor(members[3].data);
  ASSERT_EQ(nullDescriptor.sections.size(), 1u);
  EXPECT_EQ(nullDescriptor.sections[0].name, ".idata$3");
  EXPECT_EQ(nullDescriptor.sections[0].rawPointer, 60u);
  EXPECT_EQ(nullDescriptor.sections[0].data, std::string(20, '\0'));
  EXPECT_EQ(nullDescriptor.sections[0].characteristics, 0xC0100040u);
  EXPECT_EQ(nullDescriptor.symbolNames(), std::vector<std::string>{"__NULL_IMPORT_DESCRIPTOR"});
  EXPECT_EQ(nullDescriptor.symbols[0].section, 1);

  const uint32_t slotAlignment = t.is64 ? 0x400000 : 0x300000;
  ObjectView nullThunk(members[4].data);
  ASSERT_EQ(nullThunk.sections.size(), 2u);
  EXPECT_EQ(nullThunk.sections[0].name, ".idata$5");
  EXPECT_EQ(nullThunk.sections[1].name, ".idata$4");
  EXPECT_EQ(nullThunk.sections[0].rawPointer, 100u);
  EXPECT_EQ(nullThunk.sections[1].rawPointer, 100u + t.slot);
  for (const ObjectView::Section& s : nullThunk.sections) {
    EXPECT_EQ(s.data, std::string(t.slot, '\0'));
    EXPECT_EQ(s.characteristics, 0xC0000040u | slotAlignment);
  }
  EXPECT_EQ(nullThunk.symbolNames(), std::vector<std::string>{"\x7f" "app_NULL_THUNK_DATA"});

  for (int which = 0; which < 2; ++which) {
    const std::string name = which == 0 ? "f" : "g";
    ObjectView e(members[5 + which].data);
    ASSERT_EQ(e.sections.size(), 4u);
    const uint32_t at[] = {180, 196, 206 + t.slot, 216 + 2 * t.slot};
    const char* sectionNames[] = {".text", ".idata$5", ".idata$4", ".idata$6"};
    const uint32_t flags[] = {0x60201020, 0xC0001040 | slotAlignment, 0xC0001040 | slotAlignment, 0xC0201040};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(e.sections[i].name, sectionNames[i]);
      EXPECT_EQ(e.sections[i].rawPointer, at[i]) << sectionNames[i];
      EXPECT_EQ(e.sections[i].characteristics, flags[i]) << sectionNames[i];
    }
    EXPECT_EQ(e.sections[0].data, std::string("\xFF\x25\0\0\0\0", 6));
    EXPECT_EQ(e.sections[0].relocationPointer, 186u);
    EXPECT_EQ(e.sections[0].relocations, (Relocations{{2, "__imp_" + t.c + name, t.jump}}));
    for (size_t i : {1, 2}) {
      EXPECT_EQ(e.sections[i].data, std::string(t.slot, '\0'));
      EXPECT_EQ(e.sections[i].relocations, (Relocations{{0, ".idata$6", r}}));
    }
    // The hint is the export's place in the image's name table.
    EXPECT_EQ(e.sections[3].data, std::string(1, static_cast<char>(which)) + '\0' + name + '\0');
    EXPECT_EQ(e.symbolNames(), (std::vector<std::string>{".text", t.c + name, ".idata$5", "__imp_" + t.c + name, ".idata$4",
                                                         ".idata$6", "__IMPORT_DESCRIPTOR_app"}));
    // Section definitions: the thunk's section takes any copy (2), the
    // others go with it (5, section 1).
    const size_t definitions[] = {0, 2, 4, 5};
    for (size_t d : definitions) {
      const ObjectView::Symbol& s = e.symbols[d];
      ASSERT_EQ(s.auxCount, 1) << s.name;
      EXPECT_EQ(little32(s.aux, 0), e.sections[static_cast<size_t>(s.section) - 1].data.size()) << s.name;
      EXPECT_EQ(static_cast<uint8_t>(s.aux[14]), d == 0 ? 2 : 5) << s.name;
      EXPECT_EQ(little16(s.aux, 12), d == 0 ? 0 : 1) << s.name;
    }
    EXPECT_EQ(e.symbols[1].section, 1);
    EXPECT_EQ(e.symbols[3].section, 2);
    EXPECT_EQ(e.symbols[6].section, 0);
  }
}

// The linker reads its own library: the program imports f and g from
// app.dll, through the thunk and through the slot; g is exported as h, the
// name the program imports.
TEST_P(ImportLibraryWriter, TheLinkerLinksAgainstItsOwnLibrary) {
  const Target& t = GetParam();
  writeDll("LIBRARY app\nEXPORTS\n  f\n  h=g\n");
  ASSERT_EQ(link({"-implib:app.lib", "app.obj", "app.def"}).result, 0);
  CoffBuilder program;
  program.machine = t.machine;
  const uint16_t call = t.is64 ? coff::amd64Relocation::rel32 : coff::i386Relocation::rel32;
  const uint16_t indirect = t.is64 ? coff::amd64Relocation::rel32 : coff::i386Relocation::dir32;
  program.section(".text", textSection, std::string("\xE8\0\0\0\0\xFF\x15\0\0\0\0\xC3", 12), {{1, 1, call}, {7, 2, indirect}});
  program.symbol(t.c + "start", 0, 1);
  program.symbol(t.c + "f", 0, 0);
  program.symbol("__imp_" + t.c + "g", 0, 0);
  dir.write("main.obj", program.build());
  LinkOutcome linked = link({"-Entry:" + t.c + "start", "-out:main.exe", "main.obj", "app.lib"});
  ASSERT_EQ(linked.result, 0) << linked.out;
  std::vector<ImportedModule> modules = importsOf(PeImageView(dir.read("main.exe")));
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].dll, "app.dll");
  EXPECT_EQ(modules[0].entries, (std::vector<std::string>{"f", "h"}));
}

TEST_P(ImportLibraryWriter, ModuleWithoutExportsGetsNoLibrary) {
  writeDll("LIBRARY app\n");
  LinkOutcome made = link({"-lapp.lib", "app.obj", "app.def"});
  EXPECT_EQ(made.result, 0) << made.out;
  EXPECT_TRUE(dir.exists("app.dll"));
  EXPECT_FALSE(dir.exists("app.lib"));
}

// "__imp_" and a symbol name must make a name of at most 1024 characters.
TEST_P(ImportLibraryWriter, SymbolNameTooLongForItsSlotName) {
  const Target& t = GetParam();
  for (size_t length : {1018, 1019}) {
    const std::string name(length, 'n');
    CoffBuilder object;
    object.machine = t.machine;
    object.section(".text", textSection, "\xC3");
    object.section(".drectve", sectionFlag::info | sectionFlag::remove, "/EXPORT:" + name + " ");
    object.symbol(name, 0, 1);
    dir.write("long.obj", object.build());
    LinkOutcome made = link({"-DLL", "-out:long.dll", "-implib:long.lib", "long.obj"});
    if (length == 1018) {
      EXPECT_EQ(made.result, 0) << made.out;
      EXPECT_TRUE(dir.exists("long.lib"));
      std::filesystem::remove(dir.path() / "long.lib");
    } else {
      EXPECT_EQ(made.result, 1);
      EXPECT_EQ(made.out, "Internal fatal error 2503: Can't create import library\n");
      EXPECT_FALSE(dir.exists("long.lib"));
      EXPECT_FALSE(dir.exists("long.dll"));
    }
  }
}

// A library that cannot be written ends the run; what the run wrote goes.
TEST_P(ImportLibraryWriter, FailedWriteDeletesTheLibrary) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail the writes";
  writeDll("LIBRARY app\nEXPORTS\n  f\n");
  std::filesystem::create_symlink("/dev/full", dir.path() / "app.lib");
  LinkOutcome made = link({"-implib:app.lib", "app.obj", "app.def"});
  EXPECT_EQ(made.result, 1);
  EXPECT_EQ(made.out, "Fatal error 2507: 'app.lib' - IO error\n");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "app.lib"));
  EXPECT_FALSE(dir.exists("app.dll"));
}

// -defToImportLib: the exports of the .def files, without any object; the
// image is created empty. The module's base name is folded with -C.
TEST_P(ImportLibraryWriter, DefinitionToImportLibraryOnly) {
  const Target& t = GetParam();
  dir.write("app.def", "EXPORTS\n  " + t.c + "f\n  " + t.c + "g@8\n");
  LinkOutcome made = link({"-defToImportLib:app.dll", "-l", "app.def"});
  ASSERT_EQ(made.result, 0) << made.out;
  EXPECT_EQ(dir.read("out.exe"), "");
  const std::vector<Member> members = membersOf(dir.read("out.lib"));
  ASSERT_EQ(members.size(), 7u);
  // g, declared last, takes ordinal 1; its hint is its place by name.
  EXPECT_EQ(ObjectView(members[5].data).sections[3].data, std::string("\1\0", 2) + t.c + "g@8" + '\0');
  EXPECT_EQ(ObjectView(members[6].data).sections[3].data, std::string("\0\0", 2) + t.c + "f" + '\0');

  LinkOutcome folded = link({"-C", "-defToImportLib:lib/App.Dll", "-implib:folded.lib", "app.def"});
  ASSERT_EQ(folded.result, 0) << folded.out;
  const std::vector<Member> upper = membersOf(dir.read("folded.lib"));
  EXPECT_EQ(upper[1].data, "APP.dll/\n");
  EXPECT_EQ(ObjectView(upper[2].data).symbols[0].name, "__IMPORT_DESCRIPTOR_APP");
}

INSTANTIATE_TEST_SUITE_P(Targets, ImportLibraryWriter, ::testing::ValuesIn(targets),
                         [](const ::testing::TestParamInfo<Target>& info) { return info.param.is64 ? "x64" : "x86"; });

}  // namespace
}  // namespace zrk::link::testing
