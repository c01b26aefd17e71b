// The properties of integral domains: the declared bounds and size
// evaluated and checked against each other, against what the size can
// represent and against the parent domain; the result stored as the
// domain's numeric properties and written back into its type as literals.
#include "compiler/Semantics/Domains/domainCalculation.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {
namespace {

using U = basicTypes::unifyOperationKind;
namespace cti = compileTimeIntSupport;

std::u16string text(compileTimeInt_ex value) { return cti::_compilerInt2String_ex(value); }
std::u16string text(uint32_t value) { return cti::_compilerInt2String_ex(compileTimeInt_ex{value, false}); }

U _calcUnifyKind_byBound(compileTimeInt_ex bound) {
  return cti::isPositiveOrNull_ex(bound) ? U::unifyAs_Unsigned : U::unifyAs_Signed;
}

U _calcUnifyKind_byRangeOpt(std::optional<compileTimeInt_ex> lower, std::optional<compileTimeInt_ex> upper) {
  if (!lower) return U::unifyAs_Signed;
  if (upper && _calcUnifyKind_byBound(*upper) == U::unifyAs_Signed) return U::unifyAs_Signed;
  return _calcUnifyKind_byBound(*lower);
}

compileTimeInt_ex _max(U kind, compileTimeInt_ex a, compileTimeInt_ex b) { return cti::isLess_ex(kind, a, b) ? b : a; }
compileTimeInt_ex _min(U kind, compileTimeInt_ex a, compileTimeInt_ex b) {
  return cti::isGreater_ex(kind, a, b) ? b : a;
}

// A declared bound outside the limits under the kind.
bool boundsOutOfRange(U kind, std::optional<compileTimeInt_ex> lower, std::optional<compileTimeInt_ex> upper,
                      compileTimeInt_ex low, compileTimeInt_ex high) {
  return (lower && cti::isLess_ex(kind, *lower, low)) || (upper && cti::isGreater_ex(kind, *upper, high));
}

}  // namespace

void domainCalculation::processIntegralTypeDomain(eDomainInfo& domain, std::optional<const eTypeName*> parent,
                                                  const eRange* range, const eTerm* sizeTerm) {
  const eRange* bounds = range;
  integralProperties_ex declared{_calculateIntegralBound(bounds->low), _calculateIntegralBound(bounds->high),
                                 std::nullopt, U::unifyAs_Signed};
  declared.kind = _calcUnifyKind_byRangeOpt(declared.lower, declared.upper);
  declared.bitSize = _term2BitSizeOpt(sizeTerm);
  if (declared.lower && declared.upper && cti::isGreater_ex(declared.kind, *declared.lower, *declared.upper))
    ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(bounds->low).where,
                                     message(MessageKind::lowerGTUpper, {text(*declared.lower), text(*declared.upper)}));
  if (!parent) return setNumericProperties_NoBaseDom(domain, declared);
  if (eDomainInfo* base = _tryGetBaseDomainInfo(*parent))
    return setNumericProperties_BaseDomain(domain, *base, declared, *parent);
  unknownBaseTypeName(domain, *parent);
  setNumericProperties_NoBaseDom(domain, declared);
}

domainCalculation::bound domainCalculation::_calculateIntegralBound(const eTerm* term) {
  if (term->as<eTerm::noTerm>()) return std::nullopt;
  std::optional<const eLiteral*> literal = _boundValue2eLiteralOpt(evaluator_._calculateTerm(term), term);
  if (!literal) return std::nullopt;
  if (auto* integral = (*literal)->as<eLiteral::integral>()) return integral->value;
  ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(term).where, message(MessageKind::notIntegralExpression));
  return std::nullopt;
}

std::optional<uint32_t> domainCalculation::_term2BitSizeOpt(const eTerm* sizeTerm) {
  if (sizeTerm->as<eTerm::noTerm>()) return std::nullopt;
  const syntax::shortCursor at = eTools::getCursor_eTerm(sizeTerm).where;
  termValue value = evaluator_._calculateTerm(sizeTerm);
  switch (value.kind()) {
    case termValue::Kind::fatalError:
      return std::nullopt;
    case termValue::Kind::value: {
      auto* literal = value.term()->as<eTerm::constant>();
      auto* integral = literal ? literal->literal->as<eLiteral::integral>() : nullptr;
      if (!integral) {
        ctx_.messages().errorAndContinue(at, message(MessageKind::notIntegralExpression));
        return std::nullopt;
      }
      const auto size = int64_t(integral->value.value);
      if (size >= 1 && size <= 64) return uint32_t(size);
      ctx_.messages().errorAndContinue(at, message(MessageKind::invalidSize, {text(integral->value), u"64"}));
      return std::nullopt;
    }
    default:
      analysis_.maybeReportNotConstantExpression(sizeTerm);
      return std::nullopt;
  }
}

void domainCalculation::setNumericProperties_NoBaseDom(eDomainInfo& domain, const integralProperties_ex& declared) {
  const uint32_t size = declared.bitSize.value_or(32);
  domain.unifyOperationKind(declared.kind);
  auto [low, high] = getBitsizeBounds(domain, declared.kind, size);
  if (boundsOutOfRange(declared.kind, declared.lower, declared.upper, low, high))
    ctx_.messages().errorAndContinue(
        domain.getCursor().where,
        message(MessageKind::outOfRangeBySize,
                {text(declared.lower.value_or(low)), text(declared.upper.value_or(high)), text(size)}));
  setNumericProperties(domain, declared, low, high, size);
}

