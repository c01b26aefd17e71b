#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "runtime/support/integerArithmetic.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

constexpr int64_t min64 = std::numeric_limits<int64_t>::min();
constexpr int64_t max64 = std::numeric_limits<int64_t>::max();

void expectProcessorException(const std::function<void()>& call, const char16_t* description) {
  auto e = raisedBy(call);
  ASSERT_TRUE(e.has_value()) << "no exception";
  EXPECT_EQ(e->code(), 1u);
  EXPECT_EQ(e->description(), description);
}

// A result cell is a block of its own on the collected heap.
template <typename T>
T cellValue(const T* cell) {
  EXPECT_EQ(ZRK::Kernel::GetAllocatedMemoryBaseAddress(cell), cell);
  return *cell;
}

TEST(IntegerArithmetic, PointerFormsAnswerNewCells) {
  const uint64_t u1 = 1, u2 = 2, uMax = UINT64_MAX;
  const int64_t i1 = 1, iMin = min64, iMax = max64, minus7 = -7, three = 3;
  EXPECT_EQ(cellValue(addUnsigned64(&u1, &u2)), 3u);
  EXPECT_EQ(cellValue(subUnsigned64(&u2, &u1)), 1u);
  EXPECT_EQ(cellValue(addInteger64(&iMin, &i1)), min64 + 1);
  EXPECT_EQ(cellValue(subInteger64(&i1, &iMax)), 1 - max64);
  EXPECT_NE(addInteger64(&i1, &i1), addInteger64(&i1, &i1));
  expectProcessorException([&] { addUnsigned64(&uMax, &u1); }, u"Integral overflow");
  expectProcessorException([&] { subUnsigned64(&u1, &u2); }, u"Integral overflow");
  expectProcessorException([&] { addInteger64(&iMax, &i1); }, u"Integral overflow");
  expectProcessorException([&] { subInteger64(&iMin, &i1); }, u"Integral overflow");

  int64_t* quotient = nullptr;
  int32_t remainder = 0;
  int64div32(&minus7, 2, &quotient, &remainder);
  EXPECT_EQ(cellValue(quotient), -3);
  EXPECT_EQ(remainder, -1);
  EXPECT_EQ(cellValue(int64xReal(&three, 0.5)), 2);
  expectProcessorException([&] { int64xReal(&iMax, 2.0); }, u"Integral overflow");
}

TEST(IntegerArithmetic, AdditionAndSubtraction) {
  expectProcessorException([] { addInteger64_zarnik(max64, 1); }, u"Integral overflow");
  expectProcessorException([] { subInteger64_zarnik(min64, 1); }, u"Integral overflow");
  expectProcessorException([] { addUnsigned64_zarnik(UINT64_MAX, 1); }, u"Integral overflow");
  expectProcessorException([] { subUnsigned64_zarnik(0, 1); }, u"Integral overflow");
  EXPECT_EQ(addUnsigned64WOO_zarnik(UINT64_MAX, 1), 0u);
  EXPECT_EQ(subUnsigned64WOO_zarnik(0, 1), UINT64_MAX);
  EXPECT_EQ(addInteger64_zarnik(-5, 3), -2);
  EXPECT_EQ(subUnsigned64_zarnik(5, 3), 2u);
}

TEST(IntegerArithmetic, Multiplication) {
  struct Case {
    int64_t a, b, product;
  };
  for (auto c : {Case{min64, 1, min64}, Case{1, min64, min64}, Case{0, min64, 0}, Case{min64, 0, 0}, Case{-3, 7, -21},
                 Case{int64_t{1} << 31, int64_t{1} << 31, int64_t{1} << 62}})
    EXPECT_EQ(mulInteger64_zarnik(c.a, c.b), c.product) << c.a << " * " << c.b;
  // The exact product -2^63 counts as an overflow.
  EXPECT_EQ(raisedCode([] { mulInteger64_zarnik(-(int64_t{1} << 62), 2); }), 1u);
  EXPECT_EQ(raisedCode([] { mulInteger64_zarnik(min64, -1); }), 1u);
  EXPECT_EQ(raisedCode([] { mulInteger64_zarnik(int64_t{1} << 32, int64_t{1} << 31); }), 1u);
  EXPECT_EQ(mulUnsigned64_zarnik(0, UINT64_MAX), 0u);
  EXPECT_EQ(mulUnsigned64_zarnik(uint64_t{1} << 32, (uint64_t{1} << 32) - 1), UINT64_MAX - UINT32_MAX);
  EXPECT_EQ(raisedCode([] { mulUnsigned64_zarnik(uint64_t{1} << 32, uint64_t{1} << 32); }), 1u);
}

