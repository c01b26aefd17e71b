// The values of constants: calculated once, on demand or by the constants
// pass, with the detection of constants whose definition depends on
// themselves.
#include "compiler/Semantics/Constants/semanticCalculate.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {
namespace {

// The constant at the top of a chain of calculations while it runs; taken
// away on every way out, an exception included, so that a later chain is
// never taken for a recursion of this one.
class topOfChain {
 public:
  topOfChain(eConstantInfo*& top, eConstantInfo& constant) : top_(top) { top_ = &constant; }
  topOfChain(const topOfChain&) = delete;
  topOfChain& operator=(const topOfChain&) = delete;
  ~topOfChain() { top_ = nullptr; }

 private:
  eConstantInfo*& top_;
};

}  // namespace

void semanticCalculate::constantSemantic(calculate& evaluator, eConstantInfo& constant) {
  if (constant._tryGetValue()) return;
  const eTerm* term = constant._getValueTerm();
  setConstantValue(constant, _calculateConstantWithRecursionCheck(evaluator, constant, term));
}

void semanticCalculate::setConstantValue(eConstantInfo& constant, termValue value) {
  // A recursive request during the calculation may have stored one.
  if (!constant._tryGetValue()) constant.setValue(value);
}

termValue semanticCalculate::_calculateConstantWithRecursionCheck(calculate& evaluator, eConstantInfo& constant,
                                                                  const eTerm* term) {
  if (eConstantInfo* top = constantCheckInProgress_) {
    if (constant.recursionFlag() == recursionFlag_) {
      constant.errorAndContinue(top->getCursor(),
                                message(MessageKind::recursiveDeclaration, {std::u16string(top->originalName())}));
      return termValue::fatalError(term);
    }
    // Nested: neither the numeric conversion nor the constant-expression
    // check; the top of the chain gets them.
    return _calculateConstant(evaluator, constant, term);
  }
  if (recursionFlag_ == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  ++recursionFlag_;
  topOfChain top(constantCheckInProgress_, constant);
  termValue value = _checkNumericConstantCalculatedValue(constant, _calculateConstant(evaluator, constant, term));
  checkConstValue(value, term);
  return value;
}

termValue semanticCalculate::_calculateConstant(calculate& evaluator, eConstantInfo& constant, const eTerm* term) {
  constant.recursionFlag(recursionFlag_);
  return evaluator._calculateConstantValue(term);
}

termValue semanticCalculate::_checkNumericConstantCalculatedValue(eConstantInfo& constant, termValue value) {
  if (!constant.isTypeDefinedExplicitly() || !value.isValue()) return value;
  auto* literal = value.term()->as<eTerm::constant>();
  auto* integral = literal ? literal->literal->as<eLiteral::integral>() : nullptr;
  if (!integral || !eTypeTools::is_FloatingPointType(constant._getMayBeNormalizedType())) return value;
  double real = compileTimeIntSupport::_compilerInt2Float(integral->value);
  const eTerm* converted =
      eTree::make<eTerm::constant>(ctx_, literal->info, eTree::make<eLiteral::float_>(ctx_, real));
  constant.setValueTerm(converted);
  return termValue::value(converted);
}

void semanticCalculate::checkConstValue(termValue value, const eTerm* term) {
  if (value.is(termValue::Kind::noCalculate) && !isNotCalculatedSilently(value.term()))
    maybeReportNotConstantExpression(term);
}

bool semanticCalculate::isNotCalculatedSilently(const eTerm* blocking) {
  while (auto* conversion = blocking->as<eTerm::conversionOperation>()) blocking = conversion->term;
  if (blocking->as<eTerm::anonymousPredicateTerm>()) return true;
  return blocking->as<eTerm::namedTerm>() && !_tryGetMemberIfNamedTerm(blocking);
}

void semanticCalculate::maybeReportNotConstantExpression(const eTerm* term) {
  if (constantCheckInProgress_ && constantCheckInProgress_->errorFlag()) return;
  eTools::reportNotConstantExpression_eTerm(ctx_, term);
}

void semanticCalculate::constantsSemantic_eCompilationUnit(const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    for (const eMemberDeclaration* member : scope->getMemberDeclaration_nd())
      if (auto* constant = member->as<eMemberDeclaration::constant>()) constantSemantic(evaluator_, *constant->info);
}

void semanticCalculate::clear() {
  recursionFlag_ = 0;
  constantCheckInProgress_ = nullptr;
}

std::u16string semanticCalculate::_getFromComponentName(const eTerm* term) {
  if (auto* literal = term->as<eTerm::constant>())
    if (auto* text = literal->literal->as<eLiteral::string>()) return std::u16string(text->value);
  if (term->as<eTerm::namedTerm>()) {
    const eMemberDeclaration* member = _tryGetMemberIfNamedTerm(term);
    auto* constant = member ? member->as<eMemberDeclaration::constant>() : nullptr;
    if (constant) {
      constant->info->setUsed(eMemberInfo::isUsedState::usedState);
      const termValue* value = constant->info->_tryGetValue();
      auto* literal = value && value->isValue() ? value->term()->as<eTerm::constant>() : nullptr;
      auto* text = literal ? literal->literal->as<eLiteral::string>() : nullptr;
      if (text) return std::u16string(text->value);
    }
  }
  ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(term).where,
                                   message(MessageKind::stringLiteralOrConstantExpected));
  return u"";
}

}  // namespace zrk::compiler
