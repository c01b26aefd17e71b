// The folding of the arithmetic built-ins applied to literals: unary + and
// -, and binary +, -, *, /, ^, div, quot, mod, rem. A result is a new
// constant at the application (its term information copied), a decision
// to leave the operation to run time, or a reported error. Every exception
// a calculation raises is caught and reported as a numeric overflow of the
// application (302).
#include <cmath>
#include <limits>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/literalTypes.h"
#include "compiler/eTree/Calculate/rangeReports.h"
#include "compiler/eTree/Calculate/specialPredicates.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/integerArithmetic.h"
#include "runtime/support/numericConversion.h"
#include "runtime/support/processorException.h"

namespace zrk::compiler {
namespace {

using K = basicTypes::specialPredicates;
using int_ex = basicTypes::compileTimeInt_ex;

// The run time's floating-point error, raised where the target's unmasked
// invalid-operation and overflow exceptions would trap: a NaN from
// operands that are not NaN, an infinity from finite operands.
double checkedReal(double result, double x, double y) {
  bool invalid = std::isnan(result) && !std::isnan(x) && !std::isnan(y);
  bool overflow = std::isinf(result) && std::isfinite(x) && std::isfinite(y);
  if (invalid || overflow) ZRK::Kernel::raisingAsException([] { ZRK::RunTime::raiseFloatDivideByZero(); });
  return result;
}

// The exponent as an unsigned 32-bit number, by the run time's checked
// conversion from integer64 (a value out of range raises 302).
uint32_t exponentOf(int_ex exponent) {
  static const auto integer64 = ZRK::RunTime::NumericDomain::signedInteger(
      8, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), u"integer64");
  static const auto unsigned32 = ZRK::RunTime::NumericDomain::unsignedInteger(4, 0, UINT32_MAX, u"unsigned");
  uint32_t n = 0;
  ZRK::Kernel::raisingAsException(
      [&] { return ZRK::RunTime::universalNumericConvert8_ex(integer64, unsigned32, exponent.value, &n, true); });
  return n;
}

bool isDivisionFamily(K op) {
  return op == K::intDivPredicate || op == K::quotPredicate || op == K::modPredicate || op == K::remPredicate;
}

bool maybeNotStaticallyCalculatedOp(K op) { return isDivisionFamily(op) || op == K::powPredicate; }

std::u16string operatorText(K op) { return std::u16string(basicTypes::_specialPredicates2string(op)); }

}  // namespace

sp_result specialPredicates::_calc_arithm(kind op, std::span<const eTerm* const> arguments) {
  if (arguments.size() == 1) {
    auto* constant = arguments[0]->as<eTerm::constant>();
    if (!constant) return sp_result::noValue();
    return sp_result::okValue(_calc_arithm1_trapped(op, constant->literal));
  }
  if (arguments.size() != 2) return sp_result::noValue();
  auto* left = arguments[0]->as<eTerm::constant>();
  auto* right = arguments[1]->as<eTerm::constant>();
  if (!left || !right) return sp_result::noValue();
  sp_result r = maybeNotStaticallyCalculatedOp(op) ? _calc_arithm_SpecialOp2(op, left->literal, right->literal)
                                                   : _calc_arithm2_trap(op, left->literal, right->literal);
  return _calc_arithm2_checkOpResult(r);
}

termValue specialPredicates::overflowOfMainTerm() {
  const eTerm* term = mainTerm();
  calc_ErrorAndContinue(eTools::getCursor_eTerm(term), message(MessageKind::numericOverflow, {eTools::term2Message(term)}));
  return termValue::fatalError(term);
}

termValue specialPredicates::_calc_arithm1_trapped(kind op, const eLiteral* literal) {
  try {
    return _calc_arithm1(op, literal);
  } catch (...) {
    return overflowOfMainTerm();
  }
}

sp_result specialPredicates::_calc_arithm2_trap(kind op, const eLiteral* left, const eLiteral* right) {
  try {
    return _calc_arithm2(op, left, right);
  } catch (...) {
    return sp_result::okValue(overflowOfMainTerm());
  }
}

termValue specialPredicates::folded(const eLiteral* literal) {
  auto* info = dynamic_cast<eTermInfo*>(eTools::tryGetTermInfo(mainTerm()));
  if (!info) return termValue::noCalculate(nullptr);
  return termValue::value(eTree::make<eTerm::constant>(ctx_, eTermInfo::_new_info(ctx_, *info), literal));
}