TEST(IntegerArithmetic, DivisionFamilies) {
  struct Case {
    int64_t a, b, div, mod, quot, rem;
  };
  for (auto c : {Case{-7, 2, -4, 1, -3, -1}, Case{7, -2, -4, -1, -3, 1}, Case{7, 2, 3, 1, 3, 1},
                 Case{-7, -2, 3, -1, 3, -1}, Case{-8, 2, -4, 0, -4, 0}, Case{6, -3, -2, 0, -2, 0}}) {
    EXPECT_EQ(int64div_zarnik(c.a, c.b), c.div) << c.a << " div " << c.b;
    EXPECT_EQ(int64mod_zarnik(c.a, c.b), c.mod) << c.a << " mod " << c.b;
    EXPECT_EQ(int64quot_zarnik(c.a, c.b), c.quot) << c.a << " quot " << c.b;
    EXPECT_EQ(int64rem_zarnik(c.a, c.b), c.rem) << c.a << " rem " << c.b;
  }
  EXPECT_EQ(raisedCode([] { int64div_zarnik(min64, -1); }), 1u);
  EXPECT_EQ(int64quot_zarnik(min64, -1), min64);
  EXPECT_EQ(int64rem_zarnik(min64, -1), 0);
  EXPECT_EQ(uint64div_zarnik(UINT64_MAX, 2), UINT64_MAX / 2);
  EXPECT_EQ(uint64quot_zarnik(7, 2), 3u);
  EXPECT_EQ(uint64mod_zarnik(7, 2), 1u);
  EXPECT_EQ(uint64rem_zarnik(7, 2), 1u);
  for (auto call : std::initializer_list<std::function<void()>>{
           [] { int64div_zarnik(1, 0); }, [] { int64mod_zarnik(1, 0); }, [] { int64quot_zarnik(1, 0); },
           [] { int64rem_zarnik(1, 0); }, [] { uint64div_zarnik(1, 0); }, [] { uint64mod_zarnik(1, 0); },
           [] { int64div32(1, 0); }})
    expectProcessorException(call, u"Integral divide by zero");
}

TEST(IntegerArithmetic, Int64Div32AndReal) {
  auto r = int64div32(-7, 2);
  EXPECT_EQ(r.quotient, -3);
  EXPECT_EQ(r.remainder, -1);
  r = int64div32((int64_t{1} << 40) + 5, 16);
  EXPECT_EQ(r.quotient, int64_t{1} << 36);
  EXPECT_EQ(r.remainder, 5);
  EXPECT_EQ(int64xReal(3, 0.5), 2);
  EXPECT_EQ(int64xReal(-3, 0.5), -2);
  EXPECT_EQ(int64xReal(10, 0.24), 2);
  EXPECT_EQ(raisedCode([] { int64xReal(max64, 2.0); }), 1u);
}

TEST(IntegerArithmetic, Shifts) {
  EXPECT_EQ(bitLeft(1, 32), 0u);
  EXPECT_EQ(bitLeft(1, 31), 0x80000000u);
  EXPECT_EQ(bitRight(0x80000000u, 31), 1u);
  EXPECT_EQ(bitRight(0x80000000u, 32), 0u);
  EXPECT_EQ(bitLeft64(1, 64), 0u);
  EXPECT_EQ(bitLeft64(1, 256), 0u);
  EXPECT_EQ(bitRight64(uint64_t{1} << 63, 63), 1u);
  EXPECT_EQ(bitNot(0), UINT32_MAX);
  EXPECT_EQ(bitXor64(0xF0, 0xFF), 0x0Fu);
}

