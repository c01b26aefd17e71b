// The least analysis of constants that the evaluator needs before the
// semantic-analysis phase exists: a constant's value is evaluated on first
// demand, once, and stored; a constant met again while its own value is
// being evaluated (directly or through other constants) gets fatalError
// of its value term and the error "Recursive declaration '%'" (211), so
// the evaluation ends. The value is not checked against the constant's
// type here, and there is no analysis of domains: the domains the tree
// holds carry their numeric properties from their making (the built-in
// ones from their rows).
//
// One per run, keyed by the constants' creation serials (never by
// address). The recursion check numbers each outermost evaluation and
// marks every constant entered with that number (eMemberInfo's recursion
// flag).
#pragma once

#include <cstdint>
#include <map>

#include "compiler/eTree/Calculate/constantSemantics.h"

namespace zrk::compiler {

class eTreeContext;

class semanticCalculate : public constantSemantics {
 public:
  explicit semanticCalculate(eTreeContext& ctx) : ctx_(ctx) {}

  std::optional<termValue> tryGetValue(const eConstantInfo& constant) const override;
  void constantSemantic(calculate& evaluator, eConstantInfo& constant) override;
  void domainSemantic(calculate&, eDomainInfo&) override {}

 private:
  eTreeContext& ctx_;
  std::map<uint64_t, termValue> values_;
  uint32_t evaluationNumber_ = 0;
  uint32_t depth_ = 0;
};

}  // namespace zrk::compiler
