#include "compiler/eTree/TypeTools/descriptorKinds.h"

#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;
using K = eTree::typeKind;

namespace {

// The descriptor kind of a compound domain. A functorless domain is
// functorlessType: the aligned variant is decided by the term layout,
// which does not record it yet.
K compoundKind(const eDomainInfo& domain) {
  if (domain.isInline()) return K::inlineType;
  if (domain.isEnumeric()) return K::enumericType;
  if (domain.isClassFactDB()) return K::classFactsDatabaseType;
  if (domain.isObjectFactDB()) return K::objectFactsDatabaseType;
  if (domain.isFunctorless()) return K::functorlessType;
  if (domain.isFunctorlessUnion()) return K::functorlessUnionType;
  if (domain.isPackedCompoundDomain()) return K::packedCompoundType;
  return K::compoundType;
}

std::optional<K> kindOf(eTreeContext& ctx, const eTypeExpression* type, int depth);

std::optional<K> domainKind(eTreeContext& ctx, eDomainInfo* domain, int depth) {
  if (domain->isFunctorlessUnion()) return K::functorlessUnionType;
  const eTypeExpression* type = domain->_getMayBeNormalizedType();
  if (type->kind == T::Kind::compoundType) return compoundKind(*domain);
  if (depth >= maximalNameDepth) return std::nullopt;
  return kindOf(ctx, type, depth + 1);
}

std::optional<K> kindOf(eTreeContext& ctx, const eTypeExpression* type, int depth) {
  for (;;) {
    if (auto* attributes = _tryGet_eTypeAttributes(type)) return _getRuntimeTypeKind_eTypeAttributes(attributes);
    if (auto properties = tryGetNumericTypeProperties(type)) {
      if (!properties->isIntegral()) return K::floatType;
      return properties->unification == basicTypes::unifyOperationKind::unifyAs_Unsigned ? K::unsignedIntegralType
                                                                                          : K::signedIntegralType;
    }
    if (_tryGetInterface_eTypeExpression(ctx, type)) return K::interfaceType;
    if (eDomainInfo* base = _tryGetTypeBaseDomainInfo(type)) return domainKind(ctx, base, depth);
    switch (type->kind) {
      case T::Kind::typeMetaVariable:
        type = boundType(type);
        if (!type) return std::nullopt;
        break;
      case T::Kind::typeApplication:
        return K::compoundType;
      case T::Kind::arrowType: {
        auto convention = type->as<T::arrowType>()->info->_tryGetCallingConvention();
        if (!convention) return std::nullopt;
        return *convention == CallingConvention::cc_zarnik ? K::zarnikArrowType : K::othersArrowType;
      }
      case T::Kind::integralType: {
        auto* integral = type->as<T::integralType>();
        if (integral->base && depth < maximalNameDepth)
          if (auto kind = kindOf(ctx, eTree::make<T::typeName>(ctx, *integral->base), depth + 1)) return kind;
        return K::signedIntegralType;
      }
      case T::Kind::floatType:
        return K::floatType;
      case T::Kind::compoundType:
        return _tryGetUnionDomainInfo_byDummyFunctorList(type->as<T::compoundType>()->functors)
                   ? K::functorlessUnionType
                   : K::compoundType;
      case T::Kind::boxType:
        type = type->as<T::boxType>()->type;
        break;
      case T::Kind::objectType:
        return K::interfaceType;
      default:
        return std::nullopt;
    }
  }
}

}  // namespace

std::optional<K> _tryGetTypeDescriptorKind(eTreeContext& ctx, const eTypeExpression* type) {
  return kindOf(ctx, type, 0);
}

std::optional<K> _tryGetTDKindByDomainInfo(eTreeContext& ctx, eDomainInfo* domain) {
  return domainKind(ctx, domain, 0);
}

}  // namespace zrk::compiler::eTypeTools
