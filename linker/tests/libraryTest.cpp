// Import libraries and archives as the MinGW tools and lib.exe make them:
// GNU dlltool's import libraries of plain objects, beside the linker's own
// import tables; names that GNU ar lists more than once; short import
// members named after their DLL.
#include <gtest/gtest.h>

#include <map>

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace zrk::link::testing {
namespace {

std::vector<std::string> dllNames(const std::vector<ImportedModule>& modules) {
  std::vector<std::string> names;
  for (const ImportedModule& module : modules) names.push_back(module.dll);
  return names;
}

class DlltoolLibraries : public ::testing::TestWithParam<bool> {};

// dlltool's members arrive in no useful order (a function's member pulls
// the head, the head the tail; the two libraries' members interleave);
// the layout still gives each DLL one descriptor and one address table
// ended by a null slot, joined by the linker's own tables for a short
// import member and a module-definition import, under one import
// directory. On x86 the members' image-relative relocations are type 7.
TEST_P(DlltoolLibraries, JoinTheLinkersOwnImportTables) {
  const bool is64 = GetParam();
  const uint16_t machine = is64 ? coffMachine::amd64 : coffMachine::i386;
  const std::string c = is64 ? "" : "_";
  ScratchDirectory dir;
  dir.write("kern.a", buildArchive(dlltoolMembers(machine, "libkern", "KERN.dll", {"Alpha", "Beta", "Gamma"})));
  dir.write("user.a", buildArchive(dlltoolMembers(machine, "libuser", "USER.dll", {"Delta"})));
  dir.write("other.lib", buildArchive({{"OTHER.dll", shortImportMember(machine, "Omega", "OTHER.dll", 1),
                                        {"__imp_" + c + "Omega"}}}));
  dir.write("psi.def", "IMPORTS\n  " + c + "Psi = PSI.Psi\n");

  CoffBuilder main;
  main.machine = machine;
  const uint16_t call = is64 ? coff::amd64Relocation::rel32 : coff::i386Relocation::rel32;
  const uint16_t address = is64 ? coff::amd64Relocation::addr64 : coff::i386Relocation::dir32;
  const uint32_t slot = is64 ? 8 : 4;
  main.section(".text", textSection, std::string("\xE8\0\0\0\0\xE8\0\0\0\0\xC3", 11), {{1, 1, call}, {6, 2, call}});
  main.symbol(c + "start", 0, 1);
  main.symbol(c + "Beta", 0, 0);
  main.symbol(c + "Psi", 0, 0);
  const uint32_t delta = main.symbol("__imp_" + c + "Delta", 0, 0);
  const uint32_t alpha = main.symbol("__imp_" + c + "Alpha", 0, 0);
  const uint32_t omega = main.symbol("__imp_" + c + "Omega", 0, 0);
  main.section(".data", dataSection, std::string(3 * slot, '\0'),
               {{0, delta, address}, {slot, alpha, address}, {2 * slot, omega, address}});
  dir.write("main.obj", main.build());

  std::vector<std::string> arguments = {"-Entry:" + c + "start", "main.obj", "user.a", "kern.a", "other.lib", "psi.def"};
  if (is64) arguments.insert(arguments.begin(), "-machine:x64");
  LinkOutcome outcome = runLinkWith(arguments);
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  PeImageView image(dir.read("out.exe"));

  std::vector<ImportedModule> modules = importsOf(image);
  // The linker's own descriptors (module names in order) first, then the
  // libraries' in the order the libraries were read.
  ASSERT_EQ(dllNames(modules), (std::vector<std::string>{"OTHER.dll", "PSI.dll", "USER.dll", "KERN.dll"}));
  EXPECT_EQ(modules[0].entries, std::vector<std::string>{"Omega"});
  EXPECT_EQ(modules[1].entries, std::vector<std::string>{"Psi"});
  EXPECT_EQ(modules[2].entries, std::vector<std::string>{"Delta"});
  EXPECT_EQ(modules[3].entries, (std::vector<std::string>{"Alpha", "Beta"}));  // Gamma is not pulled
  // One directory of four descriptors and the null one; one address-table
  // directory over every table.
  EXPECT_EQ(image.directorySize(pe::directory::imports), 5 * pe::importDescriptorSize);
  const uint32_t tables = image.directoryAddress(pe::directory::importAddressTable);
  for (const ImportedModule& module : modules) {
    EXPECT_GE(module.addressTable, tables) << module.dll;
    EXPECT_LT(module.addressTable, tables + image.directorySize(pe::directory::importAddressTable)) << module.dll;
  }

  // The "__imp_" references are the slots themselves.
  const uint64_t base = image.imageBase();
  const uint32_t data = image.section(".data")->address;
  EXPECT_EQ(image.pointerAt(data), base + modules[2].addressTable);
  EXPECT_EQ(image.pointerAt(data + slot), base + modules[3].addressTable);
  EXPECT_EQ(image.pointerAt(data + 2 * slot), base + modules[0].addressTable);
  // The call to Beta reaches dlltool's thunk, which jumps through Beta's slot.
  const uint32_t text = image.section(".text")->address;
  const uint32_t thunk = text + 5 + image.u32At(text + 1);
  EXPECT_EQ(image.u16At(thunk), 0x25FFu);
  const uint32_t betaSlot = modules[3].addressTable + slot;
  EXPECT_EQ(is64 ? thunk + 6 + image.u32At(thunk + 2) : image.u32At(thunk + 2) - base, betaSlot);
}

INSTANTIATE_TEST_SUITE_P(Machines, DlltoolLibraries, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "x64" : "x86"; });

// GNU ar lists a name once for every member that defines it (COMDAT
// sections), so libraries of the MinGW run time list names twice: the
// first member serves the name, and the repetition is no error.
TEST(Archives, ANameListedTwiceIsServedByItsFirstMember) {
  ScratchDirectory dir;
  auto member = [](const char* marker) {
    CoffBuilder object;
    int shared = object.section(".rdata$shared", rdataSection | comdatFlag, marker);
    object.symbol(".rdata$shared", 0, static_cast<int16_t>(shared), coff::classStatic);
    object.symbol("_shared", 0, static_cast<int16_t>(shared));
    return object.build();
  };
  dir.write("lib.a", buildArchive({{"first.o", member("FRST"), {"_shared"}}, {"second.o", member("SCND"), {"_shared"}}}));
  CoffBuilder main;
  main.section(".text", textSection, "\xC3");
  main.symbol("_start", 0, 1);
  const uint32_t shared = main.symbol("_shared", 0, 0);
  main.section(".data", dataSection, std::string(4, '\0'), {{0, shared, coff::i386Relocation::dir32}});
  dir.write("main.obj", main.build());
  LinkOutcome outcome = runLinkWith({"-Entry:_start", "main.obj", "lib.a"});
  ASSERT_EQ(outcome.result, 0) << outcome.out;
  EXPECT_EQ(outcome.out, "");
  std::string image = dir.read("out.exe");
  EXPECT_NE(image.find("FRST"), std::string::npos);
  EXPECT_EQ(image.find("SCND"), std::string::npos);
}

struct ImportMemberCase {
  const char* what;
  bool is64;
  std::string memberName, content, symbol;
  std::string expected;  // the imported name
};

// A member's content names its import; the DLL-named member (as lib.exe
// and llvm-dlltool name every member) is read by its content, and only
// x86 names lose a leading underscore.
TEST(Archives, ImportMembersNameTheirImports) {
  const ImportMemberCase cases[] = {
      {"x64 short member named after its DLL", true, "KERNEL32.dll",
       shortImportMember(coffMachine::amd64, "GetStdHandle", "KERNEL32.dll", 1), "__imp_GetStdHandle", "GetStdHandle"},
      {"x64 undecorated name keeps its underscore", true, "KERNEL32.dll",
       shortImportMember(coffMachine::amd64, "_under", "KERNEL32.dll", 3), "_under", "_under"},
      {"x86 short member named after its DLL", false, "KERNEL32.dll",
       shortImportMember(coffMachine::i386, "_GetStdHandle@4", "KERNEL32.dll", 3), "__imp__GetStdHandle@4",
       "GetStdHandle"},
      {"x64 old-style member", true, "kernel32.dll", "any", "__imp_GetStdHandle", "GetStdHandle"},
      {"x86 old-style member", false, "user32.dll", "any", "__imp__MessageBoxW@16", "MessageBoxW"},
  };
  for (const ImportMemberCase& c : cases) {
    ScratchDirectory dir;
    dir.write("lib.a", buildArchive({{c.memberName, c.content, {c.symbol}}}));
    CoffBuilder main;
    main.machine = c.is64 ? coffMachine::amd64 : coffMachine::i386;
    main.section(".text", textSection, "\xC3");
    main.symbol("start", 0, 1);
    main.section(".data", dataSection, std::string(8, '\0'),
                 {{0, 1, c.is64 ? coff::amd64Relocation::addr64 : coff::i386Relocation::dir32}});
    main.symbol(c.symbol, 0, 0);
    dir.write("main.obj", main.build());
    std::vector<std::string> arguments = {"-Entry:start", "main.obj", "lib.a"};
    if (c.is64) arguments.insert(arguments.begin(), "-machine:x64");
    LinkOutcome outcome = runLinkWith(arguments);
    ASSERT_EQ(outcome.result, 0) << c.what << "\n" << outcome.out;
    std::vector<ImportedModule> modules = importsOf(PeImageView(dir.read("out.exe")));
    ASSERT_EQ(modules.size(), 1u) << c.what;
    EXPECT_EQ(modules[0].entries, std::vector<std::string>{c.expected}) << c.what;
  }
}

}  // namespace
}  // namespace zrk::link::testing
