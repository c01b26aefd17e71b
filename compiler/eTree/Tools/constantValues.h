// The values of constants: the term a declared constant stands for (its
// calculated value once compile-time evaluation records one, else its
// definition), its type, the literal a term stands for, zero tests, and
// the record of an unchecked compile-time conversion, constant data.
// Reading a declared constant's value marks it used.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eFormulaInfo;
}

namespace zrk::compiler::eTools {

// Marks the constant used; its defining term, references followed.
const eTerm* getActualConstantValue(eConstantInfo& constant);
// The normalized type, else the declared one, else the type of the value
// (which marks the constant used).
const eTypeExpression* getActualConstantType(eTreeContext& ctx, eConstantInfo& constant);
// A constant's literal; a named constant's value's literal; the literal of
// an arithmetic application whose constant substitution holds a constant.
// Null (fails) otherwise.
const eLiteral* tryGetConstantValue_eTerm(const eTerm* term);
// An integral 0 or a float 0.0 (-0.0 too).
bool isZero_eLiteral(const eLiteral* literal);
bool isZero_eTerm(const eTerm* term);
// The information records a value an unchecked conversion folded.
bool _isUncheckedConvertedValue(const eFormulaInfo& info);
// Constant data: a literal, a type expression term, a named member or an
// application of one whose arguments are constant data, a boxed or
// converted term of constant data.
bool isConstantData_eTerm(const eTerm* term);

}  // namespace zrk::compiler::eTools
