// Links the sample programs with zrkLink and with MinGW-w64's GNU ld and
// checks that the images behave alike: under wine64 for x64 images, and by
// objdump's view of directories, imports and code for x86 images.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "linker/tests/coffBuilder.h"
#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"
#include "linker/tests/sampleBuilds.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {

using namespace zrk::testing;

namespace {

// The instructions of .text up to its last "ret", with every number that
// may be an address masked, and the address just past that "ret" (relative
// to the image base, which the x86 samples keep at 0x400000).
struct Code {
  std::vector<std::string> instructions;
  unsigned end = 0;
};

Code codeOf(const Toolchain& tools, const std::string& image, unsigned long long imageBase = 0x400000) {
  std::string text = runCommand("'" + tools.objdump + "' -d -j .text --no-show-raw-insn '" + image + "'").out;
  Code code;
  std::regex instruction(R"(^\s*([0-9a-f]+):\s+(.*)$)"), symbol(R"( ?<[^>]*>)"), number(R"(0x[0-9a-f]+|\b[0-9a-f]{4,}\b)");
  std::stringstream lines(text);
  std::string line;
  size_t lastReturn = 0;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (!std::regex_match(line, match, instruction)) continue;
    std::string body = std::regex_replace(std::regex_replace(std::string(match[2]), symbol, ""), number, "N");
    code.instructions.push_back(body);
    if (body.rfind("ret", 0) == 0) {
      lastReturn = code.instructions.size();
      code.end = static_cast<unsigned>(std::stoull(match[1], nullptr, 16) - imageBase + 1);
    }
  }
  code.instructions.resize(lastReturn);
  return code;
}

// The base-relocation addresses of a type ("HIGHLOW", "DIR64") below limit.
std::set<std::string> relocationsOf(const Toolchain& tools, const std::string& image, const std::string& type,
                                    unsigned limit) {
  std::string text = runCommand("'" + tools.objdump + "' -p '" + image + "'").out;
  std::regex entry(R"(reloc\s+\d+ offset\s+[0-9a-f]+ \[([0-9a-f]+)\] (\w+))");
  std::set<std::string> addresses;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it)
    if ((*it)[2] == type && std::stoul((*it)[1], nullptr, 16) < limit) addresses.insert((*it)[1]);
  return addresses;
}

// Exported name -> its address, from objdump -p's export tables.
std::map<std::string, std::string> exportsOf(const Toolchain& tools, const std::string& image) {
  std::string text = runCommand("'" + tools.objdump + "' -p '" + image + "'").out;
  std::map<std::string, std::string> addressByIndex, result;
  std::regex address(R"(\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-f]+) Export RVA)"), name(R"(\[\s*(\d+)\] (\w+)\s*$)");
  std::stringstream lines(text);
  std::string line;
  bool names = false;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) names = true;
    if (std::regex_search(line, match, address))
      addressByIndex[match[1]] = match[2];
    else if (names && std::regex_search(line, match, name))
      result[match[2]] = match[1];
  }
  for (auto& [exported, index] : result) index = addressByIndex[index];
  return result;
}

TEST(EndToEnd, X64ProgramRunsLikeTheGnuLinkedOne) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  compileSample(*tools, "hello.c", "hello.o");
  compileSample(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe", "hello.o",
                                  "console.o", examplesFolder + "/kernel32.def"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  EXPECT_EQ(ours.out, "");
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e start --subsystem console hello.o console.o -L'" +
                                         mingwLibraries("x86_64-w64-mingw32") + "' -lkernel32 -o gnu.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;

  CommandResult expected = runUnderWine(*wine, "gnu.exe");
  CommandResult actual = runUnderWine(*wine, "ours.exe");
  EXPECT_EQ(expected.out, "hello from the linker sample\nsquare(7) = 49\ntwice(7) = 14\n42\n");
  EXPECT_EQ(actual.out, expected.out);
  EXPECT_EQ(actual.exitCode, expected.exitCode);
  EXPECT_EQ(actual.exitCode, 3);
  EXPECT_EQ(objdumpImports(*tools, "ours.exe"), objdumpImports(*tools, "gnu.exe"));
  Code code = codeOf(*tools, "ours.exe", 0x140000000), gnuCode = codeOf(*tools, "gnu.exe", 0x140000000);
  ASSERT_GE(gnuCode.instructions.size(), code.instructions.size());
  gnuCode.instructions.resize(code.instructions.size());
  EXPECT_EQ(code.instructions, gnuCode.instructions);
  // The two tables of absolute addresses need the same 64-bit relocations.
  EXPECT_EQ(relocationsOf(*tools, "ours.exe", "DIR64", ~0u).size(), 4u);
  EXPECT_EQ(relocationsOf(*tools, "gnu.exe", "DIR64", ~0u).size(), 4u);
}

