#include "compiler/eTree/TypeTools/rangesAndUnions.h"

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/compileTimeIntSupport.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;
using U = basicTypes::unifyOperationKind;
namespace ct = compileTimeIntSupport;

bool inRange_eTypeExpression(const eTypeExpression* inner, const eTypeExpression* outer) {
  auto a = tryGetNumericTypeProperties(inner);
  auto b = tryGetNumericTypeProperties(outer);
  return a && b && inRange_byProperties(a->unification, *a->properties, b->unification, *b->properties);
}

bool inRange_byProperties(U innerKind, const eDomainInfo::numericProperties& inner, U outerKind,
                          const eDomainInfo::numericProperties& outer) {
  if (auto* a = std::get_if<eDomainInfo::floatProperties>(&inner)) {
    auto* b = std::get_if<eDomainInfo::floatProperties>(&outer);
    return b && b->lower <= a->lower && a->upper <= b->upper;
  }
  auto& a = std::get<eDomainInfo::integralProperties>(inner);
  auto* b = std::get_if<eDomainInfo::integralProperties>(&outer);
  if (!b) return false;
  if (innerKind == outerKind)
    return ct::isGreaterOrEqual_ex(innerKind, a.lowest, b->lowest) &&
           ct::isGreaterOrEqual_ex(innerKind, b->highest, a.highest);
  if (innerKind == U::unifyAs_Signed && outerKind == U::unifyAs_Unsigned)
    return ct::isPositiveOrNull_ex(a.lowest) && ct::isPositiveOrNull_ex(a.highest) &&
           ct::isGreaterOrEqual_ex(U::unifyAs_Unsigned, a.lowest, b->lowest) &&
           ct::isGreaterOrEqual_ex(U::unifyAs_Unsigned, b->highest, a.highest);
  if (!ct::isPositiveOrNull_ex(b->highest)) return false;
  U lowKind = ct::isPositiveOrNull_ex(b->lowest) ? U::unifyAs_Unsigned : U::unifyAs_Signed;
  return ct::isGreaterOrEqual_ex(lowKind, a.lowest, b->lowest) &&
         ct::isGreaterOrEqual_ex(U::unifyAs_Unsigned, b->highest, a.highest);
}

bool isByteType(eTreeContext& ctx, const eTypeExpression* type) {
  auto properties = tryGetNumericTypeProperties(type);
  if (!properties || properties->unification != U::unifyAs_Unsigned || !properties->isIntegral() ||
      properties->integral()->bitSize > 8)
    return false;
  eDomainInfo* byte = domainOf(embeddedScopesBuilder::of(ctx).byteDeclaration())->_getInfoOfBaseDomain();
  return inRange_byProperties(U::unifyAs_Unsigned, *properties->properties, U::unifyAs_Unsigned,
                              byte->_getNumericProperties());
}

uint32_t _numericTypeProperties2sizeInBytes(eTreeContext& ctx, const eDomainInfo::numericProperties& properties) {
  if (auto* integral = std::get_if<eDomainInfo::integralProperties>(&properties))
    return eTools::bitSizes_2_ByteSizeInMemory(ctx, integral->bitSize);
  return std::get<eDomainInfo::floatProperties>(properties).sizeInBytes;
}

eDomainInfo* _tryGetUnionDomainInfo_byDummyFunctorList(List<const eMemberDeclaration*> functors) {
  if (functors.size() != 1) return nullptr;
  auto* functor = functors.front()->as<eMemberDeclaration::functor>();
  eDomainInfo* domain = functor ? functor->info->_tryGetDomain() : nullptr;
  return domain && domain->isFunctorlessUnion() ? domain : nullptr;
}

eDomainInfo* _tryGetUnionDomainInfo_byType(const eTypeExpression* type) {
  if (auto inlined = tryGetInlinedTypeInfo(type)) return _tryGetUnionDomainInfo_byType(inlined->element);
  eDomainInfo* domain = domainOf(eTools::_tryGetMemberDeclaration_eTypeExpression(type));
  return domain && domain->isFunctorlessUnion() ? domain : nullptr;
}

bool isComponentOfUnion(const eTypeExpression* component, const eTypeExpression* unionType) {
  eDomainInfo* owner = _tryGetUnionDomainInfo_byType(unionType);
  if (!owner) return false;
  eDomainInfo* base = _tryGetTypeBaseDomainInfo(component);
  return base && base->unionSelfDomainLinkOpt() == owner;
}

}  // namespace zrk::compiler::eTypeTools
