// The compiler's integer arithmetic on constants: 64-bit values, plain
// (compileTimeInt, read as signed) or flagged (compileTimeInt_ex, read as
// signed or unsigned by its flag). Sums, differences and products detect
// overflow; the division family works on operands that fit in 32 bits. No
// state, no input or output; every operation returns a new value.
//
// Raises: the run time's integral overflow and divide-by-zero errors
// (RunTimeErrorException), and for a value the division family or the
// 32-bit conversions cannot bring to 32 bits the foundation's internal
// exception with the arguments "Unsupported: " and the value's decimal
// text. Nothing is caught here: compile-time evaluation runs the
// arithmetic under its own trap.
//
// Flagged values: literals enter unsigned-flagged, negative values always
// carry the signed flag. An unsigned-flagged value above 2^63 - 1 is
// always read unsigned. In a sum or difference that takes the signed path
// the exact result counts: it is given when it lies in the signed range,
// else overflow is raised (2^64 - 1 + -1 raises; it never becomes -2). It
// never fits 32 bits (the division family raises "Unsupported: " with its
// unsigned reading), and a product with it overflows unless the other
// operand is 0 or an unsigned-flagged 1 (a signed-flagged product could
// not hold it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/api/basicTypes.h"
#include "runtime/support/descriptors/typeKinds.h"

namespace zrk::compiler {

using compileTimeInt = int64_t;
using compileTimeFloat = double;
using compileTimeInt_ex = basicTypes::compileTimeInt_ex;
using compareResult = ZRK::RunTime::compareResult;

namespace compileTimeIntSupport {

// --- Construction and conversion ---------------------------------------

// The value of an integral literal's text, read by the run time's term
// reader as an unsigned64 term; raises the reader's errors (316, 317, 319,
// 322) as RunTimeErrorException.
compileTimeInt string2CompilerInt(std::u16string_view text);
compileTimeInt _int32ToCompilerInt(int32_t value);
compileTimeInt _uns32ToCompilerInt(uint32_t value);
// Empty (fails) unless the value lies in -2147483648 .. 2147483647.
std::optional<int32_t> _tryCompilerInt2int32(compileTimeInt value);
// As _tryCompilerInt2int32, raising "Unsupported: " instead of failing.
int32_t _compilerInt2int32(compileTimeInt value);
// The value must lie in 0 .. 4294967295, else raises "Unsupported: ".
uint32_t _compilerInt2UInt32(compileTimeInt value);
// The low 32 bits.
uint32_t _compilerInt2UInt32_unchecked(compileTimeInt value);
// The value read by its flag, converted to the nearest double.
compileTimeFloat _compilerInt2Float(compileTimeInt_ex value);
// Decimal text of the value read by its flag.
std::u16string _compilerInt2String_ex(compileTimeInt_ex value);

// --- Arithmetic ----------------------------------------------------------

compileTimeInt _add_s(compileTimeInt a, compileTimeInt b);
compileTimeInt _sub_s(compileTimeInt a, compileTimeInt b);
// Unsigned readings; a carry or borrow (a difference below 0) raises.
compileTimeInt _add_u(compileTimeInt a, compileTimeInt b);
compileTimeInt _sub_u(compileTimeInt a, compileTimeInt b);
// Signed product, decided in this order: an operand 0 gives 0, an operand
// 1 the other, an operand -2^63 raises, else raises when |b| > (2^63 - 1)
// div |a|. So a product of exactly -2^63 raises unless an operand is 1.
compileTimeInt _mul(compileTimeInt a, compileTimeInt b);

// Both unsigned-flagged: the unsigned sum, unsigned; else the exact sum
// in the signed range, signed-flagged even when not negative.
compileTimeInt_ex _add_ex(compileTimeInt_ex a, compileTimeInt_ex b);
// Both unsigned-flagged with a >= b: the unsigned difference, unsigned;
// else the exact difference in the signed range, signed-flagged exactly
// when below 0.
compileTimeInt_ex _sub_ex(compileTimeInt_ex a, compileTimeInt_ex b);
// The signed product, signed-flagged when either operand is.
compileTimeInt_ex _mul_ex(compileTimeInt_ex a, compileTimeInt_ex b);

// The operators div (floor), quot (truncated), mod (sign of b) and rem
// (sign of a): in signed 32 bits when both values fit, else in unsigned 32
// bits (a value outside 0 .. 4294967295 raises "Unsupported: ", a first).
// A divisor 0 raises divide-by-zero; -2147483648 by -1 raises overflow for
// div, quot and rem, and gives 0 for mod.
compileTimeInt _idiv2(compileTimeInt a, compileTimeInt b);
compileTimeInt _quot2(compileTimeInt a, compileTimeInt b);
compileTimeInt _mod2(compileTimeInt a, compileTimeInt b);
compileTimeInt _rem2(compileTimeInt a, compileTimeInt b);
// The same on flagged values; the result is signed-flagged exactly when it
// is below 0.
compileTimeInt_ex _idiv2_ex(compileTimeInt_ex a, compileTimeInt_ex b);
compileTimeInt_ex _quot2_ex(compileTimeInt_ex a, compileTimeInt_ex b);
compileTimeInt_ex _mod2_ex(compileTimeInt_ex a, compileTimeInt_ex b);
compileTimeInt_ex _rem2_ex(compileTimeInt_ex a, compileTimeInt_ex b);

// --- Comparison ----------------------------------------------------------

compareResult _cmpCompilerInt(compileTimeInt a, compileTimeInt b);
compareResult _cmpCompilerInt_asUnsigned(compileTimeInt a, compileTimeInt b);
// Signed comparison of the bits; the flags are not consulted.
compareResult _cmpCompilerInt_ex(compileTimeInt_ex a, compileTimeInt_ex b);
// Unsigned comparison under unifyAs_Unsigned, signed under every other kind.
bool isGreater(basicTypes::unifyOperationKind kind, compileTimeInt a, compileTimeInt b);
bool isGreaterOrEqual(basicTypes::unifyOperationKind kind, compileTimeInt a, compileTimeInt b);
bool isEqual(basicTypes::unifyOperationKind kind, compileTimeInt a, compileTimeInt b);
bool isLess(basicTypes::unifyOperationKind kind, compileTimeInt a, compileTimeInt b);
// The plain tests under the kind _getActualIntegralUnifyKind chooses.
bool isGreater_ex(basicTypes::unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b);
bool isGreaterOrEqual_ex(basicTypes::unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b);
bool isEqual_ex(basicTypes::unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b);
bool isLess_ex(basicTypes::unifyOperationKind kind, compileTimeInt_ex a, compileTimeInt_ex b);
// Signed with both flags unsigned compares unsigned; unsigned with both
// flags signed compares signed; otherwise the kind given.
basicTypes::unifyOperationKind _getActualIntegralUnifyKind(basicTypes::unifyOperationKind kind, bool aIsSigned,
                                                           bool bIsSigned);
bool isPositiveOrNull(compileTimeInt value);
// Every unsigned-flagged value; a signed-flagged one when >= 0.
bool isPositiveOrNull_ex(compileTimeInt_ex value);

}  // namespace compileTimeIntSupport
}  // namespace zrk::compiler
