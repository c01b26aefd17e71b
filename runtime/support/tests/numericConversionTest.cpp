#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/ustring.h"
#include "runtime/support/numericConversion.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

const NumericDomain integer8 = NumericDomain::signedInteger(1, -128, 127, u"integer8");
const NumericDomain integer32 = NumericDomain::signedInteger(4, INT32_MIN, INT32_MAX, u"integer");
const NumericDomain integer64 = NumericDomain::signedInteger(8, INT64_MIN, INT64_MAX, u"integer64");
const NumericDomain unsigned8 = NumericDomain::unsignedInteger(1, 0, 255, u"unsigned8");
const NumericDomain unsigned16 = NumericDomain::unsignedInteger(2, 0, 65535, u"unsigned16");
const NumericDomain unsigned32 = NumericDomain::unsignedInteger(4, 0, UINT32_MAX, u"unsigned");
const NumericDomain unsigned64 = NumericDomain::unsignedInteger(8, 0, UINT64_MAX, u"unsigned64");
const NumericDomain real32 = NumericDomain::real(4, -3.4e38, 3.4e38, u"real32");
const NumericDomain real64 = NumericDomain::real(8, -1.7e308, 1.7e308, u"real");
const NumericDomain digit = NumericDomain::signedInteger(4, 0, 9, u"digit");

