// A C program of several objects linked with the real MinGW-w64 run time:
// the objects and libraries that `gcc -v` hands to GNU ld (crt2.o,
// crtbegin.o, libmingw32.a, libgcc.a, libmingwex.a, libmsvcrt.a,
// libkernel32.a and the other import libraries, crtend.o) go to zrkLink.
// The x64 image must run under wine64 as GNU ld's does; the x86 image,
// which wine64 cannot run, must import the same and carry a TLS directory
// that describes the same template.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"
#include "linker/tests/sampleBuilds.h"
#include "platform/tests/peerTools.h"

namespace zrk::link::testing {

using namespace zrk::testing;

namespace {

const char* const sources[] = {"main", "words", "report", "workers", "lifecycle"};

// Compiles the sample and links it with gcc (so with GNU ld) into gnu.exe;
// returns zrkLink's inputs: gcc's objects and libraries in gcc's order,
// each library once (zrkLink searches all libraries until nothing more is
// pulled, which GNU ld's repeated list imitates).
std::vector<std::string> buildWithGcc(const Toolchain& tools) {
  std::string objects;
  for (const char* source : sources) {
    std::string command = "'" + tools.gcc + "' -c -O2 '" + examplesFolder + "/tally/" + source + ".c' -o " + source + ".o";
    CommandResult compiled = runCommand(command, true);
    EXPECT_EQ(compiled.exitCode, 0) << command << "\n" << compiled.out;
    objects += std::string(" ") + source + ".o";
  }
  CommandResult link = runCommand("'" + tools.gcc + "' -v -o gnu.exe" + objects, true);
  EXPECT_EQ(link.exitCode, 0) << link.out;
  std::string collect;
  std::stringstream lines(link.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("collect2") != std::string::npos) collect = line;
  std::vector<std::string> words, folders, inputs;
  std::stringstream split(collect);
  for (std::string word; split >> word;) words.push_back(word);
  for (const std::string& word : words)
    if (word.rfind("-L", 0) == 0) folders.push_back(word.substr(2));
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::string input;
    if (word.rfind("-l", 0) == 0) {
      // GNU ld's order for -l<name>: lib<name>.dll.a, <name>.dll.a, lib<name>.a.
      for (const std::string& folder : folders) {
        for (const std::string& file : {"lib" + word.substr(2) + ".dll.a", word.substr(2) + ".dll.a", "lib" + word.substr(2) + ".a"})
          if (std::filesystem::exists(folder + "/" + file)) {
            input = std::filesystem::path(folder + "/" + file).lexically_normal().string();
            break;
          }
        if (!input.empty()) break;
      }
      EXPECT_FALSE(input.empty()) << word;
    } else if (word.size() > 2 && word.substr(word.size() - 2) == ".o" && word[0] != '-' && words[i - 1] != "-o") {
      input = std::filesystem::path(word).lexically_normal().string();
    }
    if (!input.empty() && std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(input);
  }
  return inputs;
}

TEST(MinGwRunTime, X64ProgramRunsLikeTheGnuLinkedOne) {
  REQUIRE_TOOLCHAIN(tools, "x86_64-w64-mingw32");
  REQUIRE_WINE(wine);
  ScratchDirectory dir;
  std::vector<std::string> arguments = {"-machine:x64", "-subsystem:console", "-Entry:mainCRTStartup", "-out:ours.exe"};
  for (const std::string& input : buildWithGcc(*tools)) arguments.push_back(input);
  ASSERT_GE(arguments.size(), 4u + 5 + 6);  // crt2.o, crtbegin.o, the objects, libraries, crtend.o
  LinkOutcome ours = runLinkWith(arguments);
  ASSERT_EQ(ours.result, 0) << ours.out;
  EXPECT_EQ(ours.out, "");

  CommandResult expected = runUnderWine(*wine, "gnu.exe");
  CommandResult actual = runUnderWine(*wine, "ours.exe");
  EXPECT_NE(expected.out.find("constructors ran"), std::string::npos) << expected.out;
  EXPECT_NE(expected.out.find("main thread 1001"), std::string::npos) << expected.out;
  EXPECT_NE(expected.out.find("image base is the module: yes"), std::string::npos) << expected.out;
  EXPECT_EQ(actual.out, expected.out);
  EXPECT_EQ(actual.exitCode, expected.exitCode);
  EXPECT_EQ(actual.exitCode, 17);

  EXPECT_EQ(objdumpImports(*tools, "ours.exe"), objdumpImports(*tools, "gnu.exe"));
  // objdump finds nothing to warn about (a .pdata whose size is no whole
  // number of entries, for one).
  EXPECT_EQ(runCommand("'" + tools->objdump + "' -p ours.exe 2>&1").out.find("Warning"), std::string::npos);
  namespace fs = std::filesystem;
  EXPECT_NE(fs::status("ours.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}

struct TlsDirectory {
  uint64_t start = 0, end = 0, index = 0;
  std::string templateBytes;
  size_t callbacks = 0;
};

TlsDirectory tlsDirectoryOf(const PeImageView& image) {
  TlsDirectory tls;
  const uint32_t at = image.directoryAddress(pe::directory::threadLocalStorage);
  const uint32_t pointer = image.is64() ? 8 : 4;
  const uint64_t base = image.imageBase();
  tls.start = image.pointerAt(at) - base;
  tls.end = image.pointerAt(at + pointer) - base;
  tls.index = image.pointerAt(at + 2 * pointer) - base;
  if (tls.start < tls.end) tls.templateBytes = image.bytesAt(static_cast<uint32_t>(tls.start), tls.end - tls.start);
  const uint64_t callbacks = image.pointerAt(at + 3 * pointer);
  if (callbacks)
    while (image.pointerAt(static_cast<uint32_t>(callbacks - base + pointer * tls.callbacks)) != 0) ++tls.callbacks;
  return tls;
}

bool inWritableSection(const PeImageView& image, uint64_t address) {
  for (const PeSection& section : image.sections())
    if (address >= section.address && address < section.address + section.virtualSize)
      return (section.characteristics & sectionFlag::writable) != 0;
  return false;
}

TEST(MinGwRunTime, X86ImageImportsAndKeepsThreadLocalDataLikeGnuLd) {
  REQUIRE_TOOLCHAIN(tools, "i686-w64-mingw32");
  ScratchDirectory dir;
  std::vector<std::string> arguments = {"-subsystem:console", "-Entry:_mainCRTStartup", "-out:ours.exe"};
  for (const std::string& input : buildWithGcc(*tools)) arguments.push_back(input);
  LinkOutcome ours = runLinkWith(arguments);
  ASSERT_EQ(ours.result, 0) << ours.out;
  EXPECT_EQ(ours.out, "");
  EXPECT_EQ(objdumpImports(*tools, "ours.exe"), objdumpImports(*tools, "gnu.exe"));
  EXPECT_FALSE(objdumpImports(*tools, "ours.exe").empty());

  PeImageView image(dir.read("ours.exe")), gnu(dir.read("gnu.exe"));
  EXPECT_EQ(image.directorySize(pe::directory::threadLocalStorage), pe::tlsDirectorySize32);
  TlsDirectory tls = tlsDirectoryOf(image), gnuTls = tlsDirectoryOf(gnu);
  EXPECT_LT(tls.start, tls.end);
  EXPECT_EQ(tls.end - tls.start, gnuTls.end - gnuTls.start);
  EXPECT_EQ(tls.templateBytes, gnuTls.templateBytes);  // the variable starts at 1000 in both
  EXPECT_NE(tls.templateBytes.find(std::string("\xE8\x03\0\0", 4)), std::string::npos);
  EXPECT_EQ(tls.callbacks, gnuTls.callbacks);
  EXPECT_GT(tls.callbacks, 0u);
  EXPECT_TRUE(inWritableSection(image, tls.index));
}

}  // namespace
}  // namespace zrk::link::testing
