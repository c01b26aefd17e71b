#include "compiler/eTree/compileTimeIntSupport.h"

#include <cstring>
#include <limits>

#include "compiler/eTree/runTimeErrors.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/text/string2Term.h"

namespace zrk::compiler::compileTimeIntSupport {
namespace {

using basicTypes::unifyOperationKind;
constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();

uint64_t bits(compileTimeInt v) { return static_cast<uint64_t>(v); }
compileTimeInt value(uint64_t b) { return static_cast<compileTimeInt>(b); }

[[noreturn]] void unsupported(std::u16string_view decimal) {
  throw internalException(u"Unsupported: " + std::u16string(decimal));
}

// An unsigned-flagged value above 2^63 - 1: read unsigned, it fits no
// signed 64-bit reading.
bool isAboveInt64(compileTimeInt_ex v) { return !v.isSigned && v.value > uint64_t(int64Max); }

// A flagged value as its sign and magnitude, read by its flag.
struct signedMagnitude {
  bool negative;
  uint64_t magnitude;
};
signedMagnitude exactValue(compileTimeInt_ex v) {
  if (v.isSigned && value(v.value) < 0) return {true, 0 - v.value};
  return {false, v.value};
}

// The value of that sign and magnitude; raises overflow outside the signed
// 64-bit range.
compileTimeInt inSignedRange(bool negative, uint64_t magnitude) {
  if (magnitude > uint64_t(int64Max) + (negative ? 1 : 0)) runTimeErrors::raiseIntegralOverflow();
  return value(negative ? 0 - magnitude : magnitude);
}

// The exact sum of two values, which must lie in the signed 64-bit range.
// Where neither operand is an unsigned-flagged value above 2^63 - 1 this
// is the checked signed sum of their bits.
compileTimeInt exactSignedSum(signedMagnitude a, signedMagnitude b) {
  if (a.negative == b.negative) {
    uint64_t magnitude;
    if (__builtin_add_overflow(a.magnitude, b.magnitude, &magnitude)) runTimeErrors::raiseIntegralOverflow();
    return inSignedRange(a.negative, magnitude);
  }
  if (a.magnitude >= b.magnitude) return inSignedRange(a.negative, a.magnitude - b.magnitude);
  return inSignedRange(b.negative, b.magnitude - a.magnitude);
}

compareResult compare(bool less, bool equal) {
  return less ? compareResult::less : equal ? compareResult::equal : compareResult::greater;
}

enum class divisionOperator { div, quot, mod, rem };

// The division family on 32-bit operands: signed when both fit, else
// unsigned (the conversions raise for values outside 0 .. 4294967295).
template <class ToUInt32>
compileTimeInt divide(std::optional<int32_t> a32, std::optional<int32_t> b32, divisionOperator op, ToUInt32 toUInt32) {
  using O = divisionOperator;
  if (a32 && b32) {
    int32_t a = *a32, b = *b32;
    if (b == 0) runTimeErrors::raiseIntegralDivideByZero();
    if (a == std::numeric_limits<int32_t>::min() && b == -1) {
      if (op == O::mod) return 0;
      runTimeErrors::raiseIntegralOverflow();
    }
    int32_t q = a / b, r = a % b;
    bool roundsDown = r != 0 && ((r < 0) != (b < 0));
    switch (op) {
      case O::quot:
        return q;
      case O::rem:
        return r;
      case O::div:
        return roundsDown ? q - 1 : q;
      case O::mod:
        return roundsDown ? r + b : r;
    }
  }
  uint32_t ua = toUInt32(true), ub = toUInt32(false);
  if (ub == 0) runTimeErrors::raiseIntegralDivideByZero();
  return (op == O::div || op == O::quot) ? ua / ub : ua % ub;
}

compileTimeInt dividePlain(compileTimeInt a, compileTimeInt b, divisionOperator op) {
  return divide(_tryCompilerInt2int32(a), _tryCompilerInt2int32(b), op,
                [&](bool first) { return _compilerInt2UInt32(first ? a : b); });
}

compileTimeInt_ex divideFlagged(compileTimeInt_ex a, compileTimeInt_ex b, divisionOperator op) {
  auto fits = [](compileTimeInt_ex v) { return isAboveInt64(v) ? std::nullopt : _tryCompilerInt2int32(value(v.value)); };
  auto toUInt32 = [&](bool first) {
    compileTimeInt_ex v = first ? a : b;
    if (isAboveInt64(v)) unsupported(_compilerInt2String_ex(v));
    return _compilerInt2UInt32(value(v.value));
  };
  compileTimeInt result = divide(fits(a), fits(b), op, toUInt32);
  return {bits(result), result < 0};
}

}  // namespace

// --- Construction and conversion ---------------------------------------

compileTimeInt string2CompilerInt(std::u16string_view text) {
  ZRK::RunTime::builder::DescriptorBuilder types;
  const ZRK::RunTime::typeLibrary* unsigned64 = types.unsignedLibrary(8);
  ZRK::RunTime::descriptors::Term cell =
      ZRK::Kernel::raisingAsException([&] { return ZRK::RunTime::termFromString(unsigned64, text); });
  uint64_t read;
  std::memcpy(&read, reinterpret_cast<const void*>(cell), sizeof read);
  return value(read);
}
compileTimeInt _int32ToCompilerInt(int32_t v) { return v; }
compileTimeInt _uns32ToCompilerInt(uint32_t v) { return v; }

std::optional<int32_t> _tryCompilerInt2int32(compileTimeInt v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

int32_t _compilerInt2int32(compileTimeInt v) {
  if (auto narrow = _tryCompilerInt2int32(v)) return *narrow;
  unsupported(format(u"%I64d", v));
}

uint32_t _compilerInt2UInt32(compileTimeInt v) {
  if (v < 0 || v > int64_t(std::numeric_limits<uint32_t>::max())) unsupported(format(u"%I64d", v));
  return static_cast<uint32_t>(v);
}

uint32_t _compilerInt2UInt32_unchecked(compileTimeInt v) { return static_cast<uint32_t>(bits(v)); }

compileTimeFloat _compilerInt2Float(compileTimeInt_ex v) {
  return v.isSigned ? static_cast<double>(value(v.value)) : static_cast<double>(v.value);
}

std::u16string _compilerInt2String_ex(compileTimeInt_ex v) {
  return v.isSigned ? format(u"%I64d", value(v.value)) : format(u"%I64u", v.value);
}

// --- Arithmetic ----------------------------------------------------------

compileTimeInt _add_s(compileTimeInt a, compileTimeInt b) {
  compileTimeInt sum;
  if (__builtin_add_overflow(a, b, &sum)) runTimeErrors::raiseIntegralOverflow();
  return sum;
}

compileTimeInt _sub_s(compileTimeInt a, compileTimeInt b) {
  compileTimeInt difference;
  if (__builtin_sub_overflow(a, b, &difference)) runTimeErrors::raiseIntegralOverflow();
  return difference;
}

compileTimeInt _add_u(compileTimeInt a, compileTimeInt b) {
  uint64_t sum;
  if (__builtin_add_overflow(bits(a), bits(b), &sum)) runTimeErrors::raiseIntegralOverflow();
  return value(sum);
}

compileTimeInt _sub_u(compileTimeInt a, compileTimeInt b) {
  uint64_t difference;
  if (__builtin_sub_overflow(bits(a), bits(b), &difference)) runTimeErrors::raiseIntegralOverflow();
  return value(difference);
}

compileTimeInt _mul(compileTimeInt a, compileTimeInt b) {
  if (a == 0 || b == 0) return 0;
  if (a == 1) return b;
  if (b == 1) return a;
  if (a == int64Min || b == int64Min) runTimeErrors::raiseIntegralOverflow();
  compileTimeInt absA = a < 0 ? -a : a, absB = b < 0 ? -b : b;
  if (absB > int64Max / absA) runTimeErrors::raiseIntegralOverflow();
  return a * b;
}

compileTimeInt_ex _add_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  if (!a.isSigned && !b.isSigned) return {bits(_add_u(value(a.value), value(b.value))), false};
  return {bits(exactSignedSum(exactValue(a), exactValue(b))), true};
}

compileTimeInt_ex _sub_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  if (!a.isSigned && !b.isSigned && a.value >= b.value) return {bits(_sub_u(value(a.value), value(b.value))), false};
  signedMagnitude negatedB = exactValue(b);
  negatedB.negative = !negatedB.negative && negatedB.magnitude != 0;
  compileTimeInt difference = exactSignedSum(exactValue(a), negatedB);
  return {bits(difference), difference < 0};
}

