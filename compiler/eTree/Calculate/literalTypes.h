// The built-in type of a literal and of a number whose value is known at
// compile time: an integer literal's own type (unsigned when not negative,
// signed when negative, 32 bits whenever the value fits); the built-in
// numeric domain type inference gives a compile-time integer or real in
// its context (the target of the conversion that produced it, a fixed
// return type, the size of the expected type); whether a real fits real32.
//
// Pure look-ups in the built-in class (eTreeContext::embeddedScopes); the
// only report is an internal error.
#pragma once

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// --- Literal types ---
// The recorded type's effective type; else the literal's own type at the
// information's cursor.
const eTypeExpression* _getLiteralType(eTreeContext& ctx, const eFormulaInfo& info, const eLiteral* literal);
// A predicate literal: noTypeExpression; every other kind a name of its
// built-in domain.
const eTypeExpression* _getLiteralType_inner(eTreeContext& ctx, const syntax::cursor& at, const eLiteral* literal);
// unsigned, unsigned64, integer or integer64 by the value.
const eMemberDeclaration* _getIntegralLiteralTypeDeclaration(eTreeContext& ctx, basicTypes::compileTimeInt_ex value);

// --- Numeric type of a compile-time value ---
// The conversion's, else the fixed return type's, else by value in the
// context type.
const eMemberDeclaration* _getIntegralTypeDeclaration_byValueEx(eTreeContext& ctx, const eTypeExpression* context,
                                                                basicTypes::compileTimeInt_ex value,
                                                                const eFormulaInfo& info);
const eMemberDeclaration* _tryGetIntegralTypeDeclaration_byValue_inConversion(eTreeContext& ctx,
                                                                              basicTypes::compileTimeInt_ex value,
                                                                              const eFormulaInfo& info);
const eMemberDeclaration* _tryGetIntegralBasicTypeDeclaration_inConversion(eTreeContext& ctx, conversionKind kind,
                                                                           const eTypeExpression* target,
                                                                           uint32_t bits);
const eMemberDeclaration* _tryGetFixedIntegralTypeDeclaration_byValue(eTreeContext& ctx,
                                                                      basicTypes::compileTimeInt_ex value,
                                                                      const eFormulaInfo& info);
// One of $integerUnsignedLiteral, $integerUnsigned64Literal, unsigned,
// unsigned64, integer, integer64 by the value and the context's size.
const eMemberDeclaration* _getIntegralTypeDeclaration_byValue(eTreeContext& ctx, const eTypeExpression* context,
                                                              basicTypes::compileTimeInt_ex value);
// The context's size in memory; without one (0), that of the value's own
// literal type.
uint32_t _getIntegralTypeSizeByTypeOrValue(eTreeContext& ctx, const eTypeExpression* context,
                                           basicTypes::compileTimeInt_ex value);
const eMemberDeclaration* _getIntegralTypeDeclaration_positiveOrNull(eTreeContext& ctx, uint32_t contextSize,
                                                                     basicTypes::compileTimeInt_ex value);
const eMemberDeclaration* _getIntegralTypeDeclaration_negative(eTreeContext& ctx, uint32_t contextSize,
                                                               basicTypes::compileTimeInt_ex value);
// real32 when the context asks for a 4-byte real and the value fits it;
// else real.
const eMemberDeclaration* _getFloatTypeDeclaration_byValue(eTreeContext& ctx, const eTypeExpression* context,
                                                           double value, const eFormulaInfo& info);
bool isReal32TypeOrConversion2real32Type(const eTypeExpression* context, const eFormulaInfo& info);
// Within real32's declared bounds; NaN and the infinities never are.
bool isReal32Value(eTreeContext& ctx, double value);

}  // namespace zrk::compiler::eTypeTools
