// Compile-time integers: the arithmetic with its flag rules and overflow
// detection, the division family, conversions, comparisons and the reading
// of literal texts.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "compiler/eTree/compileTimeIntSupport.h"
#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "runtime/kernel/runTimeError.h"

namespace zrk::compiler {
namespace {

using namespace compileTimeIntSupport;
using K = basicTypes::unifyOperationKind;

constexpr uint64_t allOnes = std::numeric_limits<uint64_t>::max();
constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();

compileTimeInt_ex u(uint64_t v) { return {v, false}; }
compileTimeInt_ex s(int64_t v) { return {static_cast<uint64_t>(v), true}; }

// What a call raises, as one text: "r<code>: <description>" for a run-time
// error, the arguments of an internal exception, "" when nothing.
std::string raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    return "r" + std::to_string(e.code()) + ": " + toUtf8Lossy(e.description());
  } catch (const Exception& e) {
    return toUtf8Lossy(e.extra(u"Arguments").value_or(u"?"));
  }
  return "";
}

const std::string overflow = "r1: Integral overflow";
const std::string divideByZero = "r1: Integral divide by zero";

using Operation = compileTimeInt_ex (*)(compileTimeInt_ex, compileTimeInt_ex);

struct Case {
  const char* what;
  Operation op;
  compileTimeInt_ex a, b;
  compileTimeInt_ex result;
};

TEST(CompileTimeInt, TheDivisionFamily) {
  const Case cases[] = {
      {"7 div -2", _idiv2_ex, u(7), s(-2), s(-4)},
      {"7 quot -2", _quot2_ex, u(7), s(-2), s(-3)},
      {"7 mod -2", _mod2_ex, u(7), s(-2), s(-1)},
      {"7 rem -2", _rem2_ex, u(7), s(-2), u(1)},
      {"-7 div 2", _idiv2_ex, s(-7), u(2), s(-4)},
      {"-7 quot 2", _quot2_ex, s(-7), u(2), s(-3)},
      {"-7 mod 2", _mod2_ex, s(-7), u(2), u(1)},
      {"-7 rem 2", _rem2_ex, s(-7), u(2), s(-1)},
      {"6 div 3", _idiv2_ex, u(6), u(3), u(2)},
      {"4294967295 div 2 (unsigned path)", _idiv2_ex, u(4294967295), u(2), u(2147483647)},
      {"4294967295 mod 2 (unsigned path)", _mod2_ex, u(4294967295), u(2), u(1)},
      {"-2147483648 mod -1", _mod2_ex, s(-2147483648), s(-1), u(0)},
  };
  for (const Case& c : cases) {
    compileTimeInt_ex r = c.op(c.a, c.b);
    EXPECT_EQ(r.value, c.result.value) << c.what;
    EXPECT_EQ(r.isSigned, c.result.isSigned) << c.what;
  }
  EXPECT_EQ(_idiv2(7, -2), -4);
  EXPECT_EQ(_rem2(-7, 2), -1);
}

TEST(CompileTimeInt, TheDivisionFamilyRaises) {
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { _idiv2_ex(s(-1), u(4294967295)); }, "Unsupported: -1"},
      {[] { _idiv2_ex(u(4294967296), u(2)); }, "Unsupported: 4294967296"},
      {[] { _idiv2(4294967296, 2); }, "Unsupported: 4294967296"},
      {[] { _idiv2_ex(u(allOnes), u(2)); }, "Unsupported: 18446744073709551615"},
      {[] { _rem2_ex(u(3), u(allOnes)); }, "Unsupported: 18446744073709551615"},
      {[] { _idiv2_ex(u(7), u(0)); }, divideByZero},
      {[] { _mod2_ex(u(4294967295), u(0)); }, divideByZero},
      {[] { _idiv2_ex(s(-2147483648), s(-1)); }, overflow},
      {[] { _quot2_ex(s(-2147483648), s(-1)); }, overflow},
      {[] { _rem2_ex(s(-2147483648), s(-1)); }, overflow},
  };
  for (const auto& [call, expected] : cases) EXPECT_EQ(raised(call), expected);
}