compileTimeInt_ex _mul_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  bool isSigned = a.isSigned || b.isSigned;
  if (isAboveInt64(a) || isAboveInt64(b)) {
    const compileTimeInt_ex& big = isAboveInt64(a) ? a : b;
    const compileTimeInt_ex& other = isAboveInt64(a) ? b : a;
    if (other.value == 0) return {0, isSigned};
    if (other.value == 1 && !other.isSigned) return big;
    runTimeErrors::raiseIntegralOverflow();
  }
  return {bits(_mul(value(a.value), value(b.value))), isSigned};
}

compileTimeInt _idiv2(compileTimeInt a, compileTimeInt b) { return dividePlain(a, b, divisionOperator::div); }
compileTimeInt _quot2(compileTimeInt a, compileTimeInt b) { return dividePlain(a, b, divisionOperator::quot); }
compileTimeInt _mod2(compileTimeInt a, compileTimeInt b) { return dividePlain(a, b, divisionOperator::mod); }
compileTimeInt _rem2(compileTimeInt a, compileTimeInt b) { return dividePlain(a, b, divisionOperator::rem); }

compileTimeInt_ex _idiv2_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  return divideFlagged(a, b, divisionOperator::div);
}
compileTimeInt_ex _quot2_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  return divideFlagged(a, b, divisionOperator::quot);
}
compileTimeInt_ex _mod2_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  return divideFlagged(a, b, divisionOperator::mod);
}
compileTimeInt_ex _rem2_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  return divideFlagged(a, b, divisionOperator::rem);
}