TEST(IntegerArithmetic, Power) {
  EXPECT_EQ(raisedCode([] { Power(int32_t{2}, 31u); }), 1u);
  EXPECT_EQ(Power(int32_t{2}, 30u), 1 << 30);
  EXPECT_EQ(Power(int32_t{-2}, 31u), INT32_MIN);
  EXPECT_EQ(Power(uint32_t{2}, 31u), 2147483648u);
  EXPECT_EQ(raisedCode([] { Power(uint32_t{2}, 32u); }), 1u);
  EXPECT_EQ(Power(int32_t{0}, 0u), 1);
  EXPECT_EQ(Power(uint32_t{0}, 0u), 1u);
  // No squaring after the last factor: 2^62 does not overflow through 2^64.
  EXPECT_EQ(Power64i(2, 62), int64_t{1} << 62);
  EXPECT_EQ(raisedCode([] { Power64i(2, 63); }), 1u);
  EXPECT_EQ(Power64i(-3, 3), -27);
  EXPECT_EQ(Power64u(2, 63), uint64_t{1} << 63);
  EXPECT_EQ(raisedCode([] { Power64u(2, 64); }), 1u);
  EXPECT_DOUBLE_EQ(Power(2.0, 0.5), std::sqrt(2.0));
  expectProcessorException([] { Power(0.0, -1.0); }, u"Float divide by zero");
  expectProcessorException([] { Power(-1.0, 0.5); }, u"Float divide by zero");
  EXPECT_FLOAT_EQ(Power32(2.0f, 10.0f), 1024.0f);
  expectProcessorException([] { Power32(10.0f, 39.0f); }, u"Float divide by zero");
}

TEST(IntegerArithmetic, Rounding) {
  EXPECT_EQ(roundToInteger(2.5), 3);
  EXPECT_EQ(roundToInteger(-2.5), -2);
  EXPECT_EQ(roundToInteger(2147483647.4), 2147483647);
  EXPECT_EQ(roundToInteger(-2147483648.5), INT32_MIN);
  auto e = raisedBy([] { roundToInteger(2147483647.5); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 302u);
  EXPECT_EQ(e->description(),
            u"The value '2.14748e+009' is not in range [-2147483648 .. 2147483647] of the domain '::integer'");
  e = raisedBy([] { roundToInteger64(9223372036854775807.0); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(),
            u"The value '9.22337e+018' is not in range [-9223372036854775808 .. 9223372036854775807] of the domain "
            u"'::integer64'");
  EXPECT_EQ(roundToUnsigned(-0.4), 0u);
  e = raisedBy([] { roundToUnsigned(-0.6); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '-1' is not in range [0 .. 4294967295] of the domain '::unsigned'");
  EXPECT_EQ(raisedCode([] { roundToUnsigned64(18446744073709551616.0); }), 302u);
  EXPECT_EQ(roundToUnsigned64(9223372036854775808.0), uint64_t{1} << 63);
  EXPECT_EQ(raisedCode([] { roundToInteger(std::nan("")); }), 302u);
}

TEST(IntegerArithmetic, AbsoluteValues) {
  EXPECT_EQ(abs_ii(-5), 5);
  EXPECT_EQ(raisedCode([] { abs_ii(INT32_MIN); }), 1u);
  EXPECT_EQ(abs_iu(INT32_MIN), 2147483648u);
  EXPECT_EQ(abs_iu(-7), 7u);
  EXPECT_FALSE(std::signbit(abs_rr(-0.0)));
  EXPECT_EQ(abs_rr(-2.5), 2.5);
  double payload = std::nan("0x123");
  EXPECT_EQ(std::bit_cast<uint64_t>(abs_rr(-payload)), std::bit_cast<uint64_t>(payload));
}

}  // namespace
}  // namespace ZRK::RunTime