TEST(CompileTimeInt, SumsAndDifferencesFollowTheFlagRules) {
  const Case cases[] = {
      {"9223372036854775807 + 1", _add_ex, u(int64Max), u(1), u(uint64_t(int64Max) + 1)},
      {"-3 + 5", _add_ex, s(-3), u(5), s(2)},
      {"2 - 5", _sub_ex, u(2), u(5), s(-3)},
      {"5 - 2", _sub_ex, u(5), u(2), u(3)},
      {"-3 - -5", _sub_ex, s(-3), s(-5), u(2)},
      {"18446744073709551615 - 1", _sub_ex, u(allOnes), u(1), u(allOnes - 1)},
      // An unsigned-flagged value above 2^63 - 1 keeps its unsigned reading
      // on the signed path: the exact result, when the signed range holds it.
      {"9223372036854775808 + -10", _add_ex, u(uint64_t(int64Max) + 1), s(-10), s(int64Max - 9)},
      {"-10 + 9223372036854775808", _add_ex, s(-10), u(uint64_t(int64Max) + 1), s(int64Max - 9)},
      {"9223372036854775813 - signed 10", _sub_ex, u(uint64_t(int64Max) + 6), s(10), u(uint64_t(int64Max) - 4)},
      {"5 - 9223372036854775809", _sub_ex, u(5), u(uint64_t(int64Max) + 2), s(int64Min + 4)},
      {"-2^63 - 0", _sub_ex, s(int64Min), u(0), s(int64Min)},
  };
  for (const Case& c : cases) {
    compileTimeInt_ex r = c.op(c.a, c.b);
    EXPECT_EQ(r.value, c.result.value) << c.what;
    EXPECT_EQ(r.isSigned, c.result.isSigned) << c.what;
  }
  EXPECT_EQ(raised([] { _add_ex(s(int64Max), u(1)); }), overflow);
  EXPECT_EQ(raised([] { _add_ex(u(allOnes), u(1)); }), overflow);
  EXPECT_EQ(raised([] { _sub_ex(s(int64Min), u(1)); }), overflow);
  EXPECT_EQ(raised([] { _sub_u(2, 5); }), overflow);
  // Exact results beyond the signed range: never a wrapped negative value.
  EXPECT_EQ(raised([] { _add_ex(u(allOnes), s(-1)); }), overflow);
  EXPECT_EQ(raised([] { _sub_ex(u(allOnes), s(1)); }), overflow);
  EXPECT_EQ(raised([] { _sub_ex(s(-1), u(allOnes)); }), overflow);
  EXPECT_EQ(raised([] { _sub_ex(u(uint64_t(int64Max) + 1), s(-1)); }), overflow);
}

TEST(CompileTimeInt, Products) {
  const Case cases[] = {
      {"6 * -7", _mul_ex, u(6), s(-7), s(-42)},
      {"6 * 7", _mul_ex, u(6), u(7), u(42)},
      {"-2^63 * 1", _mul_ex, s(int64Min), u(1), s(int64Min)},
      {"0 * -2^63", _mul_ex, u(0), s(int64Min), s(0)},
      {"18446744073709551615 * 0", _mul_ex, u(allOnes), u(0), u(0)},
      {"18446744073709551615 * 1", _mul_ex, u(allOnes), u(1), u(allOnes)},
  };
  for (const Case& c : cases) {
    compileTimeInt_ex r = c.op(c.a, c.b);
    EXPECT_EQ(r.value, c.result.value) << c.what;
    EXPECT_EQ(r.isSigned, c.result.isSigned) << c.what;
  }
  EXPECT_EQ(raised([] { _mul_ex(u(3000000000), u(4000000000)); }), overflow);
  EXPECT_EQ(raised([] { _mul(-(int64_t(1) << 62), 2); }), overflow);  // exactly -2^63
  EXPECT_EQ(raised([] { _mul(int64Min, -1); }), overflow);
  EXPECT_EQ(raised([] { _mul_ex(u(allOnes), u(2)); }), overflow);
  EXPECT_EQ(raised([] { _mul_ex(u(allOnes), s(1)); }), overflow);  // no signed reading holds it
  EXPECT_EQ(raised([] { _mul_ex(u(allOnes), s(-1)); }), overflow);
}

