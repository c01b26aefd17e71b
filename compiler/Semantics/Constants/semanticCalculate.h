// The calculations of semantic analysis: the values of constants, the
// properties of domains (the numeric properties of integral and real
// domains, the layout of compound ones) and the two passes over member
// attributes. The phase runs them in its step 3 over the scopes of the
// pass; compile-time evaluation asks for a constant's value or a domain's
// properties on demand (through constantSemantics) when it meets one not
// calculated yet. Either way each constant and each domain is analysed
// once: a constant's value is stored on its information and never
// recalculated, a domain's semantic runs between its started and done
// marks.
//
// One per compilation (the scope linker holds it), with its own evaluator
// over it. The state of a constant calculation (the number of the current
// chain of calculations, the constant at its top) lives here between the
// calls of one run; `clear` resets it when the phase ends.
#pragma once

#include <cstdint>
#include <string>

#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/constantSemantics.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler {

class semanticCalculate : public constantSemantics {
 public:
  using scopeEnumerator = unit::eCompilationUnit::getScopeFunction_nd;

  explicit semanticCalculate(eTreeContext& ctx) : ctx_(ctx), special_(ctx), evaluator_(special_, *this) {}
  semanticCalculate(const semanticCalculate&) = delete;
  semanticCalculate& operator=(const semanticCalculate&) = delete;

  eTreeContext& treeContext() const { return ctx_; }
  // The evaluator over this analysis, for the phase's own evaluations.
  calculate& evaluator() { return evaluator_; }

  // --- Constants (Constants/constantValues.cpp) ----------------------------

  // Calculates and stores the constant's value when it has none, with the
  // evaluator that asks (its report switch holds).
  void constantSemantic(calculate& evaluator, eConstantInfo& constant) override;
  // The constants pass: every constant of the enumerated scopes' tables.
  void constantsSemantic_eCompilationUnit(const scopeEnumerator& scopes);
  // The term that blocked an evaluation (noCalculate) is reported by
  // others or is no fault: a name that resolved to nothing or to several
  // declarations (name linking reports it), also converted, or an
  // anonymous predicate (a legal constant value made at run time).
  static bool isNotCalculatedSilently(const eTerm* blocking);
  // c204 at the term, unless the constant at the top of the running chain
  // is erroneous.
  void maybeReportNotConstantExpression(const eTerm* term);
  // The chain counter to 0, no constant at the top.
  void clear();
  // The component name of an external resolution: a string literal, or a
  // string constant whose value is stored (marked used); else c200 at the
  // term and the empty text.
  std::u16string _getFromComponentName(const eTerm* term);

  // --- Domains (Domains/) ----------------------------------------------------

  // Runs the domain's semantic once, with the evaluator that asks.
  void domainSemantic(calculate& evaluator, eDomainInfo& domain) override;
  // The domain pass: every domain of the enumerated scopes' tables.
  void domainSemantic_eCompilationUnit(const scopeEnumerator& scopes);

  // --- Member attributes (AttributePasses/attributePasses.cpp) -------------

  // The semantic of the attributes of every member of the scopes but facts
  // and delayed members.
  static void attributesSemantic_eCompilationUnit(const scopeEnumerator& scopes);
  // x64 only: the members' attribute semantic again with the flag false,
  // after the domains are calculated (the argument attributes of predicate
  // types need their sizes).
  static void attributesPostSemantic_eCompilationUnit(eTreeContext& ctx, const scopeEnumerator& scopes);

 private:
  termValue _calculateConstantWithRecursionCheck(calculate& evaluator, eConstantInfo& constant, const eTerm* term);
  termValue _calculateConstant(calculate& evaluator, eConstantInfo& constant, const eTerm* term);
  termValue _checkNumericConstantCalculatedValue(eConstantInfo& constant, termValue value);
  void checkConstValue(termValue value, const eTerm* term);
  static void setConstantValue(eConstantInfo& constant, termValue value);
  static void attributesSemantic_internal(const scopeEnumerator& scopes, bool flag);

  eTreeContext& ctx_;
  specialPredicates special_;
  calculate evaluator_;
  // The number of the current chain of constant calculations.
  uint32_t recursionFlag_ = 0;
  // The constant whose top-level calculation runs; null between them.
  eConstantInfo* constantCheckInProgress_ = nullptr;
};

}  // namespace zrk::compiler