const eLiteral* specialPredicates::integralLiteral(int_ex value) { return eTree::make<eLiteral::integral>(ctx_, value); }
const eLiteral* specialPredicates::floatLiteral(double value) { return eTree::make<eLiteral::float_>(ctx_, value); }

termValue specialPredicates::_calc_arithm1(kind op, const eLiteral* literal) {
  const eLiteral* result = nullptr;
  if (op == K::plusPredicate && (literal->as<eLiteral::float_>() || literal->as<eLiteral::integral>())) {
    result = literal;
  } else if (op == K::unaryMinusPredicate) {
    if (auto* f = literal->as<eLiteral::float_>()) {
      result = floatLiteral(-f->value);
    } else if (auto* i = literal->as<eLiteral::integral>()) {
      // An unsigned-flagged value above 2^63 - 1 has no signed negation;
      // its bits read as signed would negate to a wrong positive number.
      if (!i->value.isSigned && int64_t(i->value.value) < 0) runTimeErrors::raiseIntegralOverflow();
      int64_t negated = compileTimeIntSupport::_sub_s(0, int64_t(i->value.value));
      result = integralLiteral({uint64_t(negated), !i->value.isSigned});
    }
  }
  if (result) {
    termValue v = folded(result);
    if (v.isValue()) return v;
  }
  calc_ErrorAndContinue(eTools::getCursor_eTerm(mainTerm()),
                        message(MessageKind::notOperation, {operatorText(op), eTools::literal2Message(literal)}));
  return termValue::fatalError(mainTerm());
}

sp_result specialPredicates::_calc_arithm2(kind op, const eLiteral* left, const eLiteral* right) {
  if (const eLiteral* result = _try_ApplyArithm2(left, right, op)) {
    termValue v = folded(result);
    if (v.isValue()) return sp_result::okValue(v);
  }
  calc_ErrorAndContinue(eTools::getCursor_eTerm(mainTerm()),
                        message(MessageKind::notOperation2, {operatorText(op), eTools::literal2Message(left),
                                                             eTools::literal2Message(right)}));
  return sp_result::okValue(termValue::fatalError(mainTerm()));
}

void specialPredicates::error_DivizionByZero() {
  calc_ErrorAndContinue(eTools::getCursor_eTerm(mainTerm()), message(MessageKind::divisionByZero));
}

const eLiteral* specialPredicates::_try_ApplyArithm2(const eLiteral* left, const eLiteral* right, kind op) {
  auto* i1 = left->as<eLiteral::integral>();
  auto* i2 = right->as<eLiteral::integral>();
  bool integers = i1 && i2;
  auto x1 = _tryGetFloat(left), x2 = _tryGetFloat(right);
  auto real = [&](double (*f)(double, double)) -> const eLiteral* {
    if (!x1 || !x2) return nullptr;
    return floatLiteral(checkedReal(f(*x1, *x2), *x1, *x2));
  };
  switch (op) {
    case K::plusPredicate:
      if (integers) return integralLiteral(compileTimeIntSupport::_add_ex(i1->value, i2->value));
      return real([](double a, double b) { return a + b; });
    case K::minusPredicate:
      if (integers) return integralLiteral(compileTimeIntSupport::_sub_ex(i1->value, i2->value));
      return real([](double a, double b) { return a - b; });
    case K::mulPredicate:
      if (integers) return integralLiteral(compileTimeIntSupport::_mul_ex(i1->value, i2->value));
      return real([](double a, double b) { return a * b; });
    case K::realDivPredicate:
      if (eTools::isZero_eLiteral(right)) {
        error_DivizionByZero();
        return nullptr;
      }
      return real([](double a, double b) { return a / b; });
    case K::powPredicate:
      if (!integers)
        if (auto* f = left->as<eLiteral::float_>(); f && f->value < 0) return nullptr;
      return _try_POW(left, right);
    case K::intDivPredicate:
    case K::quotPredicate:
    case K::modPredicate:
    case K::remPredicate:
      if (eTools::isZero_eLiteral(right)) {
        error_DivizionByZero();
        return nullptr;
      }
      if (!integers) return nullptr;
      switch (op) {
        case K::intDivPredicate:
          return integralLiteral(compileTimeIntSupport::_idiv2_ex(i1->value, i2->value));
        case K::quotPredicate:
          return integralLiteral(compileTimeIntSupport::_quot2_ex(i1->value, i2->value));
        case K::modPredicate:
          return integralLiteral(compileTimeIntSupport::_mod2_ex(i1->value, i2->value));
        default:
          return integralLiteral(compileTimeIntSupport::_rem2_ex(i1->value, i2->value));
      }
    default:
      return nullptr;
  }
}