TEST(CompileTimeInt, Conversions) {
  EXPECT_EQ(_compilerInt2String_ex(u(allOnes)), u"18446744073709551615");
  EXPECT_EQ(_compilerInt2String_ex(s(-1)), u"-1");
  EXPECT_EQ(_compilerInt2UInt32_unchecked(-1), 4294967295u);
  EXPECT_EQ(raised([] { _compilerInt2UInt32(-1); }), "Unsupported: -1");
  EXPECT_EQ(_compilerInt2UInt32(4294967295), 4294967295u);
  EXPECT_EQ(raised([] { _compilerInt2int32(2147483648); }), "Unsupported: 2147483648");
  EXPECT_EQ(_compilerInt2int32(-2147483648), -2147483648);
  EXPECT_FALSE(_tryCompilerInt2int32(-2147483649));
  EXPECT_EQ(_int32ToCompilerInt(-5), -5);
  EXPECT_EQ(_uns32ToCompilerInt(4294967295u), 4294967295);
  EXPECT_EQ(_compilerInt2Float(u(allOnes)), 18446744073709551615.0);
  EXPECT_EQ(_compilerInt2Float(s(-1)), -1.0);
}

TEST(CompileTimeInt, Comparisons) {
  compileTimeInt_ex big = u(uint64_t(1) << 63);
  EXPECT_TRUE(isGreater_ex(K::unifyAs_Signed, big, u(1)));
  EXPECT_FALSE(isGreater(K::unifyAs_Signed, static_cast<compileTimeInt>(big.value), 1));
  EXPECT_TRUE(isGreater(K::unifyAs_Unsigned, static_cast<compileTimeInt>(big.value), 1));
  EXPECT_TRUE(isLess_ex(K::unifyAs_Unsigned, s(-1), s(0)));  // both signed: compared signed
  EXPECT_TRUE(isGreater_ex(K::unifyAs_Unsigned, s(-1), u(0)));  // mixed: the kind given
  EXPECT_TRUE(isEqual_ex(K::unifyAs_Real, u(5), s(5)));
  EXPECT_TRUE(isGreaterOrEqual(K::unifyAs_Signed, 5, 5));
  EXPECT_TRUE(isPositiveOrNull_ex(big));
  EXPECT_FALSE(isPositiveOrNull(static_cast<compileTimeInt>(big.value)));
  EXPECT_FALSE(isPositiveOrNull_ex(s(-1)));
  EXPECT_EQ(_cmpCompilerInt_ex(big, u(1)), compareResult::less);  // the bits, signed
  EXPECT_EQ(_cmpCompilerInt_asUnsigned(-1, 1), compareResult::greater);
  EXPECT_EQ(_cmpCompilerInt(3, 3), compareResult::equal);

  const struct {
    K kind;
    bool a, b;
    K actual;
  } kinds[] = {
      {K::unifyAs_Signed, false, false, K::unifyAs_Unsigned}, {K::unifyAs_Signed, true, false, K::unifyAs_Signed},
      {K::unifyAs_Unsigned, true, true, K::unifyAs_Signed},   {K::unifyAs_Unsigned, false, true, K::unifyAs_Unsigned},
      {K::unifyAs_Real, false, false, K::unifyAs_Real},
  };
  for (const auto& k : kinds) EXPECT_EQ(_getActualIntegralUnifyKind(k.kind, k.a, k.b), k.actual);
}

TEST(CompileTimeInt, LiteralTextsAreReadAsUnsigned64Terms) {
  const std::pair<std::u16string_view, uint64_t> texts[] = {
      {u"42", 42}, {u" 42 ", 42}, {u"0x1F", 31}, {u"0o17", 15}, {u"0X1f", 31}, {u"+31", 31}, {u"0", 0},
      {u"007", 7}, {u"18446744073709551615", allOnes},
  };
  for (auto [text, value] : texts) EXPECT_EQ(uint64_t(string2CompilerInt(text)), value) << toUtf8Lossy(text);
  EXPECT_EQ(raised([] { string2CompilerInt(u"18446744073709551616"); }), "r316: Arithmetic overflow");
  EXPECT_EQ(raised([] { string2CompilerInt(u"-1"); }), "r317: Integer expected: '-'. The nearest context is: '-1'");
  EXPECT_EQ(raised([] { string2CompilerInt(u"0xG"); }), "r317: Integer expected: 'G'. The nearest context is: '0xG'");
  EXPECT_EQ(raised([] { string2CompilerInt(u""); }), "r319: Unexpected end of stream");
  EXPECT_EQ(raised([] { string2CompilerInt(u"0x"); }), "r319: Unexpected end of stream");
  EXPECT_EQ(raised([] { string2CompilerInt(u"42x"); }),
            "r322: Invalid term's text representation for domain 'unsigned64' in 'x'");
}

}  // namespace
}  // namespace zrk::compiler
