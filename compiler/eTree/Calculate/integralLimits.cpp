// The lowest and highest values of integral types by width and comparison
// kind, and the carrying over of a constant value to an integral type when
// a conversion is folded. Every value here is exact in 64 bits: the limits
// that involve 2^63 or 2^64 are written out, never computed as signed
// values.
#include <cstdint>
#include <limits>

#include "compiler/eTree/Calculate/calculate.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/integerArithmetic.h"

namespace zrk::compiler {
namespace {

using U = basicTypes::unifyOperationKind;
using TK = eTypeTools::typeKind;
namespace cti = compileTimeIntSupport;

constexpr compileTimeInt allBitsSet = -1;
constexpr compileTimeInt int64Max = std::numeric_limits<int64_t>::max();
constexpr compileTimeInt int64Min = std::numeric_limits<int64_t>::min();

compileTimeInt_ex flaggedByValue(compileTimeInt value) { return {uint64_t(value), value < 0}; }

}  // namespace

compileTimeInt calculate::_pow2(uint32_t n) {
  return ZRK::Kernel::raisingAsException([&] { return ZRK::RunTime::Power64i(2, n); });
}

compileTimeInt calculate::_getHighestValue_byBitSize(U kind, uint32_t bits, bool signedRange) {
  if (kind == U::unifyAs_Signed && bits == 1 && signedRange) return 1;
  if (bits == 64 || (bits == 63 && !signedRange)) return kind == U::unifyAs_Unsigned ? allBitsSet : int64Max;
  if (signedRange && kind == U::unifyAs_Signed) return _getHighestValue_byBitSize(U::unifyAs_Unsigned, bits - 1, true);
  if (bits == 63) return int64Max;
  return _pow2(bits) - 1;
}

compileTimeInt calculate::_getLowestValue_byBitSize(U kind, uint32_t bits) {
  if (kind == U::unifyAs_Signed && bits == 1) return 0;
  if (kind == U::unifyAs_Unsigned) return 0;
  if (bits == 64) return int64Min;
  return cti::_sub_s(0, _pow2(bits - 1));
}

std::optional<compileTimeInt_ex> calculate::_tryIntegral2IntegralConvert(U kind, uint32_t bits, TK target,
                                                                         compileTimeInt_ex value) {
  const auto v = compileTimeInt(value.value);
  const bool notNegative = cti::isPositiveOrNull_ex(value);
  if (isUnsignedIntegerType(target)) {
    if (notNegative && cti::isGreaterOrEqual(kind, _getHighestValue_byBitSize(kind, bits, false), v)) return value;
    if (!notNegative && cti::isGreater(kind, v, _getLowestValue_byBitSize(kind, bits))) {
      // One wrap: a value below -2^bits stays negative.
      if (bits <= 32) return flaggedByValue(cti::_add_s(v, _pow2(bits)));
      return compileTimeInt_ex{value.value, false};
    }
    return std::nullopt;
  }
  if (isSignedIntegerType(target)) {
    const compileTimeInt highestPositive = _getHighestValue_byBitSize(kind, bits - 1, false);
    if (cti::isGreaterOrEqual(kind, v, _getLowestValue_byBitSize(kind, bits)) &&
        cti::isGreaterOrEqual(kind, highestPositive, v))
      return value;
    if (cti::isGreater(kind, v, highestPositive) &&
        cti::isGreaterOrEqual(kind, _getHighestValue_byBitSize(kind, bits, false), v)) {
      // 2^63 and 2^64 taken away by their bits: the signed forms overflow.
      if (bits >= 63) return flaggedByValue(compileTimeInt(value.value - (bits == 63 ? uint64_t(1) << 63 : 0)));
      return flaggedByValue(cti::_sub_s(v, _pow2(bits)));
    }
  }
  return std::nullopt;
}

bool calculate::isSignedIntegerType(TK kind) {
  return kind == TK::integerKind || kind == TK::integer64Kind || kind == TK::integerNativeKind;
}

bool calculate::isUnsignedIntegerType(TK kind) {
  return kind == TK::unsignedKind || kind == TK::unsigned64Kind || kind == TK::unsignedNativeKind;
}

bool calculate::is32bitIntegralValue(compileTimeInt_ex value) {
  if (cti::isPositiveOrNull_ex(value)) return value.value <= 4294967295u;
  return compileTimeInt(value.value) >= std::numeric_limits<int32_t>::min();
}

}  // namespace zrk::compiler
