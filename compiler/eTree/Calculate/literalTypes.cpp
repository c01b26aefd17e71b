#include "compiler/eTree/Calculate/literalTypes.h"

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {
namespace {

using U = basicTypes::unifyOperationKind;
using int_ex = basicTypes::compileTimeInt_ex;

// value >= bound, both read as the kind says (bounds carry their flag).
bool atMost(int_ex value, int_ex bound) {
  return compileTimeIntSupport::isGreaterOrEqual_ex(U::unifyAs_Unsigned, bound, value);
}
bool atLeast(int_ex value, int_ex bound) { return compileTimeIntSupport::isGreaterOrEqual_ex(U::unifyAs_Signed, value, bound); }

constexpr int_ex unsignedBound(uint64_t value) { return {value, false}; }
constexpr int_ex smallestInteger{uint64_t(-int64_t(2147483648)), true};

}  // namespace

const eTypeExpression* _getLiteralType(eTreeContext& ctx, const eFormulaInfo& info, const eLiteral* literal) {
  if (const eTypeExpression* type = info._tryGetType()) return eTools::getEffectiveType(ctx, type);
  return _getLiteralType_inner(ctx, info.getCursor(), literal);
}

const eTypeExpression* _getLiteralType_inner(eTreeContext& ctx, const syntax::cursor& at, const eLiteral* literal) {
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  const eMemberDeclaration* declaration = nullptr;
  switch (literal->kind) {
    case eLiteral::Kind::predicate:
      return eTree::noTypeExpression();
    case eLiteral::Kind::integral:
      declaration = _getIntegralLiteralTypeDeclaration(ctx, literal->as<eLiteral::integral>()->value);
      break;
    case eLiteral::Kind::float_:
      declaration = builtIn.realDeclaration();
      break;
    case eLiteral::Kind::character:
      declaration = builtIn.characterDeclaration();
      break;
    case eLiteral::Kind::string:
      declaration = builtIn.stringDeclaration();
      break;
    case eLiteral::Kind::binary:
    case eLiteral::Kind::nativeBinary:
      declaration = builtIn.binaryDeclaration();
      break;
  }
  return eTools::mk_typeName(ctx, at, declaration);
}

const eMemberDeclaration* _getIntegralLiteralTypeDeclaration(eTreeContext& ctx, int_ex value) {
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  if (compileTimeIntSupport::isPositiveOrNull_ex(value))
    return atMost(value, unsignedBound(4294967295u)) ? builtIn.unsignedDeclaration() : builtIn.unsigned64Declaration();
  return atLeast(value, smallestInteger) ? builtIn.integerDeclaration() : builtIn.integer64Declaration();
}

const eMemberDeclaration* _getIntegralTypeDeclaration_byValueEx(eTreeContext& ctx, const eTypeExpression* context,
                                                                int_ex value, const eFormulaInfo& info) {
  if (auto* d = _tryGetIntegralTypeDeclaration_byValue_inConversion(ctx, value, info)) return d;
  if (auto* d = _tryGetFixedIntegralTypeDeclaration_byValue(ctx, value, info)) return d;
  return _getIntegralTypeDeclaration_byValue(ctx, context, value);
}

const eMemberDeclaration* _tryGetIntegralTypeDeclaration_byValue_inConversion(eTreeContext& ctx, int_ex value,
                                                                              const eFormulaInfo& info) {
  auto converted = info.convertedValueInfoOpt();
  if (!converted || !isTypeDefined(converted->type)) return nullptr;
  auto bits = _tryGetBitsSize_integralType(converted->type);
  if (!bits) return nullptr;
  if (auto* d = _tryGetIntegralBasicTypeDeclaration_inConversion(ctx, converted->kind, converted->type, *bits)) return d;
  if (auto* d = eTools::_tryGetMemberDeclaration_eTypeExpression(converted->type)) return d;
  return _getIntegralTypeDeclaration_byValue(ctx, converted->type, value);
}

const eMemberDeclaration* _tryGetIntegralBasicTypeDeclaration_inConversion(eTreeContext& ctx, conversionKind kind,
                                                                           const eTypeExpression* target,
                                                                           uint32_t bits) {
  const eMemberDeclaration* basic = _tryGetBasicType(ctx, _getTypeKind(ctx, target));
  if (!basic) return nullptr;
  if (kind != conversionKind::ck_Unchecked) return basic;
  const auto* properties = eTools::getDomainInfo(ctx, basic)->_tryGetNumericProperties();
  if (properties) {
    auto* integral = std::get_if<eDomainInfo::integralProperties>(properties);
    if (integral && integral->bitSize == bits) return basic;
  }
  if (auto* named = eTools::_tryGetMemberDeclaration_eTypeExpression(target)) return named;
  ctx.internalError(eTools::getCursor_eTypeExpression(target).where, u"No domain declaration for type '%s'",
                    {eTools::typeExpression2Message(target)});
}

const eMemberDeclaration* _tryGetFixedIntegralTypeDeclaration_byValue(eTreeContext& ctx, int_ex value,
                                                                      const eFormulaInfo& info) {
  const eTypeExpression* fixed = info.fixedReturnTypeOpt();
  if (!fixed || !isTypeDefined(fixed)) return nullptr;
  return _getIntegralTypeDeclaration_byValue(ctx, fixed, value);
}

const eMemberDeclaration* _getIntegralTypeDeclaration_byValue(eTreeContext& ctx, const eTypeExpression* context,
                                                              int_ex value) {
  uint32_t size = _getIntegralTypeSizeByTypeOrValue(ctx, context, value);
  if (compileTimeIntSupport::isPositiveOrNull_ex(value))
    return _getIntegralTypeDeclaration_positiveOrNull(ctx, size, value);
  return _getIntegralTypeDeclaration_negative(ctx, size, value);
}

uint32_t _getIntegralTypeSizeByTypeOrValue(eTreeContext& ctx, const eTypeExpression* context, int_ex value) {
  uint32_t size = _getTypeSize_InMemory(ctx, context);
  if (size != 0) return size;
  const eMemberDeclaration* own = _getIntegralLiteralTypeDeclaration(ctx, value);
  return _getTypeSize_InMemory(ctx, eTools::getDomainInfo(ctx, own)->_getMayBeNormalizedType());
}

const eMemberDeclaration* _getIntegralTypeDeclaration_positiveOrNull(eTreeContext& ctx, uint32_t contextSize,
                                                                     int_ex value) {
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  bool narrow = contextSize <= 4;
  if (atMost(value, unsignedBound(2147483647u)))
    return narrow ? builtIn.integerUnsignedLiteralDeclaration() : builtIn.integerUnsigned64LiteralDeclaration();
  if (atMost(value, unsignedBound(4294967295u)))
    return narrow ? builtIn.unsignedDeclaration() : builtIn.integerUnsigned64LiteralDeclaration();
  if (atMost(value, unsignedBound(9223372036854775807u))) return builtIn.integerUnsigned64LiteralDeclaration();
  return builtIn.unsigned64Declaration();
}

const eMemberDeclaration* _getIntegralTypeDeclaration_negative(eTreeContext& ctx, uint32_t contextSize, int_ex value) {
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  if (contextSize <= 4 && atLeast(value, smallestInteger)) return builtIn.integerDeclaration();
  return builtIn.integer64Declaration();
}

const eMemberDeclaration* _getFloatTypeDeclaration_byValue(eTreeContext& ctx, const eTypeExpression* context,
                                                           double value, const eFormulaInfo& info) {
  const embeddedScopesBuilder& builtIn = embeddedScopesBuilder::of(ctx);
  if (isReal32TypeOrConversion2real32Type(context, info) && isReal32Value(ctx, value))
    return builtIn.real32Declaration();
  return builtIn.realDeclaration();
}

bool isReal32TypeOrConversion2real32Type(const eTypeExpression* context, const eFormulaInfo& info) {
  if (isFloat4Type(context)) return true;
  if (const eTypeExpression* boxed = _tryGetOriginalBoxedType(context); boxed && isTypeDefined(boxed))
    return isFloat4Type(boxed);
  if (isTypeDefined(context)) return false;
  auto converted = info.convertedValueInfoOpt();
  return converted && isFloat4Type(converted->type);
}

bool isReal32Value(eTreeContext& ctx, double value) {
  const eMemberDeclaration* real32 = embeddedScopesBuilder::of(ctx).real32Declaration();
  auto* domain = real32 ? real32->as<eMemberDeclaration::domain>() : nullptr;
  if (!domain) return false;
  const auto* properties = domain->info->_tryGetNumericProperties();
  auto* floating = properties ? std::get_if<eDomainInfo::floatProperties>(properties) : nullptr;
  return floating && floating->lower <= value && value <= floating->upper;
}

}  // namespace zrk::compiler::eTypeTools
