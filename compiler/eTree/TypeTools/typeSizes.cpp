#include "compiler/eTree/TypeTools/typeSizes.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

namespace {

uint32_t sizeOf(eTreeContext& ctx, const eTypeExpression* type, int depth);

uint32_t domainSize(eTreeContext& ctx, eDomainInfo* domain, int depth) {
  if (eDomainInfo* owner = _tryGetUnionInfo_byInfo(domain)) return owner->unionSizeInBytes();
  if (auto own = _tryGetTypeSize_InMemory_DomainInfo(ctx, domain->_getInfoOfBaseDomain())) return *own;
  if (depth >= maximalNameDepth) return 0;
  return sizeOf(ctx, _getNativeType_domainInfo(domain), depth + 1);
}

uint32_t nameSize(eTreeContext& ctx, const eTypeName* name, int depth) {
  return domainSize(ctx, name->info->domainInfo(), depth);
}

uint32_t integralSize(eTreeContext& ctx, std::optional<const eTypeName*> base, const eTerm* sizeTerm, int depth) {
  if (auto* constant = sizeTerm->as<eTerm::constant>())
    if (auto* bits = constant->literal->as<eLiteral::integral>())
      return eTools::bitSizes_2_ByteSizeInMemory(ctx, compileTimeIntSupport::_compilerInt2UInt32(bits->value.value));
  if (base) return nameSize(ctx, *base, depth);
  return 4;
}

uint32_t sizeOf(eTreeContext& ctx, const eTypeExpression* type, int depth) {
  type = lookThrough(type, {.boxes = true});
  switch (type->kind) {
    case T::Kind::typeName:
      return nameSize(ctx, type->as<T::typeName>()->name, depth);
    case T::Kind::typeApplication: {
      auto* application = type->as<T::typeApplication>();
      return _internalGetTypeSize_InMemory_typeApplication(ctx, application->name, application->arguments);
    }
    case T::Kind::arrowType:
      return _internalGetTypeSize_InMemory_ArrowType(ctx, type->as<T::arrowType>()->info->_getCallingConvention());
    case T::Kind::integralType: {
      auto* integral = type->as<T::integralType>();
      return integralSize(ctx, integral->base, integral->size, depth);
    }
    case T::Kind::floatType:
      return type->as<T::floatType>()->info->sizeInBytes();
    case T::Kind::compoundType:
      return _internalGetTypeSize_InMemory_compoundType(type->as<T::compoundType>()->functors);
    case T::Kind::builtInType:
      return type->as<T::builtInType>()->attributes->sizeInMemory;
    case T::Kind::typeVariable:
    case T::Kind::typeLibType:
    case T::Kind::objectType:
      return ctx.state().target().addressSizeInBytes();
    default:  // an unbound meta-variable, noTypeExpression
      return 0;
  }
}

}  // namespace

uint32_t _getTypeSize_InMemory(eTreeContext& ctx, const eTypeExpression* type) { return sizeOf(ctx, type, 0); }

uint32_t _internalGetTypeSize_InMemory_eTypeName(eTreeContext& ctx, const eTypeName* name) {
  return nameSize(ctx, name, 0);
}

uint32_t _internalGetTypeSize_InMemory_domainInfo(eTreeContext& ctx, eDomainInfo* domain) {
  return domainSize(ctx, domain, 0);
}

std::optional<uint32_t> _tryGetTypeSize_InMemory_DomainInfo(eTreeContext& ctx, eDomainInfo* domain) {
  if (auto* properties = domain->_tryGetNumericProperties())
    return _numericTypeProperties2sizeInBytes(ctx, *properties);
  if (domain->isEnumeric()) return ctx.state().target().functorSizeInBytes();
  if (eDomainInfo* owner = _tryGetUnionInfo_byInfo(domain)) return owner->unionSizeInBytes();
  return std::nullopt;
}

eDomainInfo* _tryGetUnionInfo_byInfo(eDomainInfo* domain) {
  for (int depth = 0; depth <= maximalNameDepth; ++depth) {
    if (domain->isFunctorlessUnion()) return domain;
    if (eDomainInfo* owner = domain->unionSelfDomainLinkOpt()) return owner;
    const eTypeExpression* super = domain->_tryGetSuperType();
    auto* name = super ? super->as<T::typeName>() : nullptr;
    domain = name ? domainOf(name->name) : nullptr;
    if (!domain) return nullptr;
  }
  return nullptr;
}

