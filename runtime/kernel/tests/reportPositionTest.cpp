// The source position the fatal report names: the raise's cursor, the line
// of the error address, and the backtrace's return addresses; the run
// time's own sources are not named.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/testImage.h"
#include "runtime/kernel/trapInfo.h"

namespace ZRK::Kernel {
namespace {

using namespace testing;

const std::vector<TestModule> modules = {
    {{"main.zrk", {{0x10, 0x3F, {{0x10, 5}, {0x20, 7}, {0x30, 9}}}}},
     {"helper.cpp", {{0x40, 0x4F, {{0x40, 3}}}}},
     {"noLine.zrk", {{0x50, 0x5F, {}}}}},
};

// A backtrace binary holding entries after its word 0.
TBinary backtraceOf(std::initializer_list<uintptr_t> entries) {
  uintptr_t words[backtraceEntries + 1] = {};
  size_t i = 1;
  for (uintptr_t entry : entries) words[i++] = entry;
  TBinary binary = CreateBinary(sizeof words, true);
  std::memcpy(binary, words, sizeof words);
  return binary;
}

struct Case {
  const char* what;
  unsigned code;
  uint32_t address;  // code offset in the image; 0: no address
  std::initializer_list<uint32_t> backtrace;  // code offsets; empty: the captured one
  std::u16string_view expected;
};

const Case cases[] = {
    {"the error address", 17, 0x21, {}, u"main.zrk(7) : error r017"},
    {"a return address: one byte before it", 302, 0x20, {}, u"main.zrk(5) : error r302"},
    {"a range without lines", 17, 0x51, {}, u"noLine.zrk : error r017"},
    {"a run-time source is not named", 17, 0x44, {}, u"error r017"},
    {"no position at the address", 17, 0x200, {}, u"error r017"},
    {"the backtrace's first entry with one", 17, 0, {0x200, 0x44, 0x31, 0x21}, u"main.zrk(9) : error r017"},
    {"the backtrace after a run-time source", 17, 0x44, {0x22}, u"main.zrk(7) : error r017"},
    {"heap errors ask the heap for nothing", 206, 0x21, {}, u"error r206"},
};

TEST(ReportPosition, PositionOfTheErrorAddressAndTheBacktrace) {
  MappedImage image(imageWith(modules));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trapInfo_interface* trap = newTrapInfo(c.code, c.address ? image.code(c.address) : 0);
    if (c.backtrace.size()) {
      uintptr_t entries[backtraceEntries] = {};
      size_t i = 0;
      for (uint32_t offset : c.backtrace) entries[i++] = image.code(offset);
      trap->backtrace = backtraceOf({entries[0], entries[1], entries[2], entries[3]});
    }
    EXPECT_EQ(fatalReportText(trap, u""), c.expected);
  }
}

TEST(ReportPosition, EntriesOfTheRunTimeLibrariesAndZeroAreSkipped) {
  MappedImage image(imageWith(modules));
  trapInfo_interface* trap = newTrapInfo(17, 0);
  trap->backtrace = backtraceOf({0, uintptr_t(0x14001234), image.code(0x12)});
  EXPECT_EQ(fatalReportText(trap, u""), u"main.zrk(5) : error r017");
}

TEST(ReportPosition, TheCursorComesFirst) {
  MappedImage image(imageWith(modules));
  trapInfo_interface* trap = newTrapInfo(17, image.code(0x21));
  TFullCursor cursor{(3u << 12) | 4, u"raised.zrk"};
  trap->cursor = &cursor;
  EXPECT_EQ(fatalReportText(trap, u"app"), u"Exception in module: app\r\nraised.zrk(3) : error r017");
}

uintptr_t raisedAt = 0;

TEST(ReportPosition, TheLastResortWritesIt) {
  MappedImage image(imageWith(modules));
  raisedAt = image.code(0x21);
  ::testing::internal::CaptureStderr();
  unsigned result = RunTrappedProgramWithDiagnostics([] { RunTimeErrorFromModule7(nullptr, 2000, raisedAt); });
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 2000u);
  EXPECT_NE(written.find("main.zrk(7) : error r2000: Unknown Error"), std::string::npos) << written;
}

}  // namespace
}  // namespace ZRK::Kernel
