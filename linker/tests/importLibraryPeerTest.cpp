// The import libraries zrkLink writes for the sample DLL, in the hands of
// the outside tools: GNU ld links programs against them (x64 and x86),
// objdump and llvm-nm read every member, and the x64 programs that zrkLink
// and GNU ld link against the library run alike under wine64.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/sampleBuilds.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {
namespace {

using namespace zrk::testing;

// mathlib.def gives add ordinal 2; offsetBy, declared last, takes 1.
const std::set<std::pair<std::string, std::string>> mathImports = {
    {"mathlib.dll", "add"}, {"mathlib.dll", "multiply"}, {"mathlib.dll", "offsetBy"}};

std::set<std::pair<std::string, std::string>> importsFrom(const std::set<std::pair<std::string, std::string>>& all,
                                                          const std::string& dll) {
  std::set<std::pair<std::string, std::string>> some;
  for (const auto& import : all)
    if (import.first == dll) some.insert(import);
  return some;
}

// The sample DLL and its import library, made by zrkLink.
void linkMathLibrary(const Toolchain& tools, const std::vector<std::string>& options) {
  compileSample(tools, "mathlib.c", "mathlib.o");
  std::vector<std::string> arguments{"-q", "-out:mathlib.dll", "-implib:mathlib.lib", "mathlib.o",
                                     examplesFolder + "/mathlib.def"};
  arguments.insert(arguments.begin(), options.begin(), options.end());
  LinkOutcome made = runLinkWith(arguments);
  ASSERT_EQ(made.result, 0) << made.out;
}

TEST(ImportLibraryPeers, X64ProgramsOfBothLinkersRunAgainstTheLibrary) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  linkMathLibrary(*tools, {"-machine:x64"});
  compileSample(*tools, "usemath.c", "usemath.o");
  compileSample(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-q", "-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe", "usemath.o",
                                  "console.o", "mathlib.lib", examplesFolder + "/kernel32.def"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e start --subsystem console usemath.o console.o mathlib.lib -L'" +
                                         mingwLibraries(tools->prefix) + "' -lkernel32 -o gnu.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  EXPECT_EQ(importsFrom(objdumpImports(*tools, "ours.exe"), "mathlib.dll"), mathImports);
  EXPECT_EQ(importsFrom(objdumpImports(*tools, "gnu.exe"), "mathlib.dll"), mathImports);
  for (const char* program : {"ours.exe", "gnu.exe"}) {
    CommandResult run = runUnderWine(*wine, program);
    EXPECT_EQ(run.out, "5 42 105\n") << program;
    EXPECT_EQ(run.exitCode, 0) << program;
  }

  // LLVM's archive and object readers take the library too.
  std::optional<std::string> nm = findProgram("llvm-nm", "/usr/lib/llvm-14/bin/llvm-nm");
  if (!nm) GTEST_SKIP() << "llvm-nm not found: install lldb (scripts/setup), which brings llvm";
  CommandResult listed = runCommand("'" + *nm + "' mathlib.lib", true);
  ASSERT_EQ(listed.exitCode, 0) << listed.out;
  std::regex symbol(R"(^(?:[0-9a-f]{8})?\s*([A-Za-z?]) (.*)$)");
  std::stringstream lines(listed.out);
  std::string line, symbols;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, symbol)) symbols += std::string(match[1]) + " " + std::string(match[2]) + "\n";
  }
  EXPECT_EQ(symbols,
            "i .idata$2\n? .idata$4\n? .idata$5\ni .idata$6\nI __IMPORT_DESCRIPTOR_mathlib\nU __NULL_IMPORT_DESCRIPTOR\n"
            "U \x7fmathlib_NULL_THUNK_DATA\n"
            "I __NULL_IMPORT_DESCRIPTOR\n"
            "I \x7fmathlib_NULL_THUNK_DATA\n"
            "U __IMPORT_DESCRIPTOR_mathlib\nI __imp_offsetBy\nT offsetBy\n"
            "U __IMPORT_DESCRIPTOR_mathlib\nI __imp_add\nT add\n"
            "U __IMPORT_DESCRIPTOR_mathlib\nI __imp_multiply\nT multiply\n");
}

// One member as objdump -x shows it: its sections, its symbols and its
// relocations ("section offset type symbol").
struct DumpedMember {
  std::string format;
  std::vector<std::string> sections, symbols, relocations;
  bool operator==(const DumpedMember&) const = default;
};

