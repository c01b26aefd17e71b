// The COFF start-up stubs linked into a PE32 program by the linker: the
// image's entry is _ZRKStartUp, and MinGW's objdump shows it calling the
// kernel's, zrkRun's and the system's imports in the start-up order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"
#include "runtime/kernel/imageHeaders.h"

namespace {

using ZRK::Kernel::Bytes;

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

// A PE32 file read by relative addresses, through its section table.
class PeFile {
 public:
  explicit PeFile(std::string bytes) : bytes_(std::move(bytes)) {
    headers_ = ZRK::Kernel::peHeaders(ZRK::Kernel::ImageMemory(reinterpret_cast<uintptr_t>(bytes_.data())));
  }
  bool isPe32() const { return headers_ && headers_->magic == ZRK::Kernel::pe32Magic; }
  uint32_t entryPoint() const { return headers_->optionalHeader.u32(16); }
  uint32_t imageBase() const { return headers_->optionalHeader.u32(28); }
  uint32_t importDirectory() const { return headers_->optionalHeader.u32(96 + 8); }
  uint32_t u32At(uint32_t address) const {
    size_t at = offsetOf(address);
    return Bytes(reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size()).u32(at);
  }
  std::string textAt(uint32_t address) const { return std::string(bytes_.c_str() + offsetOf(address)); }

 private:
  // The file offset of a relative address; past the file when no section
  // holds it.
  size_t offsetOf(uint32_t address) const {
    for (uint16_t i = 0; i < headers_->sectionCount; ++i) {
      Bytes entry = headers_->sectionTable.sub(40ull * i, 40);
      const uint32_t start = entry.u32(12), rawSize = entry.u32(16), rawPointer = entry.u32(20);
      if (address >= start && address - start < rawSize && rawPointer + (address - start) + 4 <= bytes_.size())
        return rawPointer + (address - start);
    }
    throw std::out_of_range("no section holds the address");
  }
  std::string bytes_;
  std::optional<ZRK::Kernel::PeHeaders> headers_;
};

// Import address-table slot (relative address) -> import name.
std::map<uint32_t, std::string> importSlots(const PeFile& image) {
  std::map<uint32_t, std::string> slots;
  for (uint32_t d = image.importDirectory();; d += 20) {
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

class StartUpStubsLink : public ::testing::Test {
 protected:
  // Runs a command in the scratch folder; its output goes to tool.out.
  bool run(const std::string& command) const {
    return std::system(("cd '" + folder.path().string() + "' && " + command + " > tool.out 2>&1").c_str()) == 0;
  }
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder.file(name)) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(folder.file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  zrk::platform::testing::ScratchFolder folder;
};

TEST_F(StartUpStubsLink, TheEntryCallsTheImportsInStartUpOrder) {
  for (const char* tool : {objdump, assembler, dlltool})
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "no " << tool;
  write("program.s", programSource);
  write("zrkKernel.def", kernelDefinition);
  write("zrkRun.def", runDefinition);
  write("kernel32.def", systemDefinition);
  ASSERT_TRUE(run(std::string(assembler) + " program.s -o program.obj")) << read("tool.out");
  for (const char* name : {"zrkKernel", "zrkRun", "kernel32"})
    ASSERT_TRUE(run(std::string(dlltool) + " -k -d " + name + ".def -l " + name + ".lib")) << read("tool.out");
  using zrk::platform::testing::buildPath;
  ASSERT_TRUE(run(buildPath(ZRK_LINKER) + " -Entry:_ZRKStartUp@0 -Out:program.exe program.obj " +
                  buildPath(ZRK_START_UP_STUBS) + " zrkKernel.lib zrkRun.lib kernel32.lib"))
      << read("tool.out");

  PeFile image(read("program.exe"));
  ASSERT_TRUE(image.isPe32());
  const std::map<uint32_t, std::string> slots = importSlots(image);
  const uint32_t base = image.imageBase();
  const uint32_t entry = base + image.entryPoint();
  char range[120];
  std::snprintf(range, sizeof range, " -d --start-address=0x%x --stop-address=0x%x program.exe", entry, entry + 0x60);
  ASSERT_TRUE(run(std::string(objdump) + range)) << read("tool.out");
  const std::string listing = read("tool.out");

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
