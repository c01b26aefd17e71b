// The properties of real domains: the bounds and digits evaluated and
// checked against each other and against the parent domain (a real
// domain), the built-in real32 given its declared literals; the result
// stored as the domain's numeric properties and written back into its type
// as literals.
#include <limits>

#include "compiler/Semantics/Domains/domainCalculation.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {
namespace {

namespace cti = compileTimeIntSupport;

constexpr uint32_t highestDigits = 16;
constexpr double largestReal = std::numeric_limits<double>::max();

const eLiteral* literalOf(const eTerm* term) {
  auto* constant = term->as<eTerm::constant>();
  return constant ? constant->literal : nullptr;
}

}  // namespace

uint32_t domainCalculation::_processFloatTypeDomain(eDomainInfo& domain, std::optional<const eTypeName*> parent,
                                                    const eRange* range, const eTerm* digitsTerm) {
  if (tryProcessBuiltinReal32Type(domain, parent, range, digitsTerm)) return 4;
  const eRange* bounds = range;
  floatBound lower = _calculateFloatBound(bounds->low);
  floatBound upper = _calculateFloatBound(bounds->high);
  const uint32_t size = _setNumericProperties_float(domain, parent, lower, upper, digitsTerm);
  domain.unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Real);
  return size;
}

bool domainCalculation::tryProcessBuiltinReal32Type(eDomainInfo& domain, std::optional<const eTypeName*> parent,
                                                    const eRange* range, const eTerm* digitsTerm) {
  embeddedScopesBuilder* builtIn = ctx_.embeddedScopes();
  const eMemberDeclaration* real32 = builtIn ? builtIn->real32Declaration() : nullptr;
  auto* real32Domain = real32 ? real32->as<eMemberDeclaration::domain>() : nullptr;
  if (!real32Domain || real32Domain->info != &domain || parent) return false;
  const eRange* bounds = range;
  const eLiteral* low = literalOf(bounds->low);
  const eLiteral* high = literalOf(bounds->high);
  const eLiteral* digits = literalOf(digitsTerm);
  if (!low || !high || !digits || !low->as<eLiteral::float_>() || !high->as<eLiteral::float_>() ||
      !digits->as<eLiteral::integral>())
    return false;
  domain.setNumericProperties(eDomainInfo::floatProperties{
      low->as<eLiteral::float_>()->value, high->as<eLiteral::float_>()->value,
      cti::_compilerInt2UInt32(compileTimeInt(digits->as<eLiteral::integral>()->value.value)), 4});
  domain.unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Real);
  return true;
}

domainCalculation::floatBound domainCalculation::_calculateFloatBound(const eTerm* term) {
  if (term->as<eTerm::noTerm>()) return std::nullopt;
  std::optional<const eLiteral*> literal = _boundValue2eLiteralOpt(evaluator_._calculateTerm(term), term);
  if (!literal) return std::nullopt;
  if (auto* real = (*literal)->as<eLiteral::float_>()) return real->value;
  if (auto* integral = (*literal)->as<eLiteral::integral>()) return cti::_compilerInt2Float(integral->value);
  ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(term).where, message(MessageKind::notNumericExpression));
  return std::nullopt;
}

uint32_t domainCalculation::_term2Digits(const eTerm* digitsTerm) {
  if (digitsTerm->as<eTerm::noTerm>()) return highestDigits;
  termValue value = evaluator_._calculateTerm_withReport(digitsTerm);
  if (!value.isValue()) return highestDigits;
  const syntax::shortCursor at = eTools::getCursor_eTerm(digitsTerm).where;
  const eLiteral* literal = literalOf(value.term());
  auto* integral = literal ? literal->as<eLiteral::integral>() : nullptr;
  if (!integral) {
    ctx_.messages().errorAndContinue(at, message(MessageKind::notIntegralExpression));
    return highestDigits;
  }
  const compileTimeInt_ex digits = integral->value;
  const bool belowOne = digits.isSigned ? int64_t(digits.value) < 1 : digits.value == 0;
  if (belowOne) {
    ctx_.messages().errorAndContinue(at, message(MessageKind::illegalDigits, {cti::_compilerInt2String_ex(digits)}));
    return highestDigits;
  }
  if (digits.value > highestDigits) {
    ctx_.messages().warning(
        at, message(MessageKind::tooHighDigits,
                    {cti::_compilerInt2String_ex(digits), cti::_compilerInt2String_ex({highestDigits, false})}));
    return highestDigits;
  }
  return uint32_t(digits.value);
}

