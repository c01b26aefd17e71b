// The compile-time evaluation of the language's built-in predicates:
// comparison of constant terms, the relations, unification of
// computed values and compare, the arithmetic operators, sizeof, and the
// dispatch by predicate kind; with the context they share: the report
// switch that silences every error an evaluation would report, and the
// application under evaluation (mainTerm).
//
// One per compiler run (its state is members, not process-wide), used by
// the run's term evaluator (calculate.h) on the
// compilation thread. Results never depend on the report switch; only the
// messages do. The range-test warning (666) is never silenced.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/Calculate/termValue.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eFunctorInfo;
class eUnifyTermInfo;

class specialPredicates {
 public:
  using kind = basicTypes::specialPredicates;

  // The context outlives this object. The constants' stored values
  // (sizeof of a named constant) are read from their information.
  explicit specialPredicates(eTreeContext& ctx) : ctx_(ctx) {}
  specialPredicates(const specialPredicates&) = delete;
  specialPredicates& operator=(const specialPredicates&) = delete;

  eTreeContext& context() const { return ctx_; }

  // --- Context and reporting ---------------------------------------------

  // Stores the new switch and returns the one it replaced.
  bool _calc_SetErrorReportMode(bool on);
  bool isErrorReportOn() const { return isErrorReportON_Flag_; }
  // The application under evaluation; outside an evaluation the run time's
  // error of a single fact without value (329).
  const eTerm* mainTerm() const;

  // Report while the switch is on; otherwise nothing.
  void calc_ErrorAndContinue(const syntax::cursor& at, const Message& message);
  // "Not a constant expression" (204) at the term.
  void calc_ErrorNotConstantExpression(const eTerm* term);
  // 540 through the unification's information, when it is a must-unify.
  void calc_ErrorTermsCannotBeMatched(eUnifyTermInfo& info, const eTerm* left, const eTerm* right);

  // okValue(V) gives V; noValue gives fatalError(application) and 204 at it.
  termValue _treat_SP_Result(const eTerm* application, const sp_result& result);
  // The result for an argument whose value is not computed: noCalculate
  // and fatalError pass through; a formula gives fatalError(application)
  // and 204; a computed value is an internal error "Unexpected parameter".
  termValue _calc_SpecialPredicates_InvalidParameter(const eTerm* application, const termValue& argument);

  // --- Dispatch ------------------------------------------------------------

  // The application of a built-in predicate of the kind with its argument
  // values (evaluated left to right by the caller).
  termValue _calc_SpecialPredicates(const eTerm* application, kind k, std::span<const termValue> arguments);
  // The evaluator of the kind on computed argument terms; mainTerm is set.
  sp_result _calc_SpecialPredicates(kind k, std::span<const eTerm* const> arguments);

  // --- Comparison (never reports, never raises) ---------------------------

  eqResult _compareTerm(const eTerm* a, const eTerm* b) const;
  eqResult _compareTerm_list(List<const eTerm*> a, List<const eTerm*> b) const;
  static eqResult _compareTermList_combineResults(eqResult head, eqResult rest);
  eqResult _compareLiteral(const eLiteral* a, const eLiteral* b) const;
  // The literal as a real: integral (by its flag) or float; else empty.
  static std::optional<double> _tryGetFloat(const eLiteral* literal);
  static eqResult _safeCompareFloat(double a, double b);

  // --- Relations, unification, compare -------------------------------------

  termValue _calc_Unify(const eTerm* term, const termValue& left, const termValue& right);
  static termValue _eqResult2TermValue(kind k, eqResult r);
  sp_result _calc_cmp(kind k, std::span<const eTerm* const> arguments);
  sp_result _calc_comparePredicate(std::span<const eTerm* const> arguments);
  std::optional<termValue> _tryCalculateBinaryOperationForSameVariables(const eTerm* term, kind k, const termValue& x,
                                                                        const termValue& y) const;
  std::optional<range> _tryGetRange(const termValue& value) const;
  std::optional<termValue> _tryCalc_compRange(const eTerm* term, kind k, const range& a, const range& b);

  // --- Arithmetic ------------------------------------------------------------

  sp_result _calc_arithm(kind op, std::span<const eTerm* const> arguments);

  // --- Size --------------------------------------------------------------------

  sp_result _calcSizeOf_eTerm(const eTerm* term);
  std::optional<termValue> _tryCalculateSizeOf(const eTerm* application, const termValue& argument) const;

 private:
  friend class mainTermScope;

  // Comparison steps.
  std::optional<eqResult> _tryCompareTerm_NamedTermsAndTermApplications(const eTerm* a, const eTerm* b) const;
  std::optional<eqResult> _tryCompareTerm_Functors(const eTerm* a, const eTerm* b) const;
  eqResult _compareTerm_Lists(const eFunctorInfo& f1, List<const eTerm*> a1, const eFunctorInfo& f2,
                              List<const eTerm*> a2) const;
  eqResult _compareTerm_DomainFunctors(const eFunctorInfo& f1, List<const eTerm*> a1, const eFunctorInfo& f2,
                                       List<const eTerm*> a2) const;

  // Relation steps.
  termValue rangeTestDecided(const eTerm* term, bool succeeds);

  // Arithmetic steps.
  termValue _calc_arithm1_trapped(kind op, const eLiteral* literal);
  termValue _calc_arithm1(kind op, const eLiteral* literal);
  sp_result _calc_arithm2_trap(kind op, const eLiteral* left, const eLiteral* right);
  sp_result _calc_arithm2(kind op, const eLiteral* left, const eLiteral* right);
  sp_result _calc_arithm_SpecialOp2(kind op, const eLiteral* left, const eLiteral* right);
  sp_result _calc_arithm2_checkOpResult(const sp_result& result);
  const eLiteral* _try_ApplyArithm2(const eLiteral* left, const eLiteral* right, kind op);
  const eLiteral* _try_POW(const eLiteral* base, const eLiteral* exponent);
  bool isLargeIntegralValue(const eLiteral* literal) const;
  void error_DivizionByZero();
  termValue overflowOfMainTerm();
  termValue folded(const eLiteral* literal);
  const eLiteral* integralLiteral(basicTypes::compileTimeInt_ex value);
  const eLiteral* floatLiteral(double value);

  // Size steps.
  sp_result _calcSizeOf_eLiteral(eTermInfo* info, const eLiteral* literal);
  sp_result _calcSizeOf_eSelector(const eSelector* selector);
  sp_result _size_t2sp_result(const syntax::cursor& at, uint32_t size);

  sp_result _calc_toAny(const eTerm* argument);

  eTreeContext& ctx_;
  bool isErrorReportON_Flag_ = true;
  const eTerm* mainTerm_ = nullptr;
};

}  // namespace zrk::compiler
