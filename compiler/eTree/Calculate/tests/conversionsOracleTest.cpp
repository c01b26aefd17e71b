// python3 (tests/conversionOracle.py) as the oracle of the integral limits,
// of the carrying over of integral values and of the conversion of an
// integer to the nearest real: exact integer arithmetic and Python's own
// rounding against our 64-bit computations. Every width of the limits,
// and a grid of widths and values around each width's edges for the
// carried values and the reals; nothing is left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <bit>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "compiler/eTree/Calculate/calculate.h"
#include "platform/tests/peerTools.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler {
namespace {

using U = basicTypes::unifyOperationKind;
using TK = eTypeTools::typeKind;

// Values around the edges of the widths, as 64-bit patterns with the flag
// a literal or a computed value would carry (negative: signed). A value is
// a sign and a magnitude, since the 32-bit build has no 128-bit integers;
// values outside [-2^63, 2^64 - 1] are left out.
std::set<std::pair<uint64_t, bool>> gridValues() {
  std::set<std::pair<uint64_t, bool>> values;
  auto add = [&](bool negative, uint64_t magnitude) {
    if (negative && magnitude != 0) {
      if (magnitude > uint64_t(1) << 63) return;
      values.emplace(uint64_t(0) - magnitude, true);
      return;
    }
    values.emplace(magnitude, false);
    // Non-negative values below 2^63 may carry either flag.
    if (magnitude <= uint64_t(INT64_MAX)) values.emplace(magnitude, true);
  };
  for (int b = 0; b < 64; ++b) {
    const uint64_t p = uint64_t(1) << b;
    // p - 2, p - 1, p, p + 1
    if (p >= 2) add(false, p - 2); else add(true, 2 - p);
    add(false, p - 1);
    add(false, p);
    add(false, p + 1);
    // -p - 1, -p, -p + 1
    add(true, p + 1);
    add(true, p);
    add(true, p - 1);
  }
  // Around 2^64 only 2^64 - 2 and 2^64 - 1 are in range.
  add(false, UINT64_MAX - 1);
  add(false, UINT64_MAX);
  for (int64_t v : {int64_t(0), int64_t(3), int64_t(-3), int64_t(123456789), int64_t(-987654321),
                    int64_t(9007199254740993), int64_t(-9007199254740993)})
    add(v < 0, v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v));
  return values;
}

std::string limitLines() {
  std::ostringstream out;
  for (uint32_t bits = 1; bits <= 64; ++bits) {
    const int64_t lowS = calculate::_getLowestValue_byBitSize(U::unifyAs_Signed, bits);
    const int64_t highS = calculate::_getHighestValue_byBitSize(U::unifyAs_Signed, bits, true);
    out << "L S " << bits << ' ' << lowS << ' ' << highS << '\n';
    const int64_t lowU = calculate::_getLowestValue_byBitSize(U::unifyAs_Unsigned, bits);
    const uint64_t highU = uint64_t(calculate::_getHighestValue_byBitSize(U::unifyAs_Unsigned, bits, true));
    out << "L U " << bits << ' ' << lowU << ' ' << highU << '\n';
  }
  return out.str();
}

std::string carriedLines() {
  std::ostringstream out;
  for (uint32_t bits : {1u, 2u, 7u, 8u, 15u, 16u, 31u, 32u, 33u, 48u, 62u, 63u, 64u}) {
    for (const auto& [pattern, flag] : gridValues()) {
      for (bool signedTarget : {true, false}) {
        const U kind = signedTarget ? U::unifyAs_Signed : U::unifyAs_Unsigned;
        const TK target = signedTarget ? (bits > 32 ? TK::integer64Kind : TK::integerKind)
                                       : (bits > 32 ? TK::unsigned64Kind : TK::unsignedKind);
        auto r = calculate::_tryIntegral2IntegralConvert(kind, bits, target, {pattern, flag});
        out << "C " << (signedTarget ? 'S' : 'U') << ' ' << bits << ' ' << pattern << ' ' << flag << ' ';
        if (r)
          out << r->value << ' ' << r->isSigned << '\n';
        else
          out << "none\n";
      }
    }
  }
  return out.str();
}

std::string realLines() {
  std::ostringstream out;
  for (const auto& [pattern, flag] : gridValues()) {
    const double real = compileTimeIntSupport::_compilerInt2Float({pattern, flag});
    out << "F " << pattern << ' ' << flag << ' ' << std::bit_cast<uint64_t>(real) << '\n';
  }
  return out.str();
}

TEST(conversionsOracle, LimitsCarriedValuesAndRealsAgreeWithPython) {
  auto python = zrk::testing::findProgram("python3");
  if (!python) ZRK_MISSING_PEER("python3 not found");
  const std::string input = ::testing::TempDir() + "conversionOracle.txt";
  {
    std::ofstream file(input);
    file << limitLines() << carriedLines() << realLines();
  }
  auto result = zrk::testing::runCommand(*python + " " + platform::testing::sourcePath("compiler/eTree/Calculate/tests/conversionOracle.py") +
                                    " " + input);
  std::remove(input.c_str());
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.starts_with("ok ")) << result.out.substr(0, 4000);
}

}  // namespace
}  // namespace zrk::compiler
