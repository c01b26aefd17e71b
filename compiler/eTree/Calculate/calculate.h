// The term evaluator: evaluates terms of the semantic tree at compile time
// (the value terms of constants, domain bounds, the expressions the
// analysis and optimisation phases try to fold). It dispatches by term
// kind, evaluates named terms (constants through the analysis, predicate
// names), applications (built-in predicates through specialPredicates,
// functors) and unifications, and hands over conversions.
//
// Evaluation never fails and never changes the terms it reads: every term
// yields a termValue. Its effects are messages (under the report switch of
// specialPredicates), the used mark of constants, and the constants'
// values the analysis stores. One per run, with the run's
// specialPredicates and analysis; no state of its own.
#pragma once

#include "compiler/eTree/Calculate/constantSemantics.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Calculate/termValue.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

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

 private:
  termValue _calculateNamedTerm(const eTerm* term);
  std::optional<termValue> _tryGetConstantValue(const eMemberDeclaration* member);
  termValue _calculateTermApplication(const eTerm::termApplication* application, calcMode mode);
  termValue _calc_FunctorApplication(const eTerm::termApplication* application, calcMode mode);
  termValue _calculateConversion(const eTerm::conversionOperation* conversion, calcMode mode);

  specialPredicates& special_;
  constantSemantics& constants_;
};

// The member a named term denotes: its chosen declaration, else the one
// candidate, else the first of several when it is a specially handled
// predicate or when all are functors; null otherwise (and for any other
// term).
const eMemberDeclaration* _tryGetMemberIfNamedTerm(const eTerm* term);

}  // namespace zrk::compiler
