// What compile-time evaluation asks of semantic analysis: the on-demand
// analysis that evaluates a named constant's value and stores it on the
// constant's information (eConstantInfo::_tryGetValue reads it), and the
// on-demand analysis of a domain (which gives a numeric domain its
// numeric properties). Semantic analysis implements it
// (compiler/Semantics/Constants); the evaluator's own tests run with a
// bare implementation (tests/bareConstantSemantics.h).
#pragma once

#include "compiler/eTree/Calculate/termValue.h"

namespace zrk::compiler {

class calculate;
class eConstantInfo;
class eDomainInfo;

class constantSemantics {
 public:
  virtual ~constantSemantics() = default;
  // When the constant holds no value yet, evaluates its value term with the
  // evaluator (in constant mode) and stores the result on the constant.
  virtual void constantSemantic(calculate& evaluator, eConstantInfo& constant) = 0;
  // Runs the analysis of the domain unless it has run.
  virtual void domainSemantic(calculate& evaluator, eDomainInfo& domain) = 0;
};

}  // namespace zrk::compiler
