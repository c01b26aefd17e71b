// The six operators that take a type and give a constant (lowerbound,
// upperbound, sizeofdomain, sizebitsof, digitsof, maxdigits), held in the
// tree as term references so that the computed constant replaces the
// application once; the numeric properties of a type with the on-demand
// analysis of its domain; the used mark of a type an operator names.
#include <array>
#include <cstdint>
#include <string_view>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/calculate.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Texts/termTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/platformDependence.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/markAsUsed.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"
#include "foundation/exception.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/support/numericConversion.h"

namespace zrk::compiler {
namespace {

namespace cti = compileTimeIntSupport;
using operation = termValue (calculate::*)(const eBaseInfo&, const eTypeExpression*);

struct typeOperator {
  std::u16string_view name;
  operation evaluate;
  // The two sizes are asked only of types whose size is known here.
  bool needsStaticallyKnownType;
};

constexpr std::array<typeOperator, 6> typeOperators{{
    {u"lowerbound", &calculate::_calculateLowerBound, false},
    {u"upperbound", &calculate::_calculateUpperBound, false},
    {u"sizeofdomain", &calculate::_calculateSizeOfDomain, true},
    {u"sizebitsof", &calculate::_calculateSizeBitsOf, true},
    {u"digitsof", &calculate::_calculateDigitsOf, false},
    {u"maxdigits", &calculate::_calculateMaxDigits, false},
}};

constexpr uint64_t maxDigits = 16;

compileTimeInt_ex unsignedValue(uint64_t value) { return {value, false}; }

const eTerm* floatConstant(eTreeContext& ctx, const syntax::cursor& at, double value) {
  return eTree::make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at), eTree::make<eLiteral::float_>(ctx, value));
}

// The bound's constant, its term information fixed to the type.
const eTerm* boundConstant(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                           const eDomainInfo::numericProperties& properties, bool lower) {
  const eTerm* constant = nullptr;
  if (auto* integral = std::get_if<eDomainInfo::integralProperties>(&properties))
    constant = eTools::mk_IntegralConstant(ctx, at, lower ? integral->lowest : integral->highest);
  else {
    auto& floating = std::get<eDomainInfo::floatProperties>(properties);
    constant = floatConstant(ctx, at, lower ? floating.lower : floating.upper);
  }
  eTools::mustGetTermInfo(ctx, constant)->fixedReturnTypeOpt(type);
  return constant;
}

// The size in bits as an unsigned-flagged constant.
const eTerm* _mk_sizeBits(eTreeContext& ctx, const syntax::cursor& at, uint32_t bits) {
  return eTools::mk_IntegralConstant(ctx, at, unsignedValue(bits));
}

// Bytes times 8, the run time's integral overflow past 32 bits.
uint32_t bitsOfBytes(uint32_t bytes) {
  if (bytes > UINT32_MAX / 8) runTimeErrors::raiseIntegralOverflow();
  return bytes * 8;
}

// The computed value replaces the referenced application.
void resetTermReference(eTermReferenceInfo& reference, const termValue& value) {
  reference.isCalculated(true);
  if (value.isValue()) reference.term(value.term());
}

}  // namespace

termValue calculate::_calculateTermReference(eTermReferenceInfo& reference) {
  const eTerm* term = reference.term();
  if (term->as<eTerm::constant>()) return termValue::value(term);
  if (auto* application = term->as<eTerm::termApplication>()) {
    termValue value = _calculateTermApplication_special(application->function, application->arguments);
    resetTermReference(reference, value);
    return value;
  }
  throw internalException(u"Unexpected termReference: " + eTools::term2Message(term));
}

termValue calculate::_calculateTermApplication_special(const eTerm* applied, List<const eTerm*> arguments) {
  auto* name = applied->as<eTerm::namedTerm>();
  auto* typeTerm = arguments.size() == 1 ? arguments.front()->as<eTerm::typeExpressionTerm>() : nullptr;
  if (name && typeTerm) {
    for (const typeOperator& op : typeOperators) {
      if (name->selector->symbol != intern(op.name)) continue;
      if (op.needsStaticallyKnownType && !eTypeTools::isStaticallyKnownType(typeTerm->type)) break;
      return (this->*op.evaluate)(*typeTerm->info, typeTerm->type);
    }
  }
  ctx().internalError(eTools::getCursor_eTerm(applied).where, u"%s: Unexpected term '%s(%)'",
                      {u"calculate::calculateTermApplication_special", eTools::term2Message(applied),
                       eTools::termList2Message(arguments)});
}

std::optional<eTypeTools::numericTypeProperties> calculate::tryGetNumericProperties_withStartDomainSemanticIfNeed(
    const eTypeExpression* type) {
  if (auto properties = eTypeTools::tryGetNumericTypeProperties(type)) return properties;
  startDomainSemanticIfNeed(type);
  return eTypeTools::tryGetNumericTypeProperties(type);
}

