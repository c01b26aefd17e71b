// The folding of conversions whose operand evaluated to a literal: an
// integral or real literal converted to a numeric type becomes a literal
// of the target where the result is known; otherwise the conversion stays
// for run time with the operand replaced by its value. A folded result
// shares the operand's term information, which records the conversion.
#include <bit>
#include <cmath>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/Calculate/rangeReports.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/TypeTools/literalRanges.h"
#include "compiler/eTree/TypeTools/typeConversions.h"
#include "foundation/exception.h"

namespace zrk::compiler {
namespace {

using TK = eTypeTools::typeKind;

// The single-precision range a folded real must lie in: these decimals as
// 64-bit reals, not the largest single-precision value.
constexpr double real32Lowest = -3.4e38;
constexpr double real32Highest = 3.4e38;

const eTerm* constantOf(eTreeContext& ctx, eTermInfo* info, const eLiteral* literal) {
  return eTree::make<eTerm::constant>(ctx, info, literal);
}

}  // namespace

termValue calculate::_calculateConversionOperation(eConversionInfo& conversion, const eTypeExpression* type,
                                                   const eTerm* operand) {
  switch (conversion.conversionKind()) {
    case conversionKind::ck_Try:
      return termValue::value(eTree::make<eTerm::conversionOperation>(ctx(), &conversion, type, operand));
    case conversionKind::ck_Checked: {
      termValue result = _calculateConvert(conversion, type, operand);
      check_eLiteral_IsInRange(conversion, type, result);
      if (auto* folded = result.isValue() ? result.term()->as<eTerm::constant>() : nullptr)
        if (folded->literal->as<eLiteral::float_>())
          folded->info->convertedValueInfoOpt(convertedValueInfo{conversionKind::ck_Checked, type});
      return result;
    }
    case conversionKind::ck_Unchecked: {
      termValue result = _calculateConvert(conversion, type, operand);
      if (auto* folded = result.isValue() ? result.term()->as<eTerm::constant>() : nullptr) {
        // Bits of an integer taken as a real keep the operand's type.
        auto* source = operand->as<eTerm::constant>();
        const bool reinterpreted =
            source && source->literal->as<eLiteral::integral>() && folded->literal->as<eLiteral::float_>();
        updateLiteralInfo_onUncheckedConversion(*folded->info, type, !reinterpreted);
      }
      return result;
    }
  }
  throw internalException(u"unexpected convert type");
}

termValue calculate::_calculateConvert(eConversionInfo& conversion, const eTypeExpression* type,
                                       const eTerm* operand) {
  const termValue left = termValue::value(eTree::make<eTerm::conversionOperation>(ctx(), &conversion, type, operand));
  auto* constant = operand->as<eTerm::constant>();
  if (!constant) return left;
  if (auto* real = constant->literal->as<eLiteral::float_>()) {
    auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type);
    if (!properties || !properties->floating()) return left;
    if (properties->floating()->sizeInBytes == 8) return termValue::value(operand);
    if (real32Lowest <= real->value && real->value <= real32Highest) return termValue::value(operand);
    return conversion.conversionKind() == conversionKind::ck_Unchecked ? termValue::value(operand) : left;
  }
  auto* integral = constant->literal->as<eLiteral::integral>();
  if (!integral) return left;
  auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type);
  if (!properties) return left;
  if (auto* target = properties->integral()) {
    auto converted = _tryIntegral2IntegralConvert(properties->unification, target->bitSize,
                                                  eTypeTools::_getTypeKind(ctx(), type), integral->value);
    if (!converted) return left;
    return termValue::value(constantOf(ctx(), constant->info, eTree::make<eLiteral::integral>(ctx(), *converted)));
  }
  if (conversion.conversionKind() == conversionKind::ck_Unchecked) {
    const eLiteral* bits = _integral2floatLiteral_onUncheckedConversion(ctx(), compileTimeInt(integral->value.value));
    if (properties->floating()->sizeInBytes == 4 && !is32bitIntegralValue(integral->value))
      special_.calc_ErrorAndContinue(conversion.getCursor(),
                                     message(MessageKind::typeDoesNotExist, {eTools::term2Message(operand),
                                                                             eTools::typeExpression2Message(type)}));
    return termValue::value(constantOf(ctx(), constant->info, bits));
  }
  const double value = compileTimeIntSupport::_compilerInt2Float(integral->value);
  return termValue::value(constantOf(ctx(), constant->info, eTree::make<eLiteral::float_>(ctx(), value)));
}

const eLiteral* calculate::_integral2floatLiteral_onUncheckedConversion(eTreeContext& ctx, compileTimeInt bits) {
  return eTree::make<eLiteral::float_>(ctx, std::bit_cast<double>(bits));
}

void calculate::check_eLiteral_IsInRange(eConversionInfo& conversion, const eTypeExpression* type,
                                         const termValue& result) {
  if (auto* folded = result.isValue() ? result.term()->as<eTerm::constant>() : nullptr)
    eTypeTools::check_eLiteral_IsInRange(ctx(), conversion.getCursor(), type, folded->literal);
}

void calculate::updateLiteralInfo_onUncheckedConversion(eTermInfo& info, const eTypeExpression* type, bool retype) {
  if (!eTools::_isUncheckedConvertedValue(info))
    info.convertedValueInfoOpt(convertedValueInfo{conversionKind::ck_Unchecked, type});
  if (!retype || !info._tryGetType()) return;
  info.resetType(type);
  if (const eTypeExpression* context = info._tryGetContextType()) {
    // The box test looks through formal names and bound meta-variables
    // itself; the effective type would drop a box the target does not need.
    const bool boxIt = eTypeTools::is_BoxedType(context) && !eTypeTools::is_BoxedType(type);
    info.resetContextType(boxIt ? eTree::make<eTypeExpression::boxType>(ctx(), type) : type);
  }
}

void calculate::checkSupefluousConversion(eConversionInfo& conversion, const eTypeExpression* type,
                                          const eTerm* operand, const eTypeExpression* declaredType) {
  auto* constant = operand->as<eTerm::constant>();
  if (!constant) return;
  auto kind = eTypeTools::_isBasicType(ctx(), type);
  if (!kind || !isSupefluousConversion2BuiltInNumericType(*kind)) return;
  auto properties = eTypeTools::tryGetNumericTypeProperties(type);
  if (!properties ||
      !eTypeTools::isInRange_IfSameNumericProperties(properties->unification, *properties->properties,
                                                     constant->literal))
    return;
  if (declaredType && eTypeTools::isConversionNeeded(ctx(), declaredType, type)) return;
  eTools::reportSuperfluousConversion(ctx(), conversion, type, declaredType);
}

bool calculate::isSupefluousConversion2BuiltInNumericType(TK kind) {
  return kind == TK::integerKind || kind == TK::unsignedKind || kind == TK::realKind || kind == TK::integer64Kind ||
         kind == TK::unsigned64Kind;
}

const eTypeExpression* calculate::_tryGetConvertedValueExplicitType(const eTerm* operand) {
  auto* name = operand->as<eTerm::namedTerm>();
  if (!name) return nullptr;
  const eMemberDeclaration* member = name->selector->info->_tryGetMemberDeclaration();
  if (!member) {
    List<const eMemberDeclaration*> candidates = name->selector->info->_getMemberDeclarationList();
    if (candidates.size() != 1) return nullptr;
    member = candidates.front();
  }
  auto* constant = member->as<eMemberDeclaration::constant>();
  if (!constant || !constant->info->isTypeDefinedExplicitly()) return nullptr;
  return constant->info->type();
}

}  // namespace zrk::compiler