TEST(EndToEnd, X86ImageAgreesWithGnuLdInObjdump) {
  REQUIRE_TOOLCHAIN(tools, "i686-w64-mingw32");
  ScratchDirectory dir;
  compileSample(*tools, "hello.c", "hello.o");
  compileSample(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-subsystem:console", "-Entry:_start", "-out:ours.exe", "hello.o", "console.o",
                                  examplesFolder + "/kernel32-x86.def"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e _start --subsystem console hello.o console.o -L'" +
                                         mingwLibraries("i686-w64-mingw32") + "' -lkernel32 -o gnu.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;

  std::string header = runCommand("'" + tools->objdump + "' -p ours.exe").out;
  EXPECT_NE(header.find("Magic\t\t\t010b\t(PE32)"), std::string::npos) << header;
  EXPECT_NE(header.find("ImageBase\t\t00400000"), std::string::npos);
  EXPECT_NE(header.find("Subsystem\t\t00000003\t(Windows CUI)"), std::string::npos);
  EXPECT_EQ(objdumpImports(*tools, "ours.exe"), objdumpImports(*tools, "gnu.exe"));
  Code code = codeOf(*tools, "ours.exe");
  Code gnuCode = codeOf(*tools, "gnu.exe");
  ASSERT_FALSE(code.instructions.empty());
  ASSERT_GE(gnuCode.instructions.size(), code.instructions.size());
  gnuCode.instructions.resize(code.instructions.size());
  EXPECT_EQ(code.instructions, gnuCode.instructions);
  // GNU ld places its import thunks in .text: compare the relocations of
  // the code the two images share.
  unsigned limit = code.end;
  EXPECT_EQ(relocationsOf(*tools, "ours.exe", "HIGHLOW", limit), relocationsOf(*tools, "gnu.exe", "HIGHLOW", limit));
  EXPECT_FALSE(relocationsOf(*tools, "ours.exe", "HIGHLOW", limit).empty());
}

TEST(EndToEnd, X64DllWithDefExportsServesAGnuLinkedProgram) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  compileSample(*tools, "mathlib.c", "mathlib.o");
  compileSample(*tools, "usemath.c", "usemath.o");
  compileSample(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-machine:x64", "-out:mathlib.dll", "mathlib.o", examplesFolder + "/mathlib.def"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  EXPECT_EQ(ours.out, "");  // a DLL needs no entry point
  std::string exports = runCommand("'" + tools->objdump + "' -p mathlib.dll").out;
  // add @2 keeps its ordinal; offsetBy, declared last, takes 1; multiply 3.
  EXPECT_NE(exports.find("[   1] add"), std::string::npos) << exports;
  EXPECT_NE(exports.find("[   2] multiply"), std::string::npos);
  EXPECT_NE(exports.find("[   0] offsetBy"), std::string::npos);
  CommandResult gnuDll = runCommand("'" + tools->ld + "' --shared -e 0 -o gnumath.dll mathlib.o '" + examplesFolder +
                                        "/mathlib.def'",
                                    true);
  ASSERT_EQ(gnuDll.exitCode, 0) << gnuDll.out;
  EXPECT_EQ(exportsOf(*tools, "mathlib.dll"), exportsOf(*tools, "gnumath.dll"));
  EXPECT_EQ(exportsOf(*tools, "mathlib.dll").size(), 3u);
  CommandResult gnuLink = runCommand("'" + tools->ld + "' -e start --subsystem console usemath.o console.o mathlib.dll -L'" +
                                         mingwLibraries("x86_64-w64-mingw32") + "' -lkernel32 -o usemath.exe",
                                     true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  CommandResult run = runUnderWine(*wine, "usemath.exe");
  EXPECT_EQ(run.out, "5 42 105\n");
  EXPECT_EQ(run.exitCode, 0);
}

// The hello sample linked with an import library of kernel32 by zrkLink
// and GNU ld: both images import the three functions the sample calls
// (not Sleep, which the library also offers), and zrkLink's runs.
void expectHelloWithImportLibrary(const Toolchain& tools, const std::string& wine, const std::string& library,
                                  const std::string& consoleOptions) {
  compileSample(tools, "hello.c", "hello.o");
  compileSample(tools, "console.c", "console.o", consoleOptions);
  LinkOutcome ours = runLinkWith({"-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe", "hello.o",
                                  "console.o", library});
  ASSERT_EQ(ours.result, 0) << ours.out;
  EXPECT_EQ(ours.out, "");
  CommandResult gnuLink =
      runCommand("'" + tools.ld + "' -e start --subsystem console hello.o console.o '" + library + "' -o gnu.exe", true);
  ASSERT_EQ(gnuLink.exitCode, 0) << gnuLink.out;
  std::set<std::pair<std::string, std::string>> expected = {
      {"kernel32.dll", "ExitProcess"}, {"kernel32.dll", "GetStdHandle"}, {"kernel32.dll", "WriteFile"}};
  EXPECT_EQ(objdumpImports(tools, "ours.exe"), expected);
  EXPECT_EQ(objdumpImports(tools, "gnu.exe"), expected);
  CommandResult run = runUnderWine(wine, "ours.exe");
  EXPECT_EQ(run.out, "hello from the linker sample\nsquare(7) = 49\ntwice(7) = 14\n42\n");
  EXPECT_EQ(run.exitCode, 3);
}

// An import library as lib.exe and llvm-dlltool write it: short import
// members, each named after the DLL, beside the members of the descriptor;
// the member's content names the import.
TEST(EndToEnd, X64ProgramWithLlvmDlltoolImportLibrary) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  std::optional<std::string> dlltool = findProgram("llvm-dlltool", "/usr/lib/llvm-14/bin/llvm-dlltool");
  if (!dlltool) GTEST_SKIP() << "llvm-dlltool not found: install lldb (scripts/setup), which brings llvm";
  ScratchDirectory dir;
  dir.write("kernel32.def", "LIBRARY KERNEL32.dll\nEXPORTS\n  GetStdHandle\n  WriteFile\n  ExitProcess\n  Sleep\n");
  CommandResult made = runCommand("'" + *dlltool + "' -m i386:x86-64 -d kernel32.def -l kernel32.lib", true);
  ASSERT_EQ(made.exitCode, 0) << made.out;
  expectHelloWithImportLibrary(*tools, *wine, "kernel32.lib", "-DSAMPLE_DLLIMPORT");  // calls through "__imp_" slots
}

// MinGW's own import library (dlltool's: plain objects with grouped import
// sections) gives an import directory the loader binds.
TEST(EndToEnd, X64ProgramWithMinGwImportLibraryRuns) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  expectHelloWithImportLibrary(*tools, *wine, mingwLibraries("x86_64-w64-mingw32") + "/libkernel32.a", "");
}

