// Links objects built byte by byte and checks the model and the image.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>

#include "linker/exportsImports.h"
#include "linker/linkRun.h"
#include "platform/consoleControl.h"
#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

constexpr uint16_t dir32 = coff::i386Relocation::dir32, rel32 = coff::i386Relocation::rel32;
constexpr uint16_t addr64 = coff::amd64Relocation::addr64, addr32 = coff::amd64Relocation::addr32,
                   rel32_3 = coff::amd64Relocation::rel32 + 3;
constexpr uint8_t staticClass = 3, weakExternal = 105;

std::string messages(const LinkOutcome& outcome) {
  return std::regex_replace(outcome.out, std::regex(bannerPattern), "");
}

// An i386 object defining "_start" (ret) and whatever the caller adds.
CoffBuilder startObject32() {
  CoffBuilder object;
  int text = object.section(".text", textSection, "\xC3");
  object.symbol("_start", 0, static_cast<int16_t>(text));
  return object;
}

std::array<uint8_t, 18> weakAux(uint32_t tagIndex) {
  std::array<uint8_t, 18> aux{};
  for (int i = 0; i < 4; ++i) aux[i] = static_cast<uint8_t>(tagIndex >> (8 * i));
  aux[4] = 3;  // search alias
  return aux;
}

TEST(CoffObjects, ComdatFirstDefinitionWins) {
  ScratchDirectory dir;
  for (const char* name : {"a.obj", "b.obj"}) {
    CoffBuilder object = startObject32();
    if (std::string(name) == "b.obj") object = CoffBuilder();
    int f = object.section(".text$f", textSection | comdatFlag, name[0] == 'a' ? "\xB8\x01\x00\x00\x00\xC3" : "\xB8\x02\x00\x00\x00\xC3");
    object.symbol(".text$f", 0, static_cast<int16_t>(f), staticClass);
    object.symbol("_f", 0, static_cast<int16_t>(f));
    dir.write(name, object.build());
  }
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj", "b.obj"});
  EXPECT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  PeImageView image(dir.read("out.exe"));
  // .text holds _start's ret, then the first _f only.
  EXPECT_EQ(image.u32At(0x1010), 0x1B8u);
  EXPECT_EQ(image.u32At(0x1018), 0u);
}

TEST(CoffObjects, DoubleDefinitionIsError2528AndFailsTheLink) {
  ScratchDirectory dir;
  for (const char* name : {"a.obj", "b.obj"}) {
    CoffBuilder object = startObject32();
    if (name[0] == 'b') object = CoffBuilder(), object.section(".text", textSection, "\xC3");
    object.symbol("_g", 0, 1);
    dir.write(name, object.build());
  }
  dir.write("stale.exe", "old");
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "-out:stale.exe", "a.obj", "b.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(messages(outcome), "Error 2528: 'b.obj' - symbol '_g' redefinition (see 'a.obj')\n");
  EXPECT_EQ(dir.read("stale.exe"), "old");  // never created by this run, so left alone
}

TEST(CoffObjects, AliasInTheFirstRecordIsCoffAlias) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.section(".text", textSection, "\xC3");
  object.symbol("_alias", 0, 0, weakExternal);
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(messages(outcome), "Internal fatal error 2503: Coff alias\n");
}

TEST(CoffObjects, WeakExternalTakesTheAuxiliaryRecordsTarget) {
  ScratchDirectory dir;
  CoffBuilder object;
  int text = object.section(".text", textSection, std::string("\x90\xC3", 2));
  uint32_t impl = object.symbol("_impl", 0, static_cast<int16_t>(text));
  object.symbol("_start", 1, static_cast<int16_t>(text));  // the record just before the weak one
  uint32_t weak = object.symbol("_w", 0, 0, weakExternal, {weakAux(impl)});
  object.section(".data", dataSection, std::string(4, '\0'), {{0, weak, dir32}});
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  EXPECT_EQ(image.u32At(image.section(".data")->address), 0x401000u);  // _impl, not _start
}

TEST(CoffObjects, Amd64Rel32_3SubtractsTheLocationPlusSeven) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.machine = coffMachine::amd64;
  object.section(".text", textSection, std::string(16, '\0'), {{2, 1, rel32_3}});
  object.symbol("start", 0, 1);
  object.symbol("target", 12, 1);
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-machine:x64", "-Entry:start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  EXPECT_TRUE(image.is64());
  EXPECT_EQ(image.u32At(0x1002), 12u - (2 + 4 + 3));
}