TEST(NumericConversion, ConvertExFamily) {
  EXPECT_EQ(ConvertExRI(real64, integer32, 2.9, true), 2);
  EXPECT_EQ(ConvertExRI(real64, integer32, -2.9, true), -2);
  auto e = raisedBy([] { ConvertExRI(real64, integer32, 1e20, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 302u);
  EXPECT_EQ(e->description(),
            u"The value '1e+020' is not in range [-2147483648 .. 2147483647] of the domain 'integer'");
  EXPECT_FALSE(ConvertExRI(real64, integer32, 1e20, false));
  e = raisedBy([] { ConvertExIU(integer32, unsigned32, -1, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '-1' is not in range [0 .. 4294967295] of the domain 'unsigned'");
  e = raisedBy([] { ConvertExUI(unsigned32, integer32, 4294967295u, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(),
            u"The value '4294967295' is not in range [-2147483648 .. 2147483647] of the domain 'integer'");
  EXPECT_EQ(ConvertExII(integer32, digit, 9, true), 9);
  EXPECT_FALSE(ConvertExII(integer32, digit, 10, false));
  // The source word is narrowed first: 0x1FF as integer8 is -1.
  EXPECT_EQ(ConvertExII(integer8, integer32, 0x1FF, true), -1);
  EXPECT_EQ(ConvertExUU(unsigned8, unsigned32, 0x1FF, true), 255u);
  EXPECT_EQ(ConvertExIR(integer32, real64, -3, true), -3.0);
  EXPECT_EQ(ConvertExUR(unsigned32, real64, 4294967295u, true), 4294967295.0);
  EXPECT_EQ(ConvertExRU(real64, unsigned32, 4294967295.9, true), 4294967295u);
  EXPECT_FALSE(ConvertExRU(real64, unsigned32, 4294967296.0, false));
  EXPECT_FALSE(ConvertExRR(real64, real32, std::nan(""), false));
  EXPECT_FALSE(ConvertExRR(real64, real32, 1e300, false));
}

TEST(NumericConversion, RangeErrorRoutines) {
  auto e = raisedBy([] { ErrorRangeSigned(digit, -4); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '-4' is not in range [0 .. 9] of the domain 'digit'");
  e = raisedBy([] { ErrorRangeUnsigned(unsigned16, 4000000000u); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '4000000000' is not in range [0 .. 65535] of the domain 'unsigned16'");
}

struct Outcome {
  bool ok;
  uint64_t stored;  // the bytes written, little-endian, zero beyond the width
};

Outcome convert8(const NumericDomain& source, const NumericDomain& target, uint64_t word) {
  uint8_t out[8] = {};
  bool ok = universalNumericConvert8_ex(source, target, word, out, false);
  uint64_t stored = 0;
  for (int i = 7; i >= 0; --i) stored = stored << 8 | out[i];
  return {ok, stored};
}

Outcome convert4(const NumericDomain& source, const NumericDomain& target, uint32_t word) {
  uint8_t out[8] = {};
  bool ok = universalNumericConvert4_ex(source, target, word, out, false);
  uint64_t stored = 0;
  for (int i = 7; i >= 0; --i) stored = stored << 8 | out[i];
  return {ok, stored};
}

uint64_t bits(double d) { return std::bit_cast<uint64_t>(d); }

TEST(NumericConversion, UniversalTable) {
  struct Case {
    bool from64;
    const NumericDomain* source;
    const NumericDomain* target;
    uint64_t word;
    bool ok;
    uint64_t stored;
  };
  const Case cases[] = {
      {true, &real64, &integer64, bits(2.5), true, 3},
      {true, &real64, &integer32, bits(2.5), true, 2},
      {true, &real64, &integer64, bits(-2.5), true, static_cast<uint64_t>(-2)},
      {true, &unsigned64, &integer64, uint64_t{1} << 63, false, 0},
      {true, &integer64, &unsigned32, static_cast<uint64_t>(-1), false, 0},
      {true, &integer64, &integer32, uint64_t{1} << 31, false, 0},
      {true, &integer64, &integer32, static_cast<uint64_t>(-(int64_t{1} << 31)), true, 0x80000000u},
      {true, &unsigned64, &unsigned32, UINT32_MAX, true, UINT32_MAX},
      {true, &unsigned64, &unsigned32, uint64_t{1} << 32, false, 0},
      {true, &real64, &real32, bits(std::nan("")), false, 0},
      {true, &real64, &unsigned64, bits(-0.4), true, 0},
      // The rounded value must stay in the word: -0.6 would round to -1.
      {true, &real64, &unsigned64, bits(-0.6), false, 0},
      {true, &integer64, &real64, static_cast<uint64_t>(-5), true, bits(-5.0)},
      {false, &integer8, &unsigned16, 0xFF, false, 0},
      {false, &unsigned8, &integer8, 0xFF, false, 0},
      {false, &integer8, &integer64, 0x80, true, static_cast<uint64_t>(-128)},
      {false, &unsigned32, &integer64, 0xFFFFFFFF, true, 0xFFFFFFFF},
      {false, &unsigned32, &integer32, 0x80000000, false, 0},
      {false, &integer32, &unsigned8, 200, true, 200},
      {false, &integer32, &integer8, static_cast<uint32_t>(-1), true, 0xFF},
      {false, &real32, &integer32, std::bit_cast<uint32_t>(-7.75f), true, static_cast<uint32_t>(-7)},
      {false, &integer32, &real32, 3, true, std::bit_cast<uint32_t>(3.0f)},
  };
  for (const auto& c : cases) {
    Outcome o = c.from64 ? convert8(*c.source, *c.target, c.word)
                         : convert4(*c.source, *c.target, static_cast<uint32_t>(c.word));
    EXPECT_EQ(o.ok, c.ok) << zrk::toUtf8(c.source->name) << " -> " << zrk::toUtf8(c.target->name) << " of " << c.word;
    if (c.ok) {
      EXPECT_EQ(o.stored, c.stored) << zrk::toUtf8(c.source->name) << " -> " << zrk::toUtf8(c.target->name) << " of " << c.word;
    }
  }
}

TEST(NumericConversion, RaisingLeavesOutputUntouched) {
  uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  auto e = raisedBy([&] { universalNumericConvert8_ex(integer64, unsigned32, static_cast<uint64_t>(-1), out, true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '-1' is not in range [0 .. 4294967295] of the domain 'unsigned'");
  for (auto b : out) EXPECT_EQ(b, 0xEE);
}

TEST(NumericConversionDeathTest, BadTargetSizeIsInternalError) {
  const NumericDomain odd = NumericDomain::signedInteger(3, 0, 10, u"odd");
  uint8_t out[8];
  EXPECT_DEATH(universalNumericConvert4_ex(integer32, odd, 1, out, true), "numericConvert");
}

}  // namespace
}  // namespace ZRK::RunTime
