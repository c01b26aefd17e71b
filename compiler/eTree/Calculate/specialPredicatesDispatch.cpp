// The context of built-in predicate evaluation (the report switch, the
// application under evaluation, the reporting operations and the
// conversion of an evaluator's outcome) and the dispatch by predicate
// kind.
#include <vector>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/runTimeErrors.h"
#include "foundation/exception.h"

namespace zrk::compiler {

// Sets mainTerm for the life of the scope; leaving it by any path, an
// exception included, empties it again.
class mainTermScope {
 public:
  mainTermScope(specialPredicates& owner, const eTerm* term) : owner_(owner) { owner_.mainTerm_ = term; }
  mainTermScope(const mainTermScope&) = delete;
  mainTermScope& operator=(const mainTermScope&) = delete;
  ~mainTermScope() { owner_.mainTerm_ = nullptr; }

 private:
  specialPredicates& owner_;
};

namespace {

using K = basicTypes::specialPredicates;

}  // namespace

bool specialPredicates::_calc_SetErrorReportMode(bool on) {
  bool previous = isErrorReportON_Flag_;
  isErrorReportON_Flag_ = on;
  return previous;
}

const eTerm* specialPredicates::mainTerm() const {
  if (!mainTerm_) runTimeErrors::raiseSingleFactHasNoValue(u"mainTerm", u"specialPredicates");
  return mainTerm_;
}

void specialPredicates::calc_ErrorAndContinue(const syntax::cursor& at, const Message& message) {
  if (isErrorReportON_Flag_) ctx_.messages().errorAndContinue(at.where, message);
}

void specialPredicates::calc_ErrorNotConstantExpression(const eTerm* term) {
  if (isErrorReportON_Flag_) eTools::reportNotConstantExpression_eTerm(ctx_, term);
}

void specialPredicates::calc_ErrorTermsCannotBeMatched(eUnifyTermInfo& info, const eTerm* left, const eTerm* right) {
  if (isErrorReportON_Flag_) info.reportTermsAreNotMatched_ifMustUnify(left, right);
}

termValue specialPredicates::_treat_SP_Result(const eTerm* application, const sp_result& result) {
  if (result.isOk()) return result.value();
  calc_ErrorNotConstantExpression(application);
  return termValue::fatalError(application);
}

termValue specialPredicates::_calc_SpecialPredicates_InvalidParameter(const eTerm* application,
                                                                      const termValue& argument) {
  switch (argument.kind()) {
    case termValue::Kind::noCalculate:
    case termValue::Kind::fatalError:
      return argument;
    case termValue::Kind::succeedValue:
    case termValue::Kind::failureValue:
      calc_ErrorNotConstantExpression(application);
      return termValue::fatalError(application);
    case termValue::Kind::value:
      break;
  }
  throw internalException(u"Unexpected parameter");
}

termValue specialPredicates::_calc_SpecialPredicates(const eTerm* application, kind k,
                                                     std::span<const termValue> arguments) {
  std::vector<const eTerm*> terms;
  terms.reserve(arguments.size());
  for (const termValue& argument : arguments)
    if (argument.isValue()) terms.push_back(argument.term());
  if (terms.size() == arguments.size()) {
    mainTermScope scope(*this, application);
    return _treat_SP_Result(application, _calc_SpecialPredicates(k, terms));
  }
  if (arguments.size() == 1 && k == K::sizeOfPredicate)
    if (auto size = _tryCalculateSizeOf(application, arguments[0])) return *size;
  if (arguments.size() == 2) {
    auto r1 = _tryGetRange(arguments[0]);
    auto r2 = _tryGetRange(arguments[1]);
    if (r1 && r2)
      if (auto decided = _tryCalc_compRange(application, k, *r1, *r2)) return *decided;
    if (auto same = _tryCalculateBinaryOperationForSameVariables(application, k, arguments[0], arguments[1]))
      return *same;
  }
  const termValue* notComputed = nullptr;
  std::size_t count = 0;
  for (const termValue& argument : arguments)
    if (!argument.isValue() && count++ == 0) notComputed = &argument;
  if (count == 1) return _calc_SpecialPredicates_InvalidParameter(application, *notComputed);
  return _calc_SpecialPredicates_InvalidParameter(application, termValue::noCalculate(application));
}

sp_result specialPredicates::_calc_SpecialPredicates(kind k, std::span<const eTerm* const> arguments) {
  if (k == K::failPredicate) return arguments.empty() ? sp_result::okValue(termValue::failureValue()) : sp_result::noValue();
  if (k == K::succeedPredicate)
    return arguments.empty() ? sp_result::okValue(termValue::succeedValue()) : sp_result::noValue();
  if (basicTypes::isRelationOperation(k)) return _calc_cmp(k, arguments);
  if (basicTypes::isArithmeticOperation(k)) return _calc_arithm(k, arguments);
  if (k == K::sizeOfPredicate && arguments.size() == 1) return _calcSizeOf_eTerm(arguments[0]);
  if (k == K::comparePredicate) return _calc_comparePredicate(arguments);
  if (k == K::toAnyPredicate && arguments.size() == 1) return _calc_toAny(arguments[0]);
  // The bit operations and every other kind are left to run time.
  return sp_result::noValue();
}

sp_result specialPredicates::_calc_toAny(const eTerm* argument) {
  if (eTools::isConstantData_eTerm(argument)) return sp_result::okValue(termValue::value(mainTerm()));
  return sp_result::noValue();
}

}  // namespace zrk::compiler