uint32_t _getMaxFunctorSize(List<const eMemberDeclaration*> functors) {
  uint32_t largest = 0;
  for (const eMemberDeclaration* member : functors)
    if (auto* functor = member->as<eMemberDeclaration::functor>())
      largest = std::max(largest, functor->info->sizeInBytes());
  return largest;
}

uint32_t _internalGetTypeSize_InMemory_compoundType(List<const eMemberDeclaration*> functors) {
  if (eDomainInfo* owner = _tryGetUnionDomainInfo_byDummyFunctorList(functors)) return owner->unionSizeInBytes();
  return _getMaxFunctorSize(functors);
}

uint32_t _internalGetTypeSize_InMemory_typeApplication(eTreeContext& ctx, const eTypeName* name,
                                                       List<const eTypeExpression*> arguments) {
  if (arguments.size() == 1)
    if (auto count = _tryGetInlinedTypeSize_eTypeName(name))
      return _getTypeSize_InMemory_inlinedType(ctx, arguments.front(), *count);
  return nameSize(ctx, name, 0);
}

uint32_t _getTypeSize_InMemory_inlinedType(eTreeContext& ctx, const eTypeExpression* element, uint32_t count) {
  eDomainInfo* domain = domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(element));
  if (domain && domain->isFunctorlessOrUnion())
    if (auto* compound = domain->type()->as<T::compoundType>())
      return domain->isFunctorlessUnion() ? domain->unionSizeInBytes() : _getMaxFunctorSize(compound->functors);
  return sizeProduct(count, _getSizeOfTypeElement(ctx, element));
}

uint32_t _internalGetTypeSize_InMemory_Integral(eTreeContext& ctx, std::optional<const eTypeName*> base,
                                                const eTerm* sizeTerm) {
  return integralSize(ctx, base, sizeTerm, 0);
}

uint32_t _internalGetTypeSize_InMemory_ArrowType(eTreeContext& ctx, CallingConvention convention) {
  uint32_t address = ctx.state().target().addressSizeInBytes();
  return convention == CallingConvention::cc_zarnik ? 2 * address : address;
}

std::optional<uint32_t> _tryGetLiteralSize_InMemory(const eLiteral* literal) {
  if (auto* text = literal->as<eLiteral::string>())
    return sizeProduct(sizeSum(static_cast<uint32_t>(text->value.size()), 1), 2);
  if (auto* bytes = literal->as<eLiteral::binary>()) return static_cast<uint32_t>(bytes->elements.size());
  if (auto* bytes = literal->as<eLiteral::nativeBinary>()) return static_cast<uint32_t>(bytes->value.size());
  return std::nullopt;
}

uint32_t _getTypeSize_InUncheckedConvert(eTreeContext& ctx, const eTypeExpression* type) {
  uint32_t address = ctx.state().target().addressSizeInBytes();
  if (auto properties = tryGetNumericTypeProperties(type))
    return _numericTypeProperties2sizeInBytes(ctx, *properties->properties);
  if (auto* attributes = _tryGet_eTypeAttributes(type))
    return is_UniversalType(type) ? address : attributes->sizeInMemory;
  if (auto inlined = tryGetInlinedTypeInfo(type))
    return _getTypeSize_InMemory_inlinedType(ctx, inlined->element, inlined->size);
  return address;
}

uint32_t _getTypeBitSize_InUncheckedConvert(eTreeContext& ctx, const eTypeExpression* type) {
  return sizeProduct(8, _getTypeSize_InUncheckedConvert(ctx, type));
}

uint32_t _getSourceSizeInBytes_uncheckedConvert2InlineType(eTreeContext& ctx, const eTerm* source,
                                                           const eTypeExpression* type) {
  if (const eLiteral* literal = constantLiteralOf(source))
    if (auto size = _tryGetLiteralSize_InMemory(literal)) return *size;
  return _getTypeSize_InMemory(ctx, type);
}

uint32_t _getSourceBitSize_uncheckedConvert2InlineType(eTreeContext& ctx, const eTerm* source,
                                                       const eTypeExpression* type) {
  return sizeProduct(8, _getSourceSizeInBytes_uncheckedConvert2InlineType(ctx, source, type));
}

bool is_SameTypeSize(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b) {
  return _getTypeSize_InMemory(ctx, a) == _getTypeSize_InMemory(ctx, b);
}

}  // namespace zrk::compiler::eTypeTools