void PrintTo(const DumpedMember& m, std::ostream* os) {
  *os << m.format << " sections:";
  for (const std::string& s : m.sections) *os << " " << s;
  *os << " symbols:";
  for (const std::string& s : m.symbols) *os << " " << s;
  *os << " relocations:";
  for (const std::string& r : m.relocations) *os << " [" << r << "]";
}

std::vector<DumpedMember> dumpedMembers(const std::string& text) {
  std::vector<DumpedMember> members;
  std::regex member(R"(^\S+:\s+file format (\S+)$)"), section(R"(^\s+\d+ (\S+)\s+[0-9a-f]{8} )"),
      symbol(R"(^\[\s*\d+\]\(sec\s+(-?\d+)\).*\(scl\s+(\d+)\) \(nx \d\) 0x[0-9a-f]+ (.*)$)"),
      relocations(R"(^RELOCATION RECORDS FOR \[(\S+)\]:$)"), relocation(R"(^([0-9a-f]{8}) (\S+)\s+(\S+)$)");
  std::stringstream lines(text);
  std::string line, relocated;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, member)) {
      members.push_back({match[1], {}, {}, {}});
    } else if (members.empty()) {
      continue;
    } else if (std::regex_search(line, match, section)) {
      members.back().sections.push_back(match[1]);
    } else if (std::regex_match(line, match, symbol)) {
      members.back().symbols.push_back(std::string(match[3]) + " " + std::string(match[1]) + " " + std::string(match[2]));
    } else if (std::regex_match(line, match, relocations)) {
      relocated = match[1];
    } else if (std::regex_match(line, match, relocation)) {
      members.back().relocations.push_back(relocated + " " + std::string(match[1]) + " " + std::string(match[2]) + " " +
                                           std::string(match[3]));
    }
  }
  return members;
}

DumpedMember exportMember(const std::string& name) {
  return {"pe-i386",
          {".text", ".idata$5", ".idata$4", ".idata$6"},
          {".text 1 3", "_" + name + " 1 2", ".idata$5 2 3", "__imp__" + name + " 2 2", ".idata$4 3 3", ".idata$6 4 3",
           "__IMPORT_DESCRIPTOR_mathlib 0 2"},
          {".text 00000002 dir32 __imp__" + name, ".idata$5 00000000 rva32 .idata$6", ".idata$4 00000000 rva32 .idata$6"}};
}

// objdump reads every member of the x86 library: the sections, symbols
// and relocations of the descriptor, the two null members and each
// export's; GNU ld links the sample program against it. (objdump makes
// the descriptor's section-class references to ".idata$4" and ".idata$5"
// empty sections of the member, as GNU ld links them.)
TEST(ImportLibraryPeers, X86LibraryReadByObjdumpAndLinkedByGnuLd) {
  REQUIRE_TOOLCHAIN(tools, "i686-w64-mingw32");
  ScratchDirectory dir;
  linkMathLibrary(*tools, {});
  CommandResult dumped = runCommand("'" + tools->objdump + "' -x mathlib.lib", true);
  ASSERT_EQ(dumped.exitCode, 0) << dumped.out;
  const std::vector<DumpedMember> expected = {
      {"pe-i386",
       {".idata$2", ".idata$6", ".idata$4", ".idata$5"},
       {"__IMPORT_DESCRIPTOR_mathlib 1 2", ".idata$2 1 3", ".idata$6 2 3", ".idata$4 3 3", ".idata$5 4 3",
        "__NULL_IMPORT_DESCRIPTOR 0 2", "\x7fmathlib_NULL_THUNK_DATA 0 2"},
       {".idata$2 00000000 rva32 .idata$4", ".idata$2 0000000c rva32 .idata$6", ".idata$2 00000010 rva32 .idata$5"}},
      {"pe-i386", {".idata$3"}, {"__NULL_IMPORT_DESCRIPTOR 1 2"}, {}},
      {"pe-i386", {".idata$5", ".idata$4"}, {"\x7fmathlib_NULL_THUNK_DATA 1 2"}, {}},
      exportMember("offsetBy"),
      exportMember("add"),
      exportMember("multiply"),
  };
  EXPECT_EQ(dumpedMembers(dumped.out), expected);

  compileSample(*tools, "usemath.c", "usemath.o");
  compileSample(*tools, "console.c", "console.o");
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e _start --subsystem console usemath.o console.o mathlib.lib -L'" +
                                         mingwLibraries(tools->prefix) + "' -lkernel32 -o gnu.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  EXPECT_EQ(importsFrom(objdumpImports(*tools, "gnu.exe"), "mathlib.dll"), mathImports);
}

}  // namespace
}  // namespace zrk::link::testing
