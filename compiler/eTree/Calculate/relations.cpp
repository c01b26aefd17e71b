// The relations (=, <>, <, <=, >, >=, ==), the unification of two computed
// values and the built-in compare, decided on the term comparison; and the
// relations decided without values: a variable against itself, and
// operands whose domains' ranges already settle the outcome (warned about
// with 666, whatever the report switch).
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/locationTools.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {
namespace {

using K = basicTypes::specialPredicates;
using R = eqResult;

bool isUncheckedConversionResult(const eTerm* term) {
  auto* constant = term->as<eTerm::constant>();
  if (!constant) return false;
  auto converted = constant->info->convertedValueInfoOpt();
  return converted && converted->kind == conversionKind::ck_Unchecked;
}

// A and B are one variable, and each value is noCalculate of a variable
// standing at that same location.
bool isOperationForSameVariables_notCalculated(const eTerm* a, const eTerm* b, const termValue& x,
                                              const termValue& y) {
  auto* la = a->as<eTerm::location>();
  auto* lb = b->as<eTerm::location>();
  if (!la || !lb || !eTools::isEqual_eLocation(la->value, lb->value)) return false;
  auto sameAs = [](const termValue& v, const eTerm::location* at) {
    if (!v.is(termValue::Kind::noCalculate)) return false;
    auto* l = v.term()->as<eTerm::location>();
    return l && eTree::equalValues(l->value, at->value);
  };
  return sameAs(x, la) && sameAs(y, lb);
}

}  // namespace

termValue specialPredicates::_eqResult2TermValue(kind k, eqResult r) {
  bool holds;
  switch (k) {
    case K::eqPredicate:
    case K::mustUnifyPredicate:
      holds = r == R::eq;
      break;
    case K::nePredicate:
      holds = r != R::eq;
      break;
    case K::ltPredicate:
      holds = r == R::lt;
      break;
    case K::lePredicate:
      holds = r == R::lt || r == R::eq;
      break;
    case K::gtPredicate:
      holds = r == R::gt;
      break;
    case K::gePredicate:
      holds = r == R::gt || r == R::eq;
      break;
    default:
      runTimeErrors::raiseRunTimeError(333, {basicTypes::_specialPredicates2string(k), u"mustUnifyPredicate"});
  }
  return holds ? termValue::succeedValue() : termValue::failureValue();
}

sp_result specialPredicates::_calc_cmp(kind k, std::span<const eTerm* const> arguments) {
  if (arguments.size() != 2) return sp_result::noValue();
  const eTerm* a = arguments[0];
  const eTerm* b = arguments[1];
  eqResult r = _compareTerm(a, b);
  if (r == R::noComparable) return sp_result::noValue();
  termValue v = _eqResult2TermValue(k, r);
  if (k == K::mustUnifyPredicate && v.is(termValue::Kind::failureValue)) {
    eUnifyTermInfo* report = eUnifyTermInfo::_new(ctx_, eTools::getCursor_eTerm(a), true);
    calc_ErrorTermsCannotBeMatched(*report, a, b);
  }
  return sp_result::okValue(v);
}

termValue specialPredicates::_calc_Unify(const eTerm* term, const termValue& left, const termValue& right) {
  if (left.is(termValue::Kind::fatalError)) return left;
  if (right.is(termValue::Kind::fatalError)) return right;
  if (left.isValue() && right.isValue()) {
    eqResult r = _compareTerm(left.term(), right.term());
    if (r != R::noComparable) {
      termValue v = _eqResult2TermValue(K::eqPredicate, r);
      if (v.is(termValue::Kind::failureValue))
        if (auto* unify = term->as<eTerm::unify>()) calc_ErrorTermsCannotBeMatched(*unify->info, left.term(), right.term());
      return v;
    }
    if (isUncheckedConversionResult(left.term()) || isUncheckedConversionResult(right.term()))
      return termValue::noCalculate(term);
    calc_ErrorAndContinue(eTools::getCursor_eTerm(term), message(MessageKind::typeError));
    return termValue::fatalError(term);
  }
  auto* unify = term->as<eTerm::unify>();
  if (unify && isOperationForSameVariables_notCalculated(unify->left, unify->right, left, right))
    return termValue::succeedValue();
  return termValue::noCalculate(term);
}

std::optional<termValue> specialPredicates::_tryCalculateBinaryOperationForSameVariables(const eTerm* term, kind k,
                                                                                        const termValue& x,
                                                                                        const termValue& y) const {
  auto* application = term->as<eTerm::termApplication>();
  if (!application || application->arguments.size() != 2) return std::nullopt;
  if (!isOperationForSameVariables_notCalculated(application->arguments.front(), application->arguments.back(), x, y))
    return std::nullopt;
  switch (k) {
    case K::eqPredicate:
    case K::mustUnifyPredicate:
    case K::lePredicate:
    case K::gePredicate:
      return termValue::succeedValue();
    case K::nePredicate:
    case K::ltPredicate:
    case K::gtPredicate:
      return termValue::failureValue();
    default:
      return std::nullopt;
  }
}

sp_result specialPredicates::_calc_comparePredicate(std::span<const eTerm* const> arguments) {
  if (arguments.size() != 2) return sp_result::noValue();
  const eTerm* a = arguments[0];
  const eTerm* b = arguments[1];
  if (eTypeTools::is_UniversalType(eTools::getContextType(ctx_, a)) ||
      eTypeTools::is_UniversalType(eTools::getContextType(ctx_, b)))
    return sp_result::noValue();
  eqResult r = _compareTerm(a, b);
  if (r == R::notEq || r == R::noComparable) return sp_result::noValue();
  std::size_t index = r == R::lt ? 0 : r == R::eq ? 1 : 2;
  // The built-in class's domain; not folded before the class is built.
  const eMemberDeclaration* compareResult =
      ctx_.embeddedScopes() ? ctx_.embeddedScopes()->compareResultDeclaration() : nullptr;
  if (!compareResult) return sp_result::noValue();
  auto functors = eTypeTools::_tryGetCompoundTypeFunctors(eTools::getMemberType(compareResult));
  if (!functors || functors->size() <= index) return sp_result::noValue();
  const eMemberDeclaration* functor = *std::next(functors->begin(), static_cast<std::ptrdiff_t>(index));
  auto* application = mainTerm()->as<eTerm::termApplication>();
  auto* name = application ? application->function->as<eTerm::namedTerm>() : nullptr;
  if (!name) return sp_result::noValue();
  eNamedTermInfo* si = name->selector->info;

  eApplicationInfo* ai = eApplicationInfo::_new_info(ctx_, *application->info);
  ai->setFlowPattern(nullptr);
  const syntax::cursor& at = si->getCursor();
  eTermInfo* ti = eTermInfo::_new(ctx_, at);
  eNamedTermInfo* ni = eNamedTermInfo::_new(ctx_, at);
  Symbol functorName = eTools::getMemberNameName(functor);
  const eTerm* value = eTree::make<eTerm::termApplication>(
      ctx_, ai,
      eTree::make<eTerm::namedTerm>(ctx_, ti, eTree::make<eScopeExprOpt::noScope>(ctx_),
                                    eTree::make<eSelector>(ctx_, ni, functorName, functorName.text())),
      List<const eTerm*>{});
  if (!si->_getMemberDeclarationList().empty()) {
    ni->declSubstList(eTree::makeList(ctx_, {eTree::make<declSubst>(ctx_, functor, ctx_.nullSubstitution())}));
    if (si->_tryGetMemberDeclaration()) ni->setMemberDeclaration(functor);
    if (si->_tryGetType()) {
      const eTypeExpression* type = eTools::getFunctorInfo(ctx_, functor)->type();
      ni->setTypeAndContextType(type);
      ti->setTypeAndContextType(type);
    }
  }
  return sp_result::okValue(termValue::value(value));
}

std::optional<range> specialPredicates::_tryGetRange(const termValue& value) const {
  if (value.isValue()) {
    if (auto* constant = value.term()->as<eTerm::constant>()) return range{constant->literal, constant->literal};
    return std::nullopt;
  }
  if (!value.is(termValue::Kind::noCalculate)) return std::nullopt;
  auto numeric = eTypeTools::tryGetNumericTypeProperties(eTools::getType(ctx_, value.term()));
  if (!numeric) return std::nullopt;
  if (auto* integral = numeric->integral())
    return range{eTree::make<eLiteral::integral>(ctx_, integral->lowest), eTree::make<eLiteral::integral>(ctx_, integral->highest)};
  auto* floating = numeric->floating();
  return range{eTree::make<eLiteral::float_>(ctx_, floating->lower), eTree::make<eLiteral::float_>(ctx_, floating->upper)};
}

std::optional<termValue> specialPredicates::_tryCalc_compRange(const eTerm* term, kind k, const range& a,
                                                               const range& b) {
  // a < b: always when a.high < b.low; never when a.low >= b.high.
  auto lessThan = [&](const range& x, const range& y) -> std::optional<bool> {
    if (_compareLiteral(x.high, y.low) == R::lt) return true;
    eqResult r = _compareLiteral(x.low, y.high);
    if (r == R::gt || r == R::eq) return false;
    return std::nullopt;
  };
  // a <= b: always when a.high <= b.low; never when a.low > b.high.
  auto lessOrEqual = [&](const range& x, const range& y) -> std::optional<bool> {
    eqResult r = _compareLiteral(x.high, y.low);
    if (r == R::lt || r == R::eq) return true;
    if (_compareLiteral(x.low, y.high) == R::gt) return false;
    return std::nullopt;
  };
  std::optional<bool> decided;
  switch (k) {
    case K::ltPredicate:
      decided = lessThan(a, b);
      break;
    case K::gtPredicate:
      decided = lessThan(b, a);
      break;
    case K::lePredicate:
      decided = lessOrEqual(a, b);
      break;
    case K::gePredicate:
      decided = lessOrEqual(b, a);
      break;
    case K::nePredicate:
      if (_compareLiteral(a.high, b.low) == R::lt || _compareLiteral(a.low, b.high) == R::gt) decided = true;
      break;
    default:
      break;
  }
  if (!decided) return std::nullopt;
  return rangeTestDecided(term, *decided);
}

termValue specialPredicates::rangeTestDecided(const eTerm* term, bool succeeds) {
  ctx_.messages().warning(eTools::getCursor_eTerm(term).where,
                          message(MessageKind::tautologyRangeTest, {std::u16string(succeeds ? u"succeeds" : u"fails")}));
  return succeeds ? termValue::succeedValue() : termValue::failureValue();
}

}  // namespace zrk::compiler
