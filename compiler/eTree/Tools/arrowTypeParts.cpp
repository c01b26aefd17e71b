#include "compiler/eTree/Tools/arrowTypeParts.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/memberTypeTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {

using A = eTypeExpression::arrowType;

const A* mustGetArrowType(eTreeContext& ctx, const eTypeExpression* type, std::u16string_view name) {
  if (auto* arrow = tryGetArrowType(type)) return arrow;
  unexpectedType(ctx, type, name);
}

}  // namespace

void unexpectedType(eTreeContext& ctx, const eTypeExpression* type, std::u16string_view name) {
  ctx.internalError(getCursor_eTypeExpression(type).where, u"%s: Unexpected type: %s",
                    {std::u16string(name), typeExpression2Message(type)});
}

const A* tryGetArrowType(const eTypeExpression* type) {
  for (;;) {
    if (auto* arrow = type->as<A>()) return arrow;
    if (auto* meta = type->as<eTypeExpression::typeMetaVariable>()) {
      type = meta->info->_tryGetType();
      if (!type) return nullptr;
    } else if (auto* box = type->as<eTypeExpression::boxType>()) {
      type = box->type;
    } else {
      return nullptr;
    }
  }
}

eArrowTypeInfo* tryGetArrowTypeInfo(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  return arrow ? arrow->info : nullptr;
}

eArrowTypeInfo* getArrowTypeInfo(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getArrowTypeInfo")->info;
}

eTypeExpressionList* tryGetArgumentList_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  return arrow ? arrow->arguments : nullptr;
}

std::optional<List<const eTypeExpression*>> tryGetArguments_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  if (!arrow) return std::nullopt;
  return arrow->arguments->_tryGetList();
}

List<const eTypeExpression*> getArguments_arrowType(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getArguments_arrowType")->arguments->list();
}

const eEllipsisType* tryGetEllipsisType_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  return arrow ? arrow->ellipsis : nullptr;
}

const eEllipsisType* getEllipsisType_arrowType(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getEllipsisType_arrowType")->ellipsis;
}

const eTypeExpression* tryGetReturnType_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  return arrow ? arrow->result : nullptr;
}

const eTypeExpression* getReturnType_arrowType(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getReturnType_arrowType")->result;
}

const eFlowPattern* tryGetFlowPattern_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  return arrow ? arrow->flows : nullptr;
}

const eFlowPattern* getFlowPattern_arrowType(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getFlowPattern_arrowType")->flows;
}

std::optional<CallingConvention> tryGetCallingConvention_arrowType(const eTypeExpression* type) {
  auto* arrow = tryGetArrowType(type);
  if (!arrow) return std::nullopt;
  return arrow->info->_getCallingConvention();
}

CallingConvention getCallingConvention_arrowType(eTreeContext& ctx, const eTypeExpression* type) {
  return mustGetArrowType(ctx, type, u"getCallingConvention_arrowType")->info->_getCallingConvention();
}

const eTypeExpression* isReturnType_arrowType(const eTypeExpression* type) {
  auto* result = tryGetReturnType_arrowType(type);
  return result && !result->as<eTypeExpression::noTypeExpression>() ? result : nullptr;
}

bool isFunction(const eMemberDeclaration* member) {
  return member->as<eMemberDeclaration::predicate>() && isReturnType_arrowType(getMemberInfo(member)->type());
}

predicateMode getMode_eTypeExpression(const eTypeExpression* type) {
  auto* arrow = type->as<A>();
  if (!arrow) return predicateMode::pm_procedure;
  return arrow->info->_tryGetMode().value_or(predicateMode::pm_procedure);
}

predicateMode getMode_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member) {
  if (!member->as<eMemberDeclaration::predicate>()) return predicateMode::pm_procedure;
  return getMode_eTypeExpression(getEffectiveType(ctx, getMemberInfo(member)->type()));
}

CallingConvention getCallingConvention_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member) {
  return getCallingConvention_arrowType(ctx, getMemberNormalizedType(member));
}

CallingConvention getActualCallingConvention_eMemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member) {
  return getArrowTypeInfo(ctx, getMemberNormalizedType(member))->actualCallingConvention();
}

const eBindingState* calcBindingState_flow(eTreeContext& ctx, const eFlow* flow) {
  if (flow->as<eFlow::input>()) return eTree::make<eBindingState::boundBS>(ctx);
  if (flow->as<eFlow::output>()) return eTree::make<eBindingState::freeBS>(ctx);
  auto* compound = flow->as<eFlow::compound>();
  eNamedTermInfo* functorInfo = compound->functor->info;
  auto* declaration = functorInfo->_tryGetMemberDeclaration();
  functorInfo->resetTypeAndContextType(declaration ? getMemberType(declaration) : eTree::noTypeExpression());
  return eTree::make<eBindingState::compoundBS>(ctx, compound->functor,
                                                calcBindingState_flowList(ctx, compound->arguments, {}));
}

List<const eBindingState*> calcBindingState_flowList(eTreeContext& ctx, List<const eFlow*> flows,
                                                     List<const eBindingState*> tail) {
  ListBuilder states(ctx.arena());
  for (auto* flow : flows) states.append(calcBindingState_flow(ctx, flow));
  return concat(ctx.arena(), states.list<const eBindingState*>(), tail);
}

List<const eBindingState*> calcBindingState(eTreeContext& ctx, const eTypeExpression* type) {
  auto* arrow = type->as<A>();
  if (!arrow) unexpectedType(ctx, type, u"calcBindingState");
  const eFlowPattern* pattern = arrow->flows;
  if (auto* flows = pattern->as<eFlowPattern::flowPattern>()) return calcBindingState_flowList(ctx, flows->flows, {});
  if (auto* flows = pattern->as<eFlowPattern::flowPatternWithEllipsis>())
    return calcBindingState_flowList(ctx, flows->flows, {});
  if (auto* anyflow = pattern->as<eFlowPattern::anyFlowPattern>())
    ctx.internalError(anyflow->info->getCursor().where, u"%s: Unsupported Flow: %s",
                      {std::u16string(u"calcBindingState"), flowPattern2Message(pattern)});
  unexpectedType(ctx, type, u"calcBindingState");
}

}  // namespace zrk::compiler::eTools
