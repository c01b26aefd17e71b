// The x86 build's part of source positions: the export that fails through
// Run_Fail when there is no position, its link name, and the stack search
// of the fatal report on the real machine stack.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/imageBase.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/sourcePositions.h"
#include "runtime/kernel/tests/testImage.h"
#include "runtime/kernel/trapInfo.h"
#include "runtime/kernel/x86/exportTable.h"

#include "runtime/kernel/x86/executionModel.h"

extern "C" void fixtureLineFromAddr(uint32_t* o, uintptr_t address, unsigned* line, const char16_t** file,
                                    void (*stkb2)(), const void* getLine);

namespace ZRK::Kernel {
namespace {

using namespace testing;

const std::vector<TestModule> modules = {
    {{"main.zrk", {{0x10, 0x3F, {{0x10, 5}, {0x20, 7}, {0x30, 9}}}}}},
};

void lineFromAddr(uint32_t* o, uintptr_t address, unsigned* line, const char16_t** file) {
  fixtureLineFromAddr(o, address, line, file, &Stkb2, reinterpret_cast<const void*>(&x86::GetLineFromAddrZarnik));
}

TEST(GetLineFromAddrZarnikExport, StoresThePositionAndReturns) {
  MappedImage image(imageWith(modules));
  uint32_t o[5] = {};
  unsigned line = 0;
  const char16_t* file = nullptr;
  lineFromAddr(o, image.code(0x21), &line, &file);
  EXPECT_EQ(o[0], 1u);
  EXPECT_EQ(line, 7u);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::u16string_view(file), u"main.zrk");
  EXPECT_EQ(o[2], o[1]);
  EXPECT_EQ(o[4], o[3]) << "the callee removed its three arguments";
}

TEST(GetLineFromAddrZarnikExport, WithoutAPositionItFailsToTheBacktrackPoint) {
  MappedImage image(imageWith(modules));
  for (uintptr_t address : {image.code(0x40), uintptr_t(0), reinterpret_cast<uintptr_t>(&modules)}) {
    uint32_t o[5] = {};
    unsigned line = 12345;
    const char16_t* file = u"untouched";
    lineFromAddr(o, address, &line, &file);
    EXPECT_EQ(o[0], 0u) << address;
    EXPECT_EQ(line, 12345u);
    EXPECT_EQ(std::u16string_view(file), u"untouched");
    EXPECT_EQ(o[2], o[1]) << "the backtrack top is as before";
    EXPECT_EQ(o[4], o[3]);
  }
}

TEST(GetLineFromAddrZarnikExport, WithoutABacktrackPointItIsError17) {
  trapInfo_interface* trap = zrkKernel_runTrapped(
      [](const void*) {
        SetBackTrackTop(nullptr);
        unsigned line = 0;
        const char16_t* file = nullptr;
        x86::GetLineFromAddrZarnik(nullptr, &line, &file);
      },
      nullptr);
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->methods->getErrorCode(trap), 17u);
}

TEST(GetLineFromAddrZarnikExport, LinkName) {
  EXPECT_EQ(zrkKernel_findExport("?GetLineFromAddrZarnik@Kernel@ZRK@@YGXPBXPAIPAPBG@Z"),
            reinterpret_cast<void*>(&x86::GetLineFromAddrZarnik));
}

// A frame of "compiled code" on the real stack: a saved frame pointer that
// points into the caller's frame, then a return address into the program's
// code just after the instruction at offset 0x21.
__attribute__((noinline)) std::u16string reportWithFrameOnStack(const MappedImage& image, uintptr_t* callerWord) {
  volatile uintptr_t frame[2];
  frame[0] = reinterpret_cast<uintptr_t>(callerWord);
  frame[1] = image.code(0x22);
  trapInfo_interface* trap = newTrapInfo(17, 0);
  trap->stackPosition = reinterpret_cast<uintptr_t>(&frame[1]);
  return fatalReportText(trap, u"");
}

TEST(ReportStackSearch, FindsAReturnAddressIntoTheProgram) {
  MappedImage image(imageWith(modules), true);
  volatile uintptr_t callerFrame[2] = {0, 0};
  EXPECT_EQ(reportWithFrameOnStack(image, const_cast<uintptr_t*>(&callerFrame[0])), u"error r017")
      << "only the program's image is searched";
  zrk::platform::recordProgramImage(image.base());
  EXPECT_EQ(reportWithFrameOnStack(image, const_cast<uintptr_t*>(&callerFrame[0])), u"main.zrk(7) : error r017");
  zrk::platform::recordProgramImage(nullptr);
}

}  // namespace
}  // namespace ZRK::Kernel