const eLiteral* specialPredicates::_try_POW(const eLiteral* base, const eLiteral* exponent) {
  auto* b = base->as<eLiteral::integral>();
  auto* e = exponent->as<eLiteral::integral>();
  if (b && e) {
    if (e->value.value == 0) return integralLiteral({1, false});
    if (e->value.value == 1 && !e->value.isSigned) return base;
    if (b->value.value == 1 && !b->value.isSigned) return base;
    if (e->value.isSigned) return nullptr;
    uint32_t n = exponentOf(e->value);
    if (b->value.isSigned) {
      int64_t power = ZRK::Kernel::raisingAsException([&] { return ZRK::RunTime::Power64i(int64_t(b->value.value), n); });
      bool odd = ZRK::RunTime::int64mod_zarnik(int64_t(e->value.value), 2) != 0;
      return integralLiteral({uint64_t(power), odd});
    }
    uint64_t power = ZRK::Kernel::raisingAsException([&] { return ZRK::RunTime::Power64u(b->value.value, n); });
    return integralLiteral({power, false});
  }
  auto x = _tryGetFloat(base), y = _tryGetFloat(exponent);
  if (!x || !y) return nullptr;
  return floatLiteral(ZRK::Kernel::raisingAsException([&] { return ZRK::RunTime::Power(*x, *y); }));
}

bool specialPredicates::isLargeIntegralValue(const eLiteral* literal) const {
  auto* integral = literal->as<eLiteral::integral>();
  if (!integral) return false;
  const eMemberDeclaration* own =
      eTypeTools::_getIntegralTypeDeclaration_byValue(ctx_, eTree::noTypeExpression(), integral->value);
  return eTypeTools::isIntegralType_withSizeGreaterThanDWORD(eTools::getMemberType(own));
}

sp_result specialPredicates::_calc_arithm_SpecialOp2(kind op, const eLiteral* left, const eLiteral* right) {
  if (isLargeIntegralValue(left) || isLargeIntegralValue(right)) {
    if (op == K::powPredicate) {
      calc_ErrorAndContinue(eTools::getCursor_eTerm(mainTerm()),
                            message(MessageKind::notOperation2, {operatorText(op), eTools::literal2Message(left),
                                                                 eTools::literal2Message(right)}));
      return sp_result::okValue(termValue::fatalError(mainTerm()));
    }
    if (eTools::isZero_eLiteral(right)) {
      error_DivizionByZero();
      return sp_result::okValue(termValue::fatalError(mainTerm()));
    }
    return sp_result::okValue(termValue::noCalculate(mainTerm()));
  }
  return _calc_arithm2_trap(op, left, right);
}

sp_result specialPredicates::_calc_arithm2_checkOpResult(const sp_result& result) {
  if (!result.isOk() || !result.value().isValue()) return result;
  auto* constant = result.value().term()->as<eTerm::constant>();
  auto* integral = constant ? constant->literal->as<eLiteral::integral>() : nullptr;
  if (!integral || !mainTerm()->as<eTerm::termApplication>()) return result;
  const eTypeExpression* type = constant->info->_tryGetType();
  if (!type) return result;
  auto numeric = eTypeTools::tryGetNumericTypeProperties(type);
  if (!numeric || numeric->unification != basicTypes::unifyOperationKind::unifyAs_Unsigned) return result;
  if (compileTimeIntSupport::isPositiveOrNull_ex(integral->value)) return result;
  if (isErrorReportON_Flag_)
    eTypeTools::error_ValueIsOutOfRange(ctx_, eTools::getCursor_eTerm(mainTerm()), type,
                                        eTools::compileTimeInt2Message(integral->value));
  return sp_result::okValue(termValue::fatalError(mainTerm()));
}

}  // namespace zrk::compiler