void domainCalculation::setNumericProperties_BaseDomain(eDomainInfo& domain, eDomainInfo& parent,
                                                        const integralProperties_ex& declared,
                                                        const eTypeName* parentName) {
  processCalculateOnBaseDomainIfNeed(parent);
  const auto* properties = parent._tryGetNumericProperties();
  const auto* integral = properties ? std::get_if<eDomainInfo::integralProperties>(properties) : nullptr;
  if (!integral) {
    if (parent.errorFlag())
      domain.errorFlag(true);
    else
      ctx_.messages().errorAndContinue(parentCursor(parentName),
                                       message(MessageKind::illegalParentDomain, {parentText(parentName)}));
    return;
  }
  const U parentKind = parent.unifyOperationKind();
  const U kind = parentKind == U::unifyAs_Signed || declared.kind == U::unifyAs_Signed ? U::unifyAs_Signed : parentKind;
  std::optional<compileTimeInt_ex> outside;
  if (declared.lower && cti::isLess_ex(kind, *declared.lower, integral->lowest))
    outside = declared.lower;
  else if (declared.upper && cti::isGreater_ex(kind, *declared.upper, integral->highest))
    outside = declared.upper;
  if (outside)
    ctx_.messages().errorAndContinue(
        domain.getCursor().where,
        message(MessageKind::outOfBaseRange, {text(*outside), text(integral->lowest), text(integral->highest)}));
  auto [low, high, size] = clarifyIntegralProperties_ex(domain, parentKind, declared, *integral);
  setNumericProperties(domain, declared, low, high, size);
  domain.unifyOperationKind(parentKind);
}

std::tuple<compileTimeInt_ex, compileTimeInt_ex, uint32_t> domainCalculation::clarifyIntegralProperties_ex(
    eDomainInfo& domain, U parentKind, const integralProperties_ex& declared,
    const eDomainInfo::integralProperties& parentProperties) {
  const compileTimeInt_ex low = declared.lower.value_or(parentProperties.lowest);
  const compileTimeInt_ex high = declared.upper.value_or(parentProperties.highest);
  if (!declared.bitSize) return {low, high, parentProperties.bitSize};
  const uint32_t size = *declared.bitSize;
  if (size > parentProperties.bitSize)
    ctx_.messages().errorAndContinue(domain.getCursor().where,
                                     message(MessageKind::invalidSize, {text(size), text(parentProperties.bitSize)}));
  auto [sizeLow, sizeHigh] = getBitsizeBounds(domain, parentKind, size);
  if (size != parentProperties.bitSize) verifyBoundsForSize(domain, parentKind, declared, size, sizeLow, sizeHigh);
  return {_max(parentKind, low, sizeLow), _min(parentKind, high, sizeHigh), size};
}

void domainCalculation::verifyBoundsForSize(eDomainInfo& domain, U parentKind, const integralProperties_ex& declared,
                                            uint32_t size, compileTimeInt_ex sizeLow, compileTimeInt_ex sizeHigh) {
  U kind = parentKind;
  auto [low, high] = std::pair{sizeLow, sizeHigh};
  if (declared.kind != parentKind) {
    if (declared.lower) kind = _calcUnifyKind_byBound(*declared.lower);
    std::tie(low, high) = getBitsizeBounds(domain, kind, size);
  }
  if (boundsOutOfRange(kind, declared.lower, declared.upper, low, high))
    ctx_.messages().errorAndContinue(
        domain.getCursor().where,
        message(MessageKind::outOfRangeBySize,
                {text(declared.lower.value_or(low)), text(declared.upper.value_or(high)), text(size)}));
}

void domainCalculation::setNumericProperties(eDomainInfo& domain, const integralProperties_ex& declared,
                                             compileTimeInt_ex defaultLow, compileTimeInt_ex defaultHigh,
                                             uint32_t size) {
  // A declared bound wins, also one a check rejected.
  const compileTimeInt_ex low = declared.lower.value_or(defaultLow);
  const compileTimeInt_ex high = declared.upper.value_or(defaultHigh);
  domain.setNumericProperties(eDomainInfo::integralProperties{low, high, size});
  auto* type = domain.type()->as<eTypeExpression::integralType>();
  if (!type)
    ctx_.internalError(domain.getCursor().where, u"Unexpected domain type (integral type expected): %",
                       {eTools::typeExpression2Message(domain.type())});
  const syntax::cursor& at = domain.getCursor();
  const eRange* range = eTree::make<eRange>(ctx_, eTools::mk_IntegralConstant(ctx_, at, low),
                                                   eTools::mk_IntegralConstant(ctx_, at, high));
  domain.type(eTree::make<eTypeExpression::integralType>(
      ctx_, type->info, type->base, range, eTools::mk_IntegralConstant(ctx_, at, compileTimeInt_ex{size, false})));
}

std::pair<compileTimeInt_ex, compileTimeInt_ex> domainCalculation::getBitsizeBounds(const eDomainInfo& domain, U kind,
                                                                                    uint32_t size) {
  if (kind != U::unifyAs_Signed && kind != U::unifyAs_Unsigned)
    ctx_.internalError(domain.getCursor().where, u"Unexpected unifyOperationKind: %",
                       {std::u16string(eTree::unifyName(kind))});
  const compileTimeInt low = calculate::_getLowestValue_byBitSize(kind, size);
  const compileTimeInt high = calculate::_getHighestValue_byBitSize(kind, size, true);
  return {compileTimeInt_ex{uint64_t(low), low < 0}, compileTimeInt_ex{uint64_t(high), false}};
}

}  // namespace zrk::compiler