struct ObjdumpSection {
  std::string name, flags;
  unsigned long long size, address, fileOffset;
};

// The section table as objdump -h shows it.
std::vector<ObjdumpSection> sectionsOf(const Toolchain& tools, const std::string& image) {
  std::string text = runCommand("'" + tools.objdump + "' -h '" + image + "'").out;
  std::regex row(R"(^\s*\d+ (\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)\s+\S+\s*$)");
  std::vector<ObjdumpSection> sections;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, row)) {
      sections.push_back({match[1], "", std::stoull(match[2], nullptr, 16), std::stoull(match[3], nullptr, 16),
                          std::stoull(match[4], nullptr, 16)});
    } else if (!sections.empty() && sections.back().flags.empty()) {
      sections.back().flags = std::regex_replace(line, std::regex(R"(^\s+|\s+$)"), "");
    }
  }
  return sections;
}

// The symbol map's addresses by name, read from the image.
std::map<std::string, uint32_t> symbolMapOf(const PeImageView& image) {
  std::map<std::string, uint32_t> names;
  const PeSection* map = image.section("ZARMAP");
  if (!map) return names;
  size_t at = map->rawPointer;
  uint32_t count = image.u32(at), entries = at + image.u32(at + 8), block = at + image.u32(at + 12);
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    for (size_t c = block + image.u32(entries + 8 * i + 4); image.bytes()[c]; ++c) name += image.bytes()[c];
    names[name] = image.u32(entries + 8 * i);
  }
  return names;
}