// --- Comparison ----------------------------------------------------------

compareResult _cmpCompilerInt(compileTimeInt a, compileTimeInt b) { return compare(a < b, a == b); }

compareResult _cmpCompilerInt_asUnsigned(compileTimeInt a, compileTimeInt b) {
  return compare(bits(a) < bits(b), a == b);
}

compareResult _cmpCompilerInt_ex(compileTimeInt_ex a, compileTimeInt_ex b) {
  return _cmpCompilerInt(value(a.value), value(b.value));
}

namespace {

compareResult compareByKind(unifyOperationKind kind, compileTimeInt a, compileTimeInt b) {
  return kind == unifyOperationKind::unifyAs_Unsigned ? _cmpCompilerInt_asUnsigned(a, b) : _cmpCompilerInt(a, b);
}

compareResult compareFlagged(unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return compareByKind(_getActualIntegralUnifyKind(kind, a.isSigned, b.isSigned), value(a.value), value(b.value));
}

}  // namespace

bool isGreater(unifyOperationKind kind, compileTimeInt a, compileTimeInt b) {
  return compareByKind(kind, a, b) == compareResult::greater;
}
bool isGreaterOrEqual(unifyOperationKind kind, compileTimeInt a, compileTimeInt b) {
  return compareByKind(kind, a, b) != compareResult::less;
}
bool isEqual(unifyOperationKind kind, compileTimeInt a, compileTimeInt b) {
  return compareByKind(kind, a, b) == compareResult::equal;
}
bool isLess(unifyOperationKind kind, compileTimeInt a, compileTimeInt b) {
  return compareByKind(kind, a, b) == compareResult::less;
}

bool isGreater_ex(unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return compareFlagged(kind, a, b) == compareResult::greater;
}
bool isGreaterOrEqual_ex(unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return compareFlagged(kind, a, b) != compareResult::less;
}
bool isEqual_ex(unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return compareFlagged(kind, a, b) == compareResult::equal;
}
bool isLess_ex(unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return compareFlagged(kind, a, b) == compareResult::less;
}

unifyOperationKind _getActualIntegralUnifyKind(unifyOperationKind kind, bool aIsSigned, bool bIsSigned) {
  if (kind == unifyOperationKind::unifyAs_Signed && !aIsSigned && !bIsSigned) return unifyOperationKind::unifyAs_Unsigned;
  if (kind == unifyOperationKind::unifyAs_Unsigned && aIsSigned && bIsSigned) return unifyOperationKind::unifyAs_Signed;
  return kind;
}

bool isPositiveOrNull(compileTimeInt v) { return v >= 0; }
bool isPositiveOrNull_ex(compileTimeInt_ex v) { return !v.isSigned || value(v.value) >= 0; }

}  // namespace zrk::compiler::compileTimeIntSupport
