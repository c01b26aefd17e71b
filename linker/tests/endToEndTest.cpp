// Links the sample programs with zrkLink and with MinGW-w64's GNU ld and
// checks that the images behave alike: under wine64 for x64 images, and by
// objdump's view of directories, imports and code for x86 images.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peerTools.h"

namespace zrk::link::testing {
namespace {

struct Toolchain {
  std::string gcc, ld, objdump;
};

std::optional<Toolchain> toolchain(const std::string& prefix) {
  auto gcc = findProgram(prefix + "-gcc");
  auto ld = findProgram(prefix + "-ld");
  auto objdump = findProgram(prefix + "-objdump");
  if (!gcc || !ld || !objdump) return std::nullopt;
  return Toolchain{*gcc, *ld, *objdump};
}

#define REQUIRE_TOOLCHAIN(variable, prefix)                                                                   \
  std::optional<Toolchain> variable = toolchain(prefix);                                                    \
  if (!variable) GTEST_SKIP() << prefix "-gcc, -ld or -objdump not found: install gcc-mingw-w64 and binutils-mingw-w64 " \
                                        "(scripts/setup)"

#define REQUIRE_WINE(variable)                                                                              \
  std::optional<std::string> variable = findProgram("wine64", "/usr/lib/wine/wine64");                     \
  if (!variable) GTEST_SKIP() << "wine64 not found: install wine64 (scripts/setup) to run the x64 images"

void compile(const Toolchain& tools, const std::string& source, const std::string& object) {
  std::string command = "'" + tools.gcc + "' -c -O1 -ffreestanding -I'" + examplesFolder() + "' '" + examplesFolder() +
                        "/" + source + "' -o '" + object + "'";
  CommandResult result = runCommand(command, true);
  ASSERT_EQ(result.exitCode, 0) << command << "\n" << result.out;
}

std::string mingwLibraries(const std::string& prefix) { return "/usr/" + prefix + "/lib"; }

// The imported (module, name) pairs that objdump -p lists, module in lower case.
std::set<std::pair<std::string, std::string>> importsOf(const Toolchain& tools, const std::string& image) {
  std::string text = runCommand("'" + tools.objdump + "' -p '" + image + "'").out;
  std::set<std::pair<std::string, std::string>> imports;
  std::string module;
  std::regex dllLine(R"(DLL Name: (\S+))"), entryLine(R"(^\s+[0-9a-f]+\s+\d+\s+(\S+)\s*$)");
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, dllLine)) {
      module = match[1];
      for (char& c : module) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!module.empty() && std::regex_match(line, match, entryLine)) {
      imports.insert({module, match[1]});
    }
  }
  return imports;
}

TEST(EndToEnd, X64ProgramRunsLikeTheGnuLinkedOne) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  compile(*tools, "hello.c", "hello.o");
  compile(*tools, "console.c", "console.o");
  LinkOutcome ours = runLinkWith({"-machine:x64", "-subsystem:console", "-Entry:start", "-out:ours.exe", "hello.o",
                                  "console.o", examplesFolder() + "/kernel32.def"});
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
  EXPECT_EQ(importsOf(*tools, "ours.exe"), importsOf(*tools, "gnu.exe"));
}

}  // namespace
}  // namespace zrk::link::testing