// With -d the x86 image carries ZARMAP and .kwbdeb as objdump reads them:
// the debug directory (data directory 6) in .kwbdeb pointing at the NB09
// data just behind it, and no line-numbers-stripped flag.
TEST(EndToEnd, DebugSectionsAsObjdumpReadsThem) {
  REQUIRE_TOOLCHAIN(tools, "i686-w64-mingw32");
  ScratchDirectory dir;
  compileSample(*tools, "hello.c", "hello.o");
  compileSample(*tools, "console.c", "console.o");
  std::string definitions = examplesFolder + "/kernel32-x86.def";
  LinkOutcome debug = runLinkWith({"-d", "-subsystem:console", "-Entry:_start", "-out:debug.exe", "hello.o",
                                   "console.o", definitions});
  ASSERT_EQ(debug.result, 0) << debug.out;
  LinkOutcome plain = runLinkWith({"-subsystem:console", "-Entry:_start", "-out:plain.exe", "hello.o", "console.o",
                                   definitions});
  ASSERT_EQ(plain.result, 0) << plain.out;

  std::vector<ObjdumpSection> sections = sectionsOf(*tools, "debug.exe");
  ASSERT_GE(sections.size(), 3u);
  std::vector<std::string> lastThree;
  for (size_t i = sections.size() - 3; i < sections.size(); ++i) lastThree.push_back(sections[i].name);
  EXPECT_EQ(lastThree, (std::vector<std::string>{"ZARMAP", ".reloc", ".kwbdeb"}));
  const ObjdumpSection& kwbdeb = sections.back();
  EXPECT_EQ(kwbdeb.flags, "CONTENTS, ALLOC, LOAD, READONLY, DATA");
  EXPECT_EQ(sections[sections.size() - 3].flags, "CONTENTS, ALLOC, LOAD, READONLY, DATA");
  EXPECT_EQ(kwbdeb.fileOffset % 512, 0u);

  std::string headers = runCommand("'" + tools->objdump + "' -p debug.exe").out;
  char expected[160];
  std::snprintf(expected, sizeof expected, "Entry 6 %08llx 0000001c Debug Directory", kwbdeb.address - 0x400000);
  EXPECT_NE(headers.find(expected), std::string::npos) << headers;
  std::snprintf(expected, sizeof expected, "There is a debug directory in .kwbdeb  at 0x%llx", kwbdeb.address);
  EXPECT_NE(headers.find(expected), std::string::npos) << headers;
  // No object of MinGW carries COFF line numbers: the NB09 data are the
  // header and an empty directory, 36 bytes.
  std::snprintf(expected, sizeof expected, "CodeView 00000024 00000000 %08llx", kwbdeb.fileOffset + 28);
  EXPECT_NE(headers.find(expected), std::string::npos) << headers;
  EXPECT_EQ(headers.find("line numbers stripped"), std::string::npos);

  // The symbol map gives the entry symbol the address objdump reports as the entry point.
  std::smatch entry;
  ASSERT_TRUE(std::regex_search(headers, entry, std::regex(R"(AddressOfEntryPoint\s+([0-9a-f]+))")));
  std::map<std::string, uint32_t> map = symbolMapOf(PeImageView(dir.read("debug.exe")));
  ASSERT_TRUE(map.count("_start")) << map.size();
  EXPECT_EQ(map["_start"], std::stoul(entry[1], nullptr, 16));

  std::string plainHeaders = runCommand("'" + tools->objdump + "' -p plain.exe").out;
  EXPECT_NE(plainHeaders.find("line numbers stripped"), std::string::npos);
  EXPECT_NE(plainHeaders.find("Entry 6 00000000 00000000 Debug Directory"), std::string::npos);
  for (const ObjdumpSection& section : sectionsOf(*tools, "plain.exe")) {
    EXPECT_NE(section.name, "ZARMAP");
    EXPECT_NE(section.name, ".kwbdeb");
  }
}

// The loader accepts an image with the debug sections and a CodeView entry.
TEST(EndToEnd, X64ImageWithDebugSectionsRuns) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  compileSample(*tools, "hello.c", "hello.o");
  compileSample(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-d", "-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe",
                                  "hello.o", "console.o", examplesFolder + "/kernel32.def"});
  ASSERT_EQ(ours.result, 0) << ours.out;
  ASSERT_NE(PeImageView(dir.read("ours.exe")).section(".kwbdeb "), nullptr);
  CommandResult run = runUnderWine(*wine, "ours.exe");
  EXPECT_EQ(run.out, "hello from the linker sample\nsquare(7) = 49\ntwice(7) = 14\n42\n");
  EXPECT_EQ(run.exitCode, 3);
}

}  // namespace
}  // namespace zrk::link::testing
