// The term evaluator: evaluates terms of the semantic tree at compile time
// (the value terms of constants, domain bounds, the expressions the
// analysis and optimisation phases try to fold). It dispatches by term
// kind, evaluates named terms (constants through the analysis, predicate
// names), applications (built-in predicates through specialPredicates,
// functors) and unifications; it folds the conversions of literals and the
// type operators (lowerbound, upperbound, sizeofdomain, sizebitsof,
// digitsof, maxdigits) held in term references, and gives the limits of
// integral types and the carrying over of a value to an integral type.
//
// Evaluation never fails and never changes the terms it reads: every term
// yields a termValue. Its effects are messages (under the report switch of
// specialPredicates), the used mark of constants, and the constants'
// values the analysis stores, the computed constant of a term reference,
// the conversion record and retyping of folded conversions, the used mark
// of types named by type operators. One per run, with the run's
// specialPredicates and analysis; no state of its own.
#pragma once

#include <optional>

#include "compiler/eTree/Calculate/constantSemantics.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Calculate/termValue.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eConversionInfo;
class eTermReferenceInfo;

class calculate {
 public:
  calculate(specialPredicates& special, constantSemantics& constants) : special_(special), constants_(constants) {}

  specialPredicates& special() const { return special_; }

  // Ordinary evaluation under the current report switch.
  termValue _calculateTerm(const eTerm* term);
  // The value term of a constant declaration (functor arguments are
  // evaluated too, conversions checked for being superfluous).
  termValue _calculateConstantValue(const eTerm* term);
  // With the report switch off; the switch is restored on every way out,
  // an exception included.
  termValue _calculateTerm_Silent(const eTerm* term);
  // As _calculateTerm; a noCalculate result also reports "Not a constant
  // expression" at the term that blocked the evaluation.
  termValue _calculateTerm_withReport(const eTerm* term);

  termValue _calculateTerm_internal(const eTerm* term, calcMode mode);

  // --- Type operators (typeOperators.cpp) ---

  // The referenced term's value: a constant stands for itself; an operator
  // application is evaluated once, the reference marked calculated and its
  // term replaced by the constant. Any other term is the internal error
  // "Unexpected termReference: ".
  termValue _calculateTermReference(eTermReferenceInfo& reference);
  // The operator named by the applied term on its one type-expression
  // argument (a statically known type for the two sizes); any other shape
  // is internal error 98 "...: Unexpected term '...'".
  termValue _calculateTermApplication_special(const eTerm* applied, List<const eTerm*> arguments);
  // The constant of the operator at the type argument's cursor. A bound of
  // a type without numeric properties, or digits of a type that is not
  // floating-point, reports c200 (under the report switch) and gives the
  // fallback constant; every result is a value.
  termValue _calculateLowerBound(const eBaseInfo& info, const eTypeExpression* type);
  termValue _calculateUpperBound(const eBaseInfo& info, const eTypeExpression* type);
  // The size in memory; above 2147483647 bytes the run time's range error.
  termValue _calculateSizeOfDomain(const eBaseInfo& info, const eTypeExpression* type);
  // The declared bit size, a real's bytes times 8, else the memory size
  // times 8 (overflow past 32 bits raises).
  termValue _calculateSizeBitsOf(const eBaseInfo& info, const eTypeExpression* type);
  termValue _calculateDigitsOf(const eBaseInfo& info, const eTypeExpression* type);
  termValue _calculateMaxDigits(const eBaseInfo& info, const eTypeExpression* type);
  // The type's numeric properties, asking the analysis of its domain when
  // it has none yet; empty (fails) when it still has none.
  std::optional<eTypeTools::numericTypeProperties> tryGetNumericProperties_withStartDomainSemanticIfNeed(
      const eTypeExpression* type);
  // The analysis of the base domain of the domain the type names, if any.
  void startDomainSemanticIfNeed(const eTypeExpression* type);
  // A declared type name marks its domain used (and a numeric domain's
  // type); any other type marks every name in it.
  static void onUseType(const eTypeExpression* type);
  // The constant 16, unsigned-flagged, at the cursor.
  static const eTerm* _mk_maxDigits(eTreeContext& ctx, const syntax::cursor& at);

