#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "runtime/support/mathFunctions.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double subnormal = std::numeric_limits<double>::denorm_min();

// Errors by argument class, one row per function and class; 0 computes.
TEST(MathFunctions, ErrorsByArgumentClass) {
  using Function = double (*)(double);
  struct Row {
    const char* name;
    Function f;
    unsigned positive, zero, negativeZero, negative, negativeSubnormal, infinity, negativeInfinity, notANumber;
  };
  const Row rows[] = {
      {"ln", ln, 0, 305, 305, 305, 305, 315, 315, 313},   {"log", log, 0, 305, 305, 305, 305, 315, 315, 313},
      {"sqrt", sqrt, 0, 0, 305, 305, 305, 315, 315, 313}, {"exp", exp, 0, 0, 0, 0, 0, 315, 315, 313},
      {"round", round, 0, 0, 0, 0, 0, 315, 315, 313},     {"trunc", trunc, 0, 0, 0, 0, 0, 315, 315, 313},
      {"sin", sin, 0, 0, 0, 0, 0, 315, 315, 313},         {"cos", cos, 0, 0, 0, 0, 0, 315, 315, 313},
      {"tan", tan, 0, 0, 0, 0, 0, 315, 315, 313},         {"arctan", arctan, 0, 0, 0, 0, 0, 315, 315, 313},
  };
  for (const auto& row : rows) {
    auto code = [&](double x) { return raisedCode([&] { row.f(x); }); };
    EXPECT_EQ(code(2.0), row.positive) << row.name;
    EXPECT_EQ(code(subnormal), row.positive) << row.name;
    EXPECT_EQ(code(0.0), row.zero) << row.name;
    EXPECT_EQ(code(-0.0), row.negativeZero) << row.name;
    EXPECT_EQ(code(-1.0), row.negative) << row.name;
    EXPECT_EQ(code(-subnormal), row.negativeSubnormal) << row.name;
    EXPECT_EQ(code(inf), row.infinity) << row.name;
    EXPECT_EQ(code(-inf), row.negativeInfinity) << row.name;
    EXPECT_EQ(code(nan), row.notANumber) << row.name;
  }
}

TEST(MathFunctions, ErrorTexts) {
  auto e = raisedBy([] { ln(0.0); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value is less than or equal to zero");
  e = raisedBy([] { ln(nan); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Non floating-point format data (NaN or unsupported format)");
  e = raisedBy([] { ln(inf); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Floating-point overflow");
  e = raisedBy([] { exp(1000.0); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 1u);
  EXPECT_EQ(e->description(), u"Float overflow");
  // round classifies x + 0.5, which overflows only for infinities.
  EXPECT_EQ(raisedCode([] { round(std::numeric_limits<double>::max()); }), 0u);
}

TEST(MathFunctions, Values) {
  EXPECT_DOUBLE_EQ(ln(std::numbers::e), 1.0);
  EXPECT_DOUBLE_EQ(log(1000.0), 3.0);
  EXPECT_NEAR(ln(subnormal), -744.44007192138126, 1e-9);
  EXPECT_EQ(sqrt(0.0), 0.0);
  EXPECT_DOUBLE_EQ(sqrt(2.0), std::numbers::sqrt2);
  EXPECT_EQ(exp(-1000.0), 0.0);
  EXPECT_DOUBLE_EQ(exp(1.0), std::numbers::e);
  EXPECT_EQ(round(2.5), 3.0);
  EXPECT_EQ(round(-2.5), -2.0);
  EXPECT_EQ(round(-0.5), 0.0);
  EXPECT_EQ(trunc(-2.7), -2.0);
  double s = sin(1e300);
  EXPECT_TRUE(s >= -1.0 && s <= 1.0);
  EXPECT_NEAR(arctan(1e300), std::numbers::pi / 2, 1e-15);
  EXPECT_NEAR(tan(std::numbers::pi / 4), 1.0, 1e-15);
  EXPECT_NEAR(cos(std::numbers::pi), -1.0, 1e-15);
}

// Sets the thread's x87 control word for one test and restores the word
// found: a raise earlier in the process leaves the word compiled programs
// run with, so the test must not depend on what it finds.
class X87ControlWord {
 public:
  explicit X87ControlWord(uint16_t word) : saved_(GetFPUcontrol87()) { load(word); }
  ~X87ControlWord() { load(saved_); }
  X87ControlWord(const X87ControlWord&) = delete;
  X87ControlWord& operator=(const X87ControlWord&) = delete;

 private:
  static void load(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
  uint16_t saved_;
};

TEST(MathFunctions, ControlWords) {
  // Every exception stays masked, so no x87 instruction can trap meanwhile.
  const struct {
    uint16_t x87;
    uint32_t abstract;
  } cases[] = {
      {0x037F, 0x8001F},  // the default: 64-bit precision, round to nearest
      {0x027F, 0x9001F},  // 53-bit precision
      {0x007F, 0xA001F},  // 24-bit precision
      {0x077F, 0x8011F},  // round down
      {0x0B7F, 0x8021F},  // round up
      {0x0F7F, 0x8031F},  // chop
      {0x137F, 0xC001F},  // affine infinity
  };
  const uint16_t before = GetFPUcontrol87();
  for (const auto& c : cases) {
    X87ControlWord word(c.x87);
    EXPECT_EQ(GetFPUcontrol87(), c.x87);
    EXPECT_EQ(GetFPUcontrol(), c.abstract) << std::hex << c.x87;
  }
  EXPECT_EQ(GetFPUcontrol87(), before) << "the word found is restored";
}

}  // namespace
}  // namespace ZRK::RunTime
