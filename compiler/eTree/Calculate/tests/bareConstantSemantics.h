// The analysis the evaluator's tests, fuzz target and benchmark run with,
// without the semantic-analysis phase: a constant's value is evaluated on
// first demand, once, and stored on the constant; a constant met again
// while its own value is being evaluated (directly or through other
// constants) gets fatalError of its value term and the error "Recursive
// declaration '%'" (211), so the evaluation ends. The value is not checked
// against the constant's type, and domains are not analysed: the domains
// these runs build carry their numeric properties from their making.
//
// The recursion check numbers each outermost evaluation and marks every
// constant entered with that number (eMemberInfo's recursion flag).
#pragma once

#include <cstdint>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/constantSemantics.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"

namespace zrk::compiler::testing {

class bareConstantSemantics : public constantSemantics {
 public:
  explicit bareConstantSemantics(eTreeContext& ctx) : ctx_(ctx) {}

  void constantSemantic(calculate& evaluator, eConstantInfo& constant) override {
    if (constant._tryGetValue()) return;
    if (depth_ == 0) ++evaluationNumber_;
    if (depth_ > 0 && constant.recursionFlag() == evaluationNumber_) {
      constant.setValue(termValue::fatalError(constant._getValueTerm()));
      auto* declaration = eTree::make<eMemberDeclaration::constant>(ctx_, &constant);
      ctx_.messages().errorAndContinue(
          constant.getCursor().where,
          message(MessageKind::recursiveDeclaration, {eTools::member2Message(declaration)}));
      return;
    }
    constant.recursionFlag(evaluationNumber_);
    ++depth_;
    termValue value = evaluator._calculateConstantValue(constant._getValueTerm());
    --depth_;
    // A recursion found meanwhile has stored its fatalError already.
    if (!constant._tryGetValue()) constant.setValue(value);
  }
  void domainSemantic(calculate&, eDomainInfo&) override {}

 private:
  eTreeContext& ctx_;
  uint32_t evaluationNumber_ = 0;
  uint32_t depth_ = 0;
};

}  // namespace zrk::compiler::testing
