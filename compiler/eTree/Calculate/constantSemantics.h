// What compile-time evaluation asks of semantic analysis: the value stored
// for a named constant, the on-demand analysis that evaluates and stores
// it, and the on-demand analysis of a domain (which gives a numeric domain
// its numeric properties). Semantic analysis implements it;
// semanticCalculate.h holds the least implementation the evaluator needs
// until the analysis phase exists.
#pragma once

#include <optional>

#include "compiler/eTree/Calculate/termValue.h"

namespace zrk::compiler {

class calculate;
class eConstantInfo;
class eDomainInfo;

class constantSemantics {
 public:
  virtual ~constantSemantics() = default;
  // The value stored for the constant; empty (fails) while none is.
  virtual std::optional<termValue> tryGetValue(const eConstantInfo& constant) const = 0;
  // When the constant holds no value yet, evaluates its value term with the
  // evaluator (in constant mode) and stores the result; afterwards
  // tryGetValue answers, unless the analysis could not give one.
  virtual void constantSemantic(calculate& evaluator, eConstantInfo& constant) = 0;
  // Runs the analysis of the domain unless it has run.
  virtual void domainSemantic(calculate& evaluator, eDomainInfo& domain) = 0;
};

}  // namespace zrk::compiler
