#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/support/smallTermServices.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(SmallTermServices, PackedCursors) {
  EXPECT_EQ(packCursor(3, 17), 12305u);
  uint32_t line = 0, column = 0;
  unpackCursor(12305, line, column);
  EXPECT_EQ(line, 3u);
  EXPECT_EQ(column, 17u);
  EXPECT_EQ(packCursor(1, 4096), packCursor(1, 0));
  EXPECT_EQ(packCursor(1048576 + 2, 5), packCursor(2, 5));
}

TEST(SmallTermServices, OverrunCheck) {
  const char16_t* ten = u"0123456789";
  auto e = raisedBy([&] { stringOverrunCheckEx(ten, 10, 2, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 330u);
  EXPECT_EQ(e->description(), u"Size '11' of inline term overruns the maximal allowed size '10'");
  EXPECT_FALSE(stringOverrunCheckEx(ten, 10, 2, false));
  EXPECT_TRUE(stringOverrunCheckEx(ten, 11, 2, true));
  EXPECT_TRUE(stringOverrunCheckEx("abc", 4, 1, true));
  EXPECT_FALSE(stringOverrunCheckEx("abc", 3, 1, false));
  EXPECT_FALSE(stringOverrunCheckEx("", 0, 1, false));
}

TEST(SmallTermServices, CopyIntoInlineField) {
  uint8_t field[10];
  std::memset(field, 0xEE, sizeof field);
  copyString2inline(field, u"ab", 4, 2);
  const uint8_t expected[10] = {'a', 0, 'b', 0, 0, 0, 0, 0, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(field, expected, sizeof field), 0);

  std::memset(field, 0xEE, sizeof field);
  copyString2inline(field, "xyz", 5, 1);
  const uint8_t expected8[10] = {'x', 'y', 'z', 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::memcmp(field, expected8, sizeof field), 0);

  std::memset(field, 0xEE, sizeof field);
  auto e = raisedBy([&] { copyString2inline(field, u"abcd", 4, 2); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Size '5' of inline term overruns the maximal allowed size '4'");
  for (auto b : field) EXPECT_EQ(b, 0xEE);
}

TEST(SmallTermServices, StoresOfAWidth) {
  uint8_t memory[12] = {};
  setMemory8(memory, 0x11);
  setMemory16(memory + 1, 0x2233);
  setMemory32(memory + 3, 0x44556677);
  EXPECT_EQ(memory[0], 0x11);
  EXPECT_EQ(memory[1], 0x33);
  EXPECT_EQ(memory[2], 0x22);
  EXPECT_EQ(memory[3], 0x77);
  EXPECT_EQ(memory[6], 0x44);
  setMemory64(memory + 4, 1.0);
  EXPECT_EQ(memory[11], 0x3F);
  EXPECT_EQ(memory[10], 0xF0);
}

TEST(SmallTermServices, ExtendedReals) {
  // 1.5: exponent 0x3FFF, mantissa 0xC000000000000000.
  const uint8_t onePointFive[10] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};
  EXPECT_EQ(getReal10_Zarnik(onePointFive), 1.5);
  // -2^-1: exponent 0x3FFE, sign set.
  const uint8_t minusHalf[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xBF};
  EXPECT_EQ(getReal10_Zarnik(minusHalf), -0.5);
  // 1 + 2^-63 rounds to 1 in a double.
  const uint8_t nearOne[10] = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(getReal10_Zarnik(nearOne), 1.0);
}

}  // namespace
}  // namespace ZRK::RunTime