void calculate::startDomainSemanticIfNeed(const eTypeExpression* type) {
  const eMemberDeclaration* member = eTools::_tryGetMemberDeclaration_eTypeExpression(type);
  if (auto* domain = member ? member->as<eMemberDeclaration::domain>() : nullptr)
    constants_.domainSemantic(*this, *domain->info->_getInfoOfBaseDomain());
}

void calculate::onUseType(const eTypeExpression* type) {
  const eTypeName* name = eTypeTools::_tryGetTypeName_eTypeExpression(type);
  if (!name || !name->info->isDeclared()) {
    eTools::markAsUsed_eTypeExpression(type);
    return;
  }
  eDomainInfo* domain = name->info->domainInfo();
  domain->resetUsed(eMemberInfo::isUsedState::usedState);
  if (eTypeTools::is_IntegralType(domain->type()) || eTypeTools::is_FloatingPointType(domain->type()))
    eTools::markAsUsed_eTypeExpression(domain->type());
}

const eTerm* calculate::_mk_maxDigits(eTreeContext& ctx, const syntax::cursor& at) {
  return eTools::mk_IntegralConstant(ctx, at, unsignedValue(maxDigits));
}

termValue calculate::_calculateLowerBound(const eBaseInfo& info, const eTypeExpression* type) {
  onUseType(type);
  if (auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type))
    return termValue::value(boundConstant(ctx(), info.getCursor(), type, *properties->properties, true));
  special_.calc_ErrorAndContinue(info.getCursor(), message(MessageKind::numericDomainExpected));
  return termValue::value(
      eTools::mk_IntegralConstant(ctx(), info.getCursor(), {uint64_t(int64_t(INT32_MIN)), true}));
}

termValue calculate::_calculateUpperBound(const eBaseInfo& info, const eTypeExpression* type) {
  onUseType(type);
  if (auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type))
    return termValue::value(boundConstant(ctx(), info.getCursor(), type, *properties->properties, false));
  special_.calc_ErrorAndContinue(info.getCursor(), message(MessageKind::numericDomainExpected));
  return termValue::value(eTools::mk_IntegralConstant(ctx(), info.getCursor(), unsignedValue(INT32_MAX)));
}

termValue calculate::_calculateSizeOfDomain(const eBaseInfo& info, const eTypeExpression* type) {
  startDomainSemanticIfNeed(type);
  const uint32_t size = eTypeTools::_getTypeSize_InMemory(ctx(), type);
  // The run time's checked conversion to a signed 32-bit size.
  using ZRK::RunTime::NumericDomain;
  static const NumericDomain unsignedSize = NumericDomain::unsignedInteger(4, 0, UINT32_MAX, u"unsigned");
  static const NumericDomain signedSize = NumericDomain::signedInteger(4, INT32_MIN, INT32_MAX, u"integer");
  const int32_t checked = ZRK::Kernel::raisingAsException(
      [&] { return *ZRK::RunTime::ConvertExUI(unsignedSize, signedSize, size, true); });
  const eTerm* constant =
      eTools::mk_IntegralConstant(ctx(), info.getCursor(), {uint64_t(cti::_int32ToCompilerInt(checked)), false});
  onUseType(type);
  return termValue::value(constant);
}

termValue calculate::_calculateSizeBitsOf(const eBaseInfo& info, const eTypeExpression* type) {
  onUseType(type);
  uint32_t bits = 0;
  if (auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type))
    bits = properties->integral() ? properties->integral()->bitSize : bitsOfBytes(properties->floating()->sizeInBytes);
  else
    bits = bitsOfBytes(eTypeTools::_getTypeSize_InMemory(ctx(), type));
  return termValue::value(_mk_sizeBits(ctx(), info.getCursor(), bits));
}

termValue calculate::_calculateDigitsOf(const eBaseInfo& info, const eTypeExpression* type) {
  onUseType(type);
  auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type);
  if (properties && properties->floating())
    return termValue::value(
        eTools::mk_IntegralConstant(ctx(), info.getCursor(), unsignedValue(properties->floating()->digits)));
  special_.calc_ErrorAndContinue(info.getCursor(), message(MessageKind::floatDomainExpected));
  return termValue::value(_mk_maxDigits(ctx(), info.getCursor()));
}

termValue calculate::_calculateMaxDigits(const eBaseInfo& info, const eTypeExpression* type) {
  onUseType(type);
  auto properties = tryGetNumericProperties_withStartDomainSemanticIfNeed(type);
  if (!properties || !properties->floating())
    special_.calc_ErrorAndContinue(info.getCursor(), message(MessageKind::floatDomainExpected));
  return termValue::value(_mk_maxDigits(ctx(), info.getCursor()));
}

}  // namespace zrk::compiler