  // --- Integral limits and integral conversion (integralLimits.cpp) ---

  // The highest value of an integral type of the kind and width; with the
  // signed-range flag false a signed width gives its highest bit pattern.
  static compileTimeInt _getHighestValue_byBitSize(basicTypes::unifyOperationKind kind, uint32_t bits,
                                                   bool signedRange);
  static compileTimeInt _getLowestValue_byBitSize(basicTypes::unifyOperationKind kind, uint32_t bits);
  // 2^n; past 2^62 the run time's integral overflow.
  static compileTimeInt _pow2(uint32_t n);
  // The value carried over to an integral target (its comparison kind,
  // width and type kind): unchanged, wrapped once into the target's range,
  // or empty (fails) when it does not fit or the target is no integer kind.
  static std::optional<compileTimeInt_ex> _tryIntegral2IntegralConvert(basicTypes::unifyOperationKind kind,
                                                                       uint32_t bits, eTypeTools::typeKind target,
                                                                       compileTimeInt_ex value);
  static bool isSignedIntegerType(eTypeTools::typeKind kind);
  static bool isUnsignedIntegerType(eTypeTools::typeKind kind);
  // -2147483648 .. 4294967295.
  static bool is32bitIntegralValue(compileTimeInt_ex value);

  // --- Constant conversions (constantConversions.cpp) ---

  // A try-conversion stays; a checked or unchecked one of a literal is
  // folded where the result is known (see _calculateConvert), a checked
  // result checked against the target's range (224), and the result's
  // term information records the conversion.
  termValue _calculateConversionOperation(eConversionInfo& conversion, const eTypeExpression* type,
                                          const eTerm* operand);
  // The folded literal (sharing the operand's term information), or the
  // conversion of the operand's value left for run time.
  termValue _calculateConvert(eConversionInfo& conversion, const eTypeExpression* type, const eTerm* operand);
  // Warns (656) about an explicit conversion of an in-range literal to a
  // basic numeric type, unless the operand's declared type needs the
  // conversion.
  void checkSupefluousConversion(eConversionInfo& conversion, const eTypeExpression* type, const eTerm* operand,
                                 const eTypeExpression* declaredType);
  static bool isSupefluousConversion2BuiltInNumericType(eTypeTools::typeKind kind);
  // The declared type of an operand that is a named constant with an
  // explicit type; null (fails) otherwise.
  static const eTypeExpression* _tryGetConvertedValueExplicitType(const eTerm* operand);
  // The integer's 64 bits taken as a real's.
  static const eLiteral* _integral2floatLiteral_onUncheckedConversion(eTreeContext& ctx, compileTimeInt bits);

 private:
  termValue _calculateNamedTerm(const eTerm* term);
  std::optional<termValue> _tryGetConstantValue(const eMemberDeclaration* member);
  termValue _calculateTermApplication(const eTerm::termApplication* application, calcMode mode);
  termValue _calc_FunctorApplication(const eTerm::termApplication* application, calcMode mode);
  termValue _calculateConversion(const eTerm::conversionOperation* conversion, calcMode mode);
  void check_eLiteral_IsInRange(eConversionInfo& conversion, const eTypeExpression* type, const termValue& result);
  void updateLiteralInfo_onUncheckedConversion(eTermInfo& info, const eTypeExpression* type, bool retype);
  eTreeContext& ctx() const { return special_.context(); }

  specialPredicates& special_;
  constantSemantics& constants_;
};

// The member a named term denotes: its chosen declaration, else the one
// candidate, else the first of several when it is a specially handled
// predicate or when all are functors; null otherwise (and for any other
// term).
const eMemberDeclaration* _tryGetMemberIfNamedTerm(const eTerm* term);

}  // namespace zrk::compiler