uint32_t domainCalculation::_setNumericProperties_float(eDomainInfo& domain, std::optional<const eTypeName*> parent,
                                                        floatBound lower, floatBound upper, const eTerm* digitsTerm) {
  if (!parent) return setFloatProperties_NoBaseDom(domain, lower, upper, digitsTerm);
  eDomainInfo* base = _tryGetBaseDomainInfo(*parent);
  if (!base) {
    unknownBaseTypeName(domain, *parent);
    return setFloatProperties_NoBaseDom(domain, lower, upper, digitsTerm);
  }
  processCalculateOnBaseDomainIfNeed(*base);
  const auto* properties = base->_tryGetNumericProperties();
  const auto* real = properties ? std::get_if<eDomainInfo::floatProperties>(properties) : nullptr;
  if (!real) {
    if (!base->errorFlag()) {
      ctx_.messages().errorAndContinue(parentCursor(*parent), message(MessageKind::illegalParentDomain,
                                                                      {std::u16string(base->originalName())}));
      ctx_.messages().seeAlso(base->getCursor().where);
    }
    return setFloatProperties_NoBaseDom(domain, lower, upper, digitsTerm);
  }
  const uint32_t digits = _term2Digits(digitsTerm);
  if (digits > real->digits)
    ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(digitsTerm).where,
                                     message(MessageKind::invalidDigitsByParent, {digits, real->digits}));
  const double low = lower.value_or(real->lower);
  const double high = upper.value_or(real->upper);
  std::optional<double> outside;
  if (lower && *lower < real->lower)
    outside = lower;
  else if (upper && *upper > real->upper)
    outside = upper;
  checkLowerGTUpperFloat(domain, low, high);
  if (outside)
    ctx_.messages().errorAndContinue(
        domain.getCursor().where,
        message(MessageKind::outOfBaseRange, {eTools::compileTimeFloat2Message(*outside),
                                              eTools::compileTimeFloat2Message(real->lower),
                                              eTools::compileTimeFloat2Message(real->upper)}));
  setFloatProperties(domain, low, high, digits, real->sizeInBytes);
  return real->sizeInBytes;
}

uint32_t domainCalculation::setFloatProperties_NoBaseDom(eDomainInfo& domain, floatBound lower, floatBound upper,
                                                         const eTerm* digitsTerm) {
  const double low = lower.value_or(-largestReal);
  const double high = upper.value_or(largestReal);
  checkLowerGTUpperFloat(domain, low, high);
  setFloatProperties(domain, low, high, _term2Digits(digitsTerm), 8);
  return 8;
}

void domainCalculation::checkLowerGTUpperFloat(eDomainInfo& domain, double low, double high) {
  if (high < low)
    ctx_.messages().errorAndContinue(domain.getCursor().where,
                                     message(MessageKind::lowerGTUpper, {eTools::compileTimeFloat2Message(low),
                                                                         eTools::compileTimeFloat2Message(high)}));
}

void domainCalculation::setFloatProperties(eDomainInfo& domain, double low, double high, uint32_t digits,
                                           uint32_t size) {
  domain.setNumericProperties(eDomainInfo::floatProperties{low, high, digits, size});
  auto* type = domain.type()->as<eTypeExpression::floatType>();
  if (!type)
    ctx_.internalError(domain.getCursor().where, u"Unexpected domain type (float type expected): %",
                       {eTools::typeExpression2Message(domain.type())});
  const syntax::cursor& at = domain.getCursor();
  const eRange* range =
      eTree::make<eRange>(ctx_, eTools::mk_FloatConstant(ctx_, at, low), eTools::mk_FloatConstant(ctx_, at, high));
  domain.type(eTree::make<eTypeExpression::floatType>(
      ctx_, type->info, type->base, range, eTools::mk_IntegralConstant(ctx_, at, compileTimeInt_ex{digits, false})));
}

}  // namespace zrk::compiler