TEST(CoffObjects, Offset32AboveFourGigabytesIsAnError) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.machine = coffMachine::amd64;
  object.section(".text", textSection, std::string(8, '\0'), {{0, 0, addr32}});
  object.symbol("start", 0, 1);
  dir.write("a.obj", object.build());
  LinkOutcome high = runLinkWith({"-machine:x64", "-Entry:start", "a.obj"});
  EXPECT_EQ(high.result, 1);
  EXPECT_NE(messages(high).find("Fatal error 2539: FixUp error. Offset32 FrameOfGrp 'FLAT' TargetSymbol 'start'  "
                                "(Offset32 overflow): module='a.obj', segment='.text', offset=0"),
            std::string::npos)
      << high.out;
  EXPECT_FALSE(dir.exists("out.exe"));
  LinkOutcome low = runLinkWith({"-machine:x64", "-Entry:start", "-b10000000", "a.obj"});
  EXPECT_EQ(low.result, 0) << low.out;
}

TEST(Layout, GroupedSectionsOrderByNameAndClassDescriptorsAreUnique) {
  ScratchDirectory dir;
  CoffBuilder first = startObject32();
  first.section("ZRKini$C", rdataSection, std::string(4, '\0'), {{0, 1, dir32}});
  first.section("ZRKini$A", rdataSection, "AAAA");
  first.section("ZRKini$E", rdataSection, "EEEE");
  int data = first.section(".data", dataSection, "DESC");
  first.symbol("_desc", 0, static_cast<int16_t>(data));
  dir.write("a.obj", first.build());
  CoffBuilder second;
  second.section("ZRKini$C", rdataSection, std::string(8, '\0'), {{0, 0, dir32}, {4, 1, dir32}});
  second.symbol("_desc", 0, 0);
  second.symbol("_other", 0, 0);
  int more = second.section(".data", dataSection, "OTHR");
  second.symbol("_other", 0, static_cast<int16_t>(more));
  dir.write("b.obj", second.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj", "b.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const PeSection* table = image.section("ZRKini");
  ASSERT_NE(table, nullptr);
  uint32_t at = table->address;
  EXPECT_EQ(image.u32At(at), 0x41414141u);  // $A first, though read after $C
  uint32_t desc = image.u32At(at + 4), other = image.u32At(at + 8);
  EXPECT_EQ(image.u32At(desc - 0x400000), 0x43534544u);  // "DESC"
  EXPECT_EQ(image.u32At(other - 0x400000), 0x5248544Fu);  // "OTHR": the duplicate _desc entry is gone
  EXPECT_EQ(image.u32At(at + 12), 0x45454545u);           // $E right behind the last entry
}

TEST(Archives, OnlyTheNeededMembersArePulled) {
  ScratchDirectory dir;
  auto member = [](const std::string& defines, const std::string& marker, const std::string& references) {
    CoffBuilder object;
    std::vector<CoffBuilder::Relocation> relocations;
    if (!references.empty()) relocations.push_back({0, 1, dir32});
    object.section(".data", dataSection, std::string(4, '\0') + marker, relocations);
    object.symbol(defines, 0, 1);
    if (!references.empty()) object.symbol(references, 0, 0);
    return object.build();
  };
  dir.write("lib.a", buildArchive({{"a.o", member("_A", "AAAA", "_B"), {"_A"}},
                                   {"b.o", member("_B", "BBBB", ""), {"_B"}},
                                   {"a-long-member-name.o", member("_C", "CCCC", ""), {"_C"}}}));
  CoffBuilder main = startObject32();
  main.section(".rdata", rdataSection, std::string(4, '\0'), {{0, 1, dir32}});
  main.symbol("_A", 0, 0);
  dir.write("main.obj", main.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "main.obj", "lib.a"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  std::string image = dir.read("out.exe");
  EXPECT_NE(image.find("AAAA"), std::string::npos);
  EXPECT_NE(image.find("BBBB"), std::string::npos);
  EXPECT_EQ(image.find("CCCC"), std::string::npos);
}

struct CorruptCase {
  const char* what;
  std::string bytes;
  std::string message;
};

TEST(CorruptInput, ReportedNeverCrashing) {
  CoffBuilder good = startObject32();
  good.section(".data", dataSection, std::string(4, '\0'), {{0, 0, dir32}});
  std::string object = good.build();
  std::string manySections = object;
  manySections[2] = '\xFF', manySections[3] = '\x7F';
  std::string badIndex = object;
  badIndex[20 + 2 * 40 + 1 + 4 + 4] = '\x63';  // the relocation's symbol index (after .text's byte and .data's 4)
  CoffBuilder farAddress = startObject32();
  farAddress.section(".data", dataSection, std::string(4, '\0'), {{2, 0, dir32}});
  CoffBuilder longName = startObject32();
  longName.symbol("a_name_longer_than_eight", 0, 1);
  std::string badString = longName.build();
  badString.resize(badString.size() - 10);  // the string table is cut
  std::string archive = buildArchive({{"a.o", object, {"_start"}}});
  std::string notLinker = archive;
  notLinker.replace(8, 1, "x");
  std::string hugeCount = archive;
  hugeCount.replace(68, 4, std::string("\x40\x00\x00\x00", 4));
  const CorruptCase cases[] = {
      {"section table", manySections, "Fatal error 2514: 'in.obj' - file format error\n"},
      {"truncated", object.substr(0, 30), "Fatal error 2514: 'in.obj' - file format error\n"},
      {"string table", badString, "Fatal error 2514: 'in.obj' - file format error\n"},
      {"symbol index", badIndex,
       "Fatal error 2561: Cannot process relocation in file 'in.obj' ('in.obj', file offset=69).\nSection: '.data', "
       "Relocation: no=0(1), symbol=63, VA=0, Symbol: section=0, value=0\n"},
      {"relocation extent", farAddress.build(),
       "Fatal error 2561: Cannot process relocation in file 'in.obj' ('in.obj', file offset=69).\nSection: '.data', "
       "Relocation: no=0(1), symbol=0, VA=2, Symbol: section=1, value=0\n"},
      {"archive linker member", notLinker, "Fatal error 2514: 'in.obj' - file format error\n"},
      {"archive symbol count", hugeCount, "Fatal error 2521: 'in.obj' - dictionary size too long\n"},
      {"unknown kind", "MZ\x90", "Fatal error 2515: 'in.obj' - unknown file type (0x5a4d)\n"},
  };
  ScratchDirectory dir;
  for (const CorruptCase& c : cases) {
    dir.write("in.obj", c.bytes);
    LinkOutcome outcome = runLinkWith({"-Entry:_start", "in.obj"});
    EXPECT_EQ(outcome.result, 1) << c.what;
    EXPECT_EQ(messages(outcome), c.message) << c.what;
  }
}

TEST(Exports, OrdinalsFillTheGapsNewestFirst) {
  OutputWriters writers({[](std::string_view) {}, [](std::string_view) {}});
  Reporter reporter(writers, u"");
  BlockPools pools;
  LinkModel model(pools);
  ImportsExports table;
  auto add = [&](const char* name, int32_t ordinal) {
    const Name* n = model.names.intern(name);
    table.addExport(n, model.findOrCreateSymbol(n), ordinal, u"x.def", reporter);
  };
  add("a", 2);
  add("b", -1);
  add("c", -1);
  table.assignOrdinals();
  std::map<std::string, int32_t> ordinals;
  for (const ExportRecord* record : table.exportsByName()) ordinals[std::string(record->name->text())] = record->ordinal;
  EXPECT_EQ(ordinals, (std::map<std::string, int32_t>{{"a", 2}, {"b", 3}, {"c", 1}}));
}

TEST(PeImage, ExportTableWithAGivenOrdinal) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.machine = coffMachine::amd64;
  object.section(".text", textSection, std::string("\x90\xC3", 2));
  object.symbol("one", 0, 1);
  object.symbol("two", 1, 1);
  dir.write("a.obj", object.build());
  dir.write("lib.def", "LIBRARY lib\nEXPORTS\n  one @3\n  two\n");
  LinkOutcome outcome = runLinkWith({"-machine:x64", "a.obj", "lib.def"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  ASSERT_TRUE(dir.exists("lib.dll"));
  PeImageView image(dir.read("lib.dll"));
  EXPECT_EQ(image.entryPoint(), 0u);  // a DLL without an entry point
  EXPECT_EQ(image.fileCharacteristics() & pe::fileFlag::dll, pe::fileFlag::dll);
  uint32_t directory = image.directoryAddress(pe::directory::exports);
  EXPECT_EQ(image.u32At(directory + 20), 3u);  // functions
  EXPECT_EQ(image.u32At(directory + 24), 2u);  // names
  uint32_t functions = image.u32At(directory + 28), ordinals = image.u32At(directory + 36);
  EXPECT_EQ(image.u32At(functions), 0x1001u);  // two took ordinal 1
  EXPECT_EQ(image.u32At(functions + 4), 0u);
  EXPECT_EQ(image.u32At(functions + 8), 0x1000u);  // one, ordinal 3
  EXPECT_EQ(image.u16At(ordinals), 2u);
  EXPECT_EQ(image.u16At(ordinals + 2), 0u);
  EXPECT_EQ(image.textAt(image.u32At(directory + 12)), "lib.dll");
}

TEST(PeImage, ImportByOrdinalInAPe32PlusImage) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.machine = coffMachine::amd64;
  object.section(".text", textSection, "\xC3");
  object.symbol("start", 0, 1);
  object.section(".data", dataSection, std::string(8, '\0'), {{0, 1, addr64}});
  object.symbol("byOrdinal", 0, 0);
  dir.write("a.obj", object.build());
  dir.write("imports.def", "IMPORTS\n  byOrdinal = other.7\n");
  LinkOutcome outcome = runLinkWith({"-machine:x64", "-Entry:start", "a.obj", "imports.def"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  uint32_t descriptor = image.directoryAddress(pe::directory::imports);
  EXPECT_EQ(image.u32At(descriptor), 0u);  // no lookup table
  EXPECT_EQ(image.textAt(image.u32At(descriptor + 12)), "other.dll");
  EXPECT_EQ(image.u64At(image.u32At(descriptor + 16)), 0x8000000000000007u);
}

TEST(PeImage, ExceptionDataIsCutToWholeEntries) {
  ScratchDirectory dir;
  CoffBuilder object;
  object.machine = coffMachine::amd64;
  object.section(".text", textSection, "\xC3");
  object.symbol("start", 0, 1);
  object.section(".pdata", rdataSection, std::string(26, '\0'));
  dir.write("a.obj", object.build());
  ASSERT_EQ(runLinkWith({"-machine:x64", "-Entry:start", "a.obj"}).result, 0);
  PeImageView image(dir.read("out.exe"));
  EXPECT_EQ(image.directorySize(pe::directory::exceptions), 24u);
  EXPECT_EQ(image.section(".pdata")->virtualSize, 24u);  // whole entries, as the directory says
}

TEST(PeImage, RelocationBlocksEndWithOneOrTwoZeroEntries) {
  for (uint32_t count : {108u, 131u}) {
    ScratchDirectory dir;
    CoffBuilder object = startObject32();
    std::vector<CoffBuilder::Relocation> relocations;
    for (uint32_t i = 0; i < count; ++i) relocations.push_back({4 * i, 0, dir32});
    object.section(".data", dataSection, std::string(4 * count, '\0'), relocations);
    dir.write("a.obj", object.build());
    ASSERT_EQ(runLinkWith({"-Entry:_start", "a.obj"}).result, 0);
    PeImageView image(dir.read("out.exe"));
    uint32_t reloc = image.directoryAddress(pe::directory::baseRelocations);
    uint32_t entries = count + 1 + (count + 1) % 2;
    EXPECT_EQ(image.u32At(reloc + 4), 8 + 2 * entries) << count;
    EXPECT_EQ(image.u32At(reloc + 8 + 2 * entries), 0u);  // the final block: page 0, size 8
    EXPECT_EQ(image.u32At(reloc + 12 + 2 * entries), 8u);
    EXPECT_EQ(image.directorySize(pe::directory::baseRelocations), 8 + 2 * entries + 8);
  }
}

TEST(PeImage, ExecutableWithoutEntryWarnsAndStartsAtTheCode) {
  ScratchDirectory dir;
  dir.write("a.obj", startObject().substr(0));
  LinkOutcome outcome = runLinkWith({"a.obj"});
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(messages(outcome), "Warning 2545: No entry point.\n");
  PeImageView image(dir.read("out.exe"));
  EXPECT_EQ(image.entryPoint(), image.baseOfCode());
  namespace fs = std::filesystem;
  const fs::perms mode = fs::status(dir.path() / "out.exe").permissions();
  EXPECT_NE(mode & fs::perms::owner_exec, fs::perms::none);  // a program, as any linker writes it
  EXPECT_EQ(image.sizeOfHeaders() % 512, 0u);
  for (const PeSection& section : image.sections()) {
    EXPECT_EQ(section.rawPointer % 512, 0u) << section.name;
    EXPECT_EQ(section.rawSize % 512, 0u) << section.name;
  }
}

TEST(PeImage, UndefinedEntryPointIsFatal) {
  ScratchDirectory dir;
  dir.write("a.obj", startObject());
  LinkOutcome outcome = runLinkWith({"-Entry:_missing", "a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(messages(outcome), "Error 2525: 'Entry point' - undefined name '_missing'\n");
  EXPECT_FALSE(dir.exists("out.exe"));
}

TEST(PeImage, ThreadLocalDataGetsItsDirectory) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  int tls = object.section("TLS$A", dataSection, "TTTTUUUU");
  uint32_t variable = object.symbol("_tlsvar", 4, static_cast<int16_t>(tls));
  int data = object.section(".data", dataSection, std::string(8, '\0'), {{0, variable, dir32}});
  object.symbol("__TLS_index", 4, static_cast<int16_t>(data));
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  const PeSection* tlsSection = image.section("TLS");
  ASSERT_NE(tlsSection, nullptr);
  const PeSection* dataSectionHeader = image.section(".data");
  EXPECT_EQ(image.u32At(dataSectionHeader->address), 4u);  // an offset within the TLS section, not an address
  uint32_t directory = image.directoryAddress(pe::directory::threadLocalStorage);
  EXPECT_EQ(image.directorySize(pe::directory::threadLocalStorage), 24u);
  EXPECT_EQ(image.u32At(directory), 0x400000 + tlsSection->address);
  EXPECT_EQ(image.u32At(directory + 4), 0x400000 + tlsSection->address + 8);
  EXPECT_EQ(image.u32At(directory + 8), 0x400000 + dataSectionHeader->address + 4);
  EXPECT_EQ(image.u32At(directory + 12), 0u);  // no callbacks

  CoffBuilder withoutIndex = startObject32();
  withoutIndex.section("TLS$A", dataSection, "TTTT");
  dir.write("b.obj", withoutIndex.build());
  EXPECT_EQ(messages(runLinkWith({"-Entry:_start", "b.obj"})),
            "Fatal error 2559: Multithread __TLS_index symbol does not exist.\n");
}

TEST(PeImage, ReferencedCommunalsGetStorage) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  uint32_t three = object.symbol("_three", 3, 0);
  uint32_t five = object.symbol("_five", 5, 0);
  object.symbol("_idle", 7, 0);
  object.section(".data", dataSection, std::string(8, '\0'), {{0, three, dir32}, {4, five, dir32}});
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  PeImageView image(dir.read("out.exe"));
  uint32_t data = image.section(".data")->address;
  EXPECT_EQ(image.u32At(data + 4) - image.u32At(data), 4u);  // 3 bytes raised to 4, then the 5
}

TEST(Resolution, DefaultSymbolAndReportFlags) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  std::vector<CoffBuilder::Relocation> relocations;
  for (const char* name : {"_x", "_y", "_z"}) relocations.push_back({static_cast<uint32_t>(4 * relocations.size()), object.symbol(name, 0, 0), dir32});
  object.symbol("_idle", 0, 0);
  object.section(".data", dataSection, std::string(12, '\0'), relocations);
  dir.write("a.obj", object.build());
  EXPECT_EQ(messages(runLinkWith({"-Entry:_start", "-u_start", "a.obj"})),
            "Warning 2553: 3 undefined symbols are resolved to '_start'\n");
  EXPECT_EQ(messages(runLinkWith({"-Entry:_start", "-u_start", "-WUI", "a.obj"})),
            "Warning 2552: Undefined symbol '_x' is resolved to '_start'\n"
            "Warning 2552: Undefined symbol '_y' is resolved to '_start'\n"
            "Warning 2552: Undefined symbol '_z' is resolved to '_start'\n"
            "Warning 2523: 'a.obj' - undefined idle name '_idle'\n"
            "Warning 2553: 3 undefined symbols are resolved to '_start'\n");
  LinkOutcome noDefault = runLinkWith({"-Entry:_start", "-u_nothing", "a.obj"});
  EXPECT_EQ(noDefault.result, 1);
  EXPECT_EQ(messages(noDefault),
            "Error 2525: 'a.obj' - undefined name '_nothing'\nError 2525: 'a.obj' - undefined name '_x'\n"
            "Error 2525: 'a.obj' - undefined name '_y'\nError 2525: 'a.obj' - undefined name '_z'\n");
}

TEST(Resolution, ExportOfAnAbsoluteSymbolIs2550) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  object.symbol("_fixed", 0x1234, -1);
  dir.write("a.obj", object.build());
  dir.write("e.def", "EXPORTS\n  _fixed\n");
  EXPECT_EQ(messages(runLinkWith({"-Entry:_start", "a.obj", "e.def"})),
            "Fatal error 2550: Non-relocatable export symbol '_fixed'.\n");
}

TEST(Resolution, DefExportFindsTheDecoratedPublic) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  object.symbol("_Foo@8", 0, 1);
  dir.write("a.obj", object.build());
  dir.write("e.def", "LIBRARY e\nEXPORTS\n  Foo\n");
  LinkOutcome outcome = runLinkWith({"a.obj", "e.def"});
  EXPECT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  PeImageView image(dir.read("e.dll"));
  uint32_t directory = image.directoryAddress(pe::directory::exports);
  EXPECT_EQ(image.textAt(image.u32At(image.u32At(directory + 32))), "Foo");
  EXPECT_EQ(image.u32At(image.u32At(directory + 28)), 0x1000u);
}

TEST(Archives, OldStyleImportMemberGivesTheBareNameThroughTheSlot) {
  ScratchDirectory dir;
  dir.write("user32.lib", buildArchive({{"user32.dll", "any", {"__imp__MessageBoxW@16"}}}));
  CoffBuilder object = startObject32();
  uint32_t slot = object.symbol("__imp__MessageBoxW@16", 0, 0);
  object.section(".data", dataSection, std::string(4, '\0'), {{0, slot, dir32}});
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "-WM", "a.obj", "user32.lib"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(messages(outcome), "File 'a.obj', module 'a.obj' processing\nFile 'user32.lib', module 'user32.dll' processing\n");
  PeImageView image(dir.read("out.exe"));
  uint32_t descriptor = image.directoryAddress(pe::directory::imports);
  EXPECT_EQ(image.textAt(image.u32At(descriptor + 12)), "user32.dll");
  uint32_t table = image.u32At(descriptor + 16);
  EXPECT_EQ(image.textAt(image.u32At(table) + 2), "MessageBoxW");
  EXPECT_EQ(image.u32At(image.section(".data")->address), 0x400000 + table);  // the slot, not a thunk
}

TEST(PeImage, InterruptedLinkDeletesItsOutput) {
  ScratchDirectory dir;
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
  std::raise(SIGINT);
  LinkOutcome outcome = runLinkWith({"-out:x.exe"});
  zrk::platform::consoleControl::addHandler(zrk::platform::consoleControl::SecondRequest::isIgnored);
  EXPECT_EQ(outcome.result, 2);
  EXPECT_EQ(messages(outcome), "Process interrupted\n");
  EXPECT_FALSE(dir.exists("x.exe"));
}

TEST(PeImage, UndefinedReferenceIsError2525) {
  ScratchDirectory dir;
  CoffBuilder object = startObject32();
  object.section(".data", dataSection, std::string(4, '\0'), {{0, 1, dir32}});
  object.symbol("_nowhere", 0, 0);
  dir.write("a.obj", object.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "a.obj"});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(messages(outcome), "Error 2525: 'a.obj' - undefined name '_nowhere'\n");
}

TEST(PeImage, MachineMismatchIs2565) {
  ScratchDirectory dir;
  dir.write("a.obj", startObject());
  EXPECT_EQ(messages(runLinkWith({"-machine:x64", "a.obj"})),
            "Fatal error 2565: Module 'a.obj' machine type 'X86' conflicts with target machine type 'X64'\n");
}

}  // namespace
}  // namespace zrk::link::testing
