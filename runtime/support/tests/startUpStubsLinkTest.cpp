// The COFF start-up stubs linked into a PE32 program by the linker: the
// image's entry is _ZRKStartUp, and MinGW's objdump shows it calling the
// kernel's, zrkRun's and the system's imports in the start-up order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "linker/tests/linkRunHarness.h"
#include "linker/tests/peImageView.h"

namespace {

using zrk::link::testing::LinkOutcome;
using zrk::link::testing::PeImageView;
using zrk::link::testing::runLinkWith;
using zrk::link::testing::ScratchDirectory;

constexpr const char* objdump = "/usr/bin/i686-w64-mingw32-objdump";
constexpr const char* assembler = "/usr/bin/i686-w64-mingw32-as";
constexpr const char* dlltool = "/usr/bin/i686-w64-mingw32-dlltool";

// The imports the program entry calls, in its order.
const std::vector<std::string> startUpOrder = {
    "?KernelUnitInitialization@Kernel@ZRK@@YGHPAUHINSTANCE__@@@Z",
    "?RunUnitInitialization@RunTime@ZRK@@YGHPAUHINSTANCE__@@@Z",
    "?InitializationDictionaries@RunTime@ZRK@@YGHPBUdicofdic@12@@Z",
    "?ExeInitialization@Kernel@ZRK@@YAHXZ",
    "?RunGoal@Kernel@ZRK@@YGIP6AIXZ@Z",
    "?RunUnitTermination@RunTime@ZRK@@YGXPAUHINSTANCE__@@@Z",
    "?KernelUnitTermination@Kernel@ZRK@@YAXPAUHINSTANCE__@@@Z",
    "?ExeTermination@Kernel@ZRK@@YAXH@Z",
    "ExitProcess",
};

// The program's own part: a goal and an empty dictionary, and a word that
// refers to the entry (the linker looks the entry up among the objects
// only, so the reference brings the stubs' member in).
constexpr const char* programSource = R"(        .intel_syntax noprefix
        .text
        .globl _ZARNIK_Goal
_ZARNIK_Goal:
        xor eax, eax
        ret
        .data
        .globl _ZRKStartOfDictionary
_ZRKStartOfDictionary:
        .long -2, 0
        .long "_ZRKStartUp@0"
)";

// Import libraries of the DLLs the stubs import from: every import of the
// stubs, the DLL entry's included.
constexpr const char* kernelDefinition = R"(LIBRARY zrkKernel.dll
EXPORTS
?KernelUnitInitialization@Kernel@ZRK@@YGHPAUHINSTANCE__@@@Z
?KernelUnitInitialization2@Kernel@ZRK@@YGHPAUHINSTANCE__@@_N@Z
?KernelUnitTermination@Kernel@ZRK@@YAXPAUHINSTANCE__@@@Z
?ExeInitialization@Kernel@ZRK@@YAHXZ
?RunGoal@Kernel@ZRK@@YGIP6AIXZ@Z
?ExeTermination@Kernel@ZRK@@YAXH@Z
)";
constexpr const char* runDefinition = R"(LIBRARY zrkRun.dll
EXPORTS
?RunUnitInitialization@RunTime@ZRK@@YGHPAUHINSTANCE__@@@Z
?InitializationDictionaries@RunTime@ZRK@@YGHPBUdicofdic@12@@Z
?RunUnitTermination@RunTime@ZRK@@YGXPAUHINSTANCE__@@@Z
)";
constexpr const char* systemDefinition = R"(LIBRARY kernel32.dll
EXPORTS
ExitProcess@4
)";

bool run(const std::string& command) { return std::system((command + " > tool.out 2>&1").c_str()) == 0; }

// Import address-table slot (relative address) -> import name.
std::map<uint32_t, std::string> importSlots(const PeImageView& image) {
  std::map<uint32_t, std::string> slots;
  for (uint32_t d = image.directoryAddress(1);; d += 20) {
    const uint32_t lookup = image.u32At(d), table = image.u32At(d + 16);
    if (table == 0) break;
    for (uint32_t i = 0;; ++i) {
      const uint32_t entry = image.u32At((lookup ? lookup : table) + 4 * i);
      if (entry == 0) break;
      slots[table + 4 * i] = (entry & 0x80000000u) ? "#" + std::to_string(entry & 0xFFFF) : image.textAt(entry + 2);
    }
  }
  return slots;
}

TEST(StartUpStubsLink, TheEntryCallsTheImportsInStartUpOrder) {
  for (const char* tool : {objdump, assembler, dlltool})
    if (std::FILE* f = std::fopen(tool, "rb")) std::fclose(f); else GTEST_SKIP() << "no " << tool;
  ScratchDirectory dir;
  dir.write("program.s", programSource);
  dir.write("zrkKernel.def", kernelDefinition);
  dir.write("zrkRun.def", runDefinition);
  dir.write("kernel32.def", systemDefinition);
  ASSERT_TRUE(run(std::string(assembler) + " program.s -o program.obj")) << dir.read("tool.out");
  for (const char* name : {"zrkKernel", "zrkRun", "kernel32"})
    ASSERT_TRUE(run(std::string(dlltool) + " -k -d " + name + ".def -l " + name + ".lib")) << dir.read("tool.out");
  LinkOutcome outcome = runLinkWith({"-Entry:_ZRKStartUp@0", "program.obj", ZRK_START_UP_STUBS, "zrkKernel.lib",
                                     "zrkRun.lib", "kernel32.lib"});
  ASSERT_EQ(outcome.result, 0) << outcome.out << outcome.err;

  PeImageView image(dir.read("out.exe"));
  ASSERT_FALSE(image.is64());
  const std::map<uint32_t, std::string> slots = importSlots(image);
  const uint64_t base = image.imageBase();
  const uint64_t entry = base + image.entryPoint();
  char range[120];
  std::snprintf(range, sizeof range, " -d --start-address=0x%llx --stop-address=0x%llx out.exe",
                static_cast<unsigned long long>(entry), static_cast<unsigned long long>(entry + 0x60));
  ASSERT_TRUE(run(std::string(objdump) + range)) << dir.read("tool.out");
  const std::string listing = dir.read("tool.out");

  // "call   *0x403040": a call through an import slot.
  std::vector<std::string> called;
  const std::regex indirectCall(R"(call\s+\*0x([0-9a-f]+))");
  for (std::sregex_iterator m(listing.begin(), listing.end(), indirectCall), end; m != end; ++m) {
    const uint32_t slot = static_cast<uint32_t>(std::stoull((*m)[1].str(), nullptr, 16) - base);
    auto named = slots.find(slot);
    called.push_back(named == slots.end() ? "?" : named->second);
  }
  EXPECT_EQ(called, startUpOrder) << listing;
}

}  // namespace
