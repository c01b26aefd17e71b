// The kernel's side of module start-up: root sections of mapped PE images,
// kernel units, goals and the floating-point reset.
#include "runtime/kernel/moduleStartUp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/moduleRoots.h"
#include "runtime/kernel/rootRanges.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/testImage.h"

namespace ZRK::Kernel {
namespace {

using testing::MappedImage;
using testing::put16;
using testing::put32;

struct TestSection {
  std::string name;
  uint32_t address;
  uint32_t size;
  uint32_t characteristics;
};

constexpr uint32_t code = 0x60000020, data = 0xC0000040, readOnly = 0x40000040, writableCode = 0xE0000020;
constexpr uint32_t peAt = 0x80, optionalSize = 224;

// A PE32 image of one page of headers and the sections' table.
std::vector<uint8_t> imageOf(const std::vector<TestSection>& sections) {
  std::vector<uint8_t> image(0x4000);
  image[0] = 'M', image[1] = 'Z';
  put32(image, 0x3C, peAt);
  put32(image, peAt, 0x00004550);
  put16(image, peAt + 4, 0x14C);
  put16(image, peAt + 6, static_cast<uint16_t>(sections.size()));
  put16(image, peAt + 20, optionalSize);
  put16(image, peAt + 24, 0x10B);
  put32(image, peAt + 24 + 56, static_cast<uint32_t>(image.size()));  // SizeOfImage
  size_t at = peAt + 24 + optionalSize;
  for (const TestSection& s : sections) {
    std::memcpy(&image[at], s.name.data(), s.name.size());
    put32(image, at + 8, s.size);
    put32(image, at + 12, s.address);
    put32(image, at + 36, s.characteristics);
    at += 40;
  }
  return image;
}

class ModuleRoots : public ::testing::Test {
 protected:
  void TearDown() override { ZRK_deregistrate_module(mapped.base()); }
  template <typename Registration>
  unsigned rangesAfter(Registration registration) {
    unsigned before = rootRangeCount();
    registration(mapped.base());
    return rootRangeCount() - before;
  }
  MappedImage mapped{imageOf({{".text", 0x1000, 0x200, code},
                              {".gcroot", 0x2000, 0x10, data},
                              {".gcroot2", 0x2100, 0x10, data},
                              {".rdata", 0x3000, 0x100, readOnly},
                              {".data", 0x3100, 0x80, data},
                              {".wcode", 0x3200, 0x80, writableCode}})};
};

TEST_F(ModuleRoots, GcRootSectionIsRecordedOnce) {
  EXPECT_EQ(rangesAfter(ZRK_registrate_moduleGcRoot), 1u);
  EXPECT_EQ(rangesAfter(ZRK_registrate_moduleGcRoot), 0u) << "same module, start and end";
  ZRK_deregistrate_module(mapped.base());
  EXPECT_EQ(rangesAfter([](const void* m) { ZRK_registrate_moduleSegment(m, ".gcr"); }), 1u);
  EXPECT_EQ(rangesAfter(ZRK_registrate_moduleGcRoot), 0u) << "the first section named with the prefix: .gcroot";
  EXPECT_EQ(rangesAfter([](const void* m) { ZRK_registrate_moduleSegment(m, ".gcroot2"); }), 1u);
}

TEST_F(ModuleRoots, AllDataRecordsOnlyWritableSectionsThatAreNotCode) {
  EXPECT_EQ(rangesAfter(ZRK_registrate_moduleAllData), 3u) << ".gcroot, .gcroot2, .data";
}

TEST_F(ModuleRoots, UnknownSectionAndLongNamesRecordNothing) {
  EXPECT_EQ(rangesAfter([](const void* m) { ZRK_registrate_moduleSegment(m, ".bss"); }), 0u);
  EXPECT_EQ(rangesAfter([](const void* m) { ZRK_registrate_moduleSegment(m, ".gcroot2xx"); }), 0u);
}

struct Damage {
  const char* what;
  size_t offset;
  uint32_t value;
};

TEST(ModuleRootsOfDamagedImages, AreSilentlyNotRegistered) {
  const Damage damages[] = {
      {"no MZ", 0, 0},
      {"PE header outside the image", 0x3C, 0x7FFFFFF0},
      {"no PE signature", peAt, 0x00004551},
      {"section table past the image", peAt + 4, 0xFFFF014C},
      {"optional header past the image", peAt + 20, 0xFFFF},
      {"section table past SizeOfImage", peAt + 24 + 56, peAt + 24 + optionalSize + 20},
      {"section past SizeOfImage", peAt + 24 + optionalSize + 8, 0x2001},  // .gcroot's size
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    auto bytes = imageOf({{".gcroot", 0x2000, 0x10, data}});
    if (d.offset == peAt + 20)
      put16(bytes, d.offset, static_cast<uint16_t>(d.value));
    else
      put32(bytes, d.offset, d.value);
    MappedImage mapped(bytes);
    unsigned before = rootRangeCount();
    ZRK_registrate_moduleGcRoot(mapped.base());
    ZRK_registrate_moduleAllData(mapped.base());
    EXPECT_EQ(rootRangeCount(), before);
  }
}

// Keeps the thread's x87 control word across a test that resets it (the
// first kernel unit of the process does).
class KeepsX87ControlWord : public ::testing::Test {
 protected:
  void SetUp() override { asm volatile("fnstcw %0" : "=m"(saved)); }
  void TearDown() override { asm volatile("fnclex\n\tfldcw %0" : : "m"(saved)); }
  uint16_t saved = 0;
};
using KernelUnits = KeepsX87ControlWord;
using Goals = KeepsX87ControlWord;

TEST_F(KernelUnits, TheKernelsOwnHandleRecordsNothing) {
  unsigned before = rootRangeCount();
  EXPECT_EQ(KernelUnitInitialization(kernelModuleHandle()), 0);
  EXPECT_EQ(rootRangeCount(), before);
}

TEST_F(KernelUnits, TheLastUnitsDynamicFlagIsKept) {
  MappedImage mapped(imageOf({{".gcroot", 0x2000, 0x10, data}}));
  unsigned before = rootRangeCount();
  EXPECT_EQ(KernelUnitInitialization2(mapped.base(), true), 0);
  EXPECT_TRUE(LastKernelUnitIsDynamic());
  EXPECT_EQ(rootRangeCount(), before + 1);
  EXPECT_EQ(KernelUnitInitialization(mapped.base()), 0);
  EXPECT_FALSE(LastKernelUnitIsDynamic());
  EXPECT_EQ(ExeInitialization(), 0);
  ZRK_deregistrate_module(mapped.base());
}

unsigned setsThree() {
  SetApplicationExitCode(3);
  return 7;
}
unsigned raises206() { RunTimeError(206); }
unsigned setsNothing() { return 9; }

TEST_F(Goals, AnswerTheApplicationExitCodeOrTheErrorCode) {
  EXPECT_EQ(RunGoal(setsThree), 3u);
  EXPECT_EQ(RunGoal(setsNothing), 0u) << "the goal's own result is not used";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunGoal(raises206), 206u);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("error r206"), std::string::npos);
}

TEST_F(Goals, TheFpuResetGivesControlWord0376) {
  uint16_t word = 0x0F7F;  // every exception masked, other fields set
  asm volatile("fldcw %0" : : "m"(word));
  FPU_Initialization();
  asm volatile("fnstcw %0" : "=m"(word));
  EXPECT_EQ(word, 0x0376);
}

}  // namespace
}  // namespace ZRK::Kernel
