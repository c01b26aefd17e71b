#include "compiler/eTree/TypeTools/parameterSizes.h"

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/inlineTypes.h"
#include "compiler/eTree/TypeTools/pointerArguments.h"
#include "compiler/eTree/TypeTools/rangesAndUnions.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/TypeTools/typeToolsSupport.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTypeTools {

using namespace support;

uint32_t _getTypeSize_InCompoundTerm_NumericProperties(eTreeContext& ctx, const eFunctorInfo& functor,
                                                       const eDomainInfo::numericProperties& properties) {
  uint32_t address = ctx.state().target().addressSizeInBytes();
  uint32_t size = _numericTypeProperties2sizeInBytes(ctx, properties);
  if (std::holds_alternative<eDomainInfo::floatProperties>(properties))
    return functor.isBoxingRequired() && size == 8 ? address : size;
  if (size <= 4) return size;
  return functor.isBoxingRequired() ? address : 8;
}

uint32_t _getTypeSize_InCompoundTerm(eTreeContext& ctx, const eFunctorInfo& functor, const eTypeExpression* type) {
  uint32_t address = ctx.state().target().addressSizeInBytes();
  if (auto* attributes = _tryGet_eTypeAttributes(type))
    return isFunctorArgumentTreatedAsPointer(ctx, type, functor.isBoxingRequired()) ? address
                                                                                    : attributes->sizeInMemory;
  if (auto properties = tryGetNumericTypeProperties(type))
    return _getTypeSize_InCompoundTerm_NumericProperties(ctx, functor, *properties->properties);
  if (is_EnumericType(type)) return ctx.state().target().functorSizeInBytes();
  if (auto inlined = tryGetInlinedTypeInfo(type))
    return _getTypeSize_InMemory_inlinedType(ctx, inlined->element, inlined->size);
  return address;
}

uint32_t _getTypeSize_InStack_numericProperties(eTreeContext& ctx, const eDomainInfo::numericProperties& properties) {
  uint32_t element = ctx.state().target().stackElementSizeInBytes();
  uint32_t size = _numericTypeProperties2sizeInBytes(ctx, properties);
  if (std::holds_alternative<eDomainInfo::floatProperties>(properties)) return std::max(size, element);
  return _alignSize2StackElement(ctx, size);
}

uint32_t _getTypeSize_InStack(eTreeContext& ctx, const eTypeExpression* type) {
  if (!is_BoxedType(type))
    if (auto properties = tryGetNumericTypeProperties(type))
      return _getTypeSize_InStack_numericProperties(ctx, *properties->properties);
  return ctx.state().target().stackElementSizeInBytes();
}

uint32_t _alignSize2StackElement(eTreeContext& ctx, uint32_t size) {
  uint32_t element = ctx.state().target().stackElementSizeInBytes();
  if (size <= element) return element;
  if (size % element == 0) return size;
  return sizeSum(size, element - size % element);
}

bool isParameterForcedByValue(const eTypeExpression* type, const eFlow* flow) {
  if (flow->kind != eFlow::Kind::input) return false;
  const eTypeName* name = _tryGetTypeName_eTypeExpression(type);
  return name && name->info->isByValue();
}

uint32_t _getTypeSize_InParameters(eTreeContext& ctx, const eTypeExpression* type, const eFlow* flow,
                                   bool isForeignCall) {
  if (flow->kind != eFlow::Kind::input) return ctx.state().target().stackElementSizeInBytes();
  if (isForeignCall && isParameterForcedByValue(type, flow))
    return _alignSize2StackElement(ctx, _getTypeSize_InMemory(ctx, type));
  return _getTypeSize_InStack(ctx, type);
}

uint32_t _getParametersSize(eTreeContext& ctx, List<const eTypeExpression*> types, List<const eFlow*> flows,
                            bool isForeignCall) {
  if (types.size() != flows.size()) ctx.internalErrorAtProgramTree(u"Not synchronized input lists");
  uint32_t total = 0;
  auto flow = flows.begin();
  for (const eTypeExpression* type : types)
    total = sizeSum(total, _getTypeSize_InParameters(ctx, type, *flow++, isForeignCall));
  return total;
}

uint32_t _getParametersSize_byArrowType(eTreeContext& ctx, const eTypeExpression* type) {
  auto* arrow = type->as<T::arrowType>();
  if (!arrow)
    ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"%s: Arrow type expression is expected: '%s'",
                      {std::u16string(u"eTypeTools::getParametersSize_byArrowType"),
                       eTools::typeExpression2Message(type)});
  auto types = arrow->arguments->list();
  auto flows = eTools::getFlow_list(ctx, types, arrow->flows);
  bool foreign = eTools::isForeignLanguage(arrow->info->actualCallingConvention());
  uint32_t size = _getParametersSize(ctx, types, flows, foreign);
  if (arrow->ellipsis->kind == eEllipsisType::Kind::ellipsis)
    size = sizeSum(size, ctx.state().target().addressSizeInBytes());
  return size;
}

}  // namespace zrk::compiler::eTypeTools
