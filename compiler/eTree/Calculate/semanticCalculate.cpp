#include "compiler/eTree/Calculate/semanticCalculate.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"

namespace zrk::compiler {
namespace {

// The depth of constant evaluations in progress, back by one on every way
// out.
class nestedEvaluation {
 public:
  explicit nestedEvaluation(uint32_t& depth) : depth_(depth) { ++depth_; }
  nestedEvaluation(const nestedEvaluation&) = delete;
  nestedEvaluation& operator=(const nestedEvaluation&) = delete;
  ~nestedEvaluation() { --depth_; }

 private:
  uint32_t& depth_;
};

}  // namespace

std::optional<termValue> semanticCalculate::tryGetValue(const eConstantInfo& constant) const {
  auto found = values_.find(constant.serial());
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void semanticCalculate::constantSemantic(calculate& evaluator, eConstantInfo& constant) {
  if (values_.contains(constant.serial())) return;
  if (depth_ == 0) ++evaluationNumber_;
  if (depth_ > 0 && constant.recursionFlag() == evaluationNumber_) {
    values_.emplace(constant.serial(), termValue::fatalError(constant._getValueTerm()));
    auto* declaration = eTree::make<eMemberDeclaration::constant>(ctx_, &constant);
    ctx_.messages().errorAndContinue(constant.getCursor().where,
                                     message(MessageKind::recursiveDeclaration, {eTools::member2Message(declaration)}));
    return;
  }
  constant.recursionFlag(evaluationNumber_);
  termValue value = [&] {
    nestedEvaluation nested(depth_);
    return evaluator._calculateConstantValue(constant._getValueTerm());
  }();
  // A recursion found meanwhile has stored its fatalError already.
  values_.emplace(constant.serial(), value);
}

}  // namespace zrk::compiler
