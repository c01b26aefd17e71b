#include "compiler/eTree/Copy/typeCopy.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eScopeInfo.h"
#include "compiler/eTree/eTreeDump.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::eTools {

using eTree::make;

const eTypeExpression* copyTypeExpression(eTreeContext& ctx, const eTypeExpression* type) {
  return eTree::visit(type, [&]<class A>(const A* t) -> const eTypeExpression* {
    using T = eTypeExpression;
    if constexpr (std::is_same_v<A, T::formallyNamedType>) {
      return make<A>(ctx, copyTypeExpression(ctx, t->type), t->name);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      return make<A>(ctx, copyTypeName(ctx, t->name));
    } else if constexpr (std::is_same_v<A, T::typeVariable>) {
      return make<A>(ctx, copyTypeVariable(ctx, t->variable));
    } else if constexpr (std::is_same_v<A, T::typeMetaVariable>) {
      auto* info = eTypeMetaVariableInfo::_new(ctx, intern(t->info->name()).text(), t->serial);
      if (const eTypeExpression* bound = t->info->_tryGetType()) {
        actionEventSource undo;
        info->trySetType(undo, copyTypeExpression(ctx, bound));
      }
      return make<A>(ctx, info, t->name, t->serial);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      const eTypeName* name = copyTypeName(ctx, t->name);
      return make<A>(ctx, name, copyTypeExpression_list(ctx, t->arguments));
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      auto* info = eArrowTypeInfo::_new_info(ctx, *t->info);
      auto* arguments = eTypeExpressionList::_fixed(ctx, copyTypeExpression_list(ctx, t->arguments->list()));
      const eEllipsisType* ellipsis = copyEllipsisType(ctx, t->ellipsis);
      const eTypeExpression* result = copyTypeExpression(ctx, t->result);
      return make<A>(ctx, info, arguments, ellipsis, result, copyFlowPattern(ctx, t->flows));
    } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType> ||
                         std::is_same_v<A, T::compoundType> || std::is_same_v<A, T::builtInType>) {
      ctx.messages().notImplemented(u"eTools", u"copyTypeExpression", getCursor_eTypeExpression(type).where,
                                    eTree::text(type));
      return eTree::noTypeExpression();
    } else if constexpr (std::is_same_v<A, T::boxType> || std::is_same_v<A, T::typeLibType>) {
      return make<A>(ctx, copyTypeExpression(ctx, t->type));
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      return make<A>(ctx, t->scope, copyTypeExpression_list(ctx, t->arguments));
    } else {
      static_assert(std::is_same_v<A, T::noTypeExpression>);
      return type;
    }
  });
}

List<const eTypeExpression*> copyTypeExpression_list(eTreeContext& ctx, List<const eTypeExpression*> types) {
  ListBuilder out(ctx.arena());
  for (const eTypeExpression* type : types) out.append(copyTypeExpression(ctx, type));
  return out.list<const eTypeExpression*>();
}

const eTypeName* copyTypeName(eTreeContext& ctx, const eTypeName* name) {
  auto* info = eTypeNameInfo::_new_info(ctx, *name->info);
  return make<eTypeName>(ctx, info, copyScopeExprOpt(ctx, name->scope), name->symbol, name->string);
}

const eTypeVariable* copyTypeVariable(eTreeContext& ctx, const eTypeVariable* variable) {
  if (auto* named = variable->as<eTypeVariable::name>())
    return make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new_info(ctx, *named->info), named->symbol, named->string,
                                     named->prefixed);
  auto* anonymous = variable->as<eTypeVariable::anonymous>();
  return make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new_info(ctx, *anonymous->info));
}

const eScopeExprOpt* copyScopeExprOpt(eTreeContext& ctx, const eScopeExprOpt* scope) {
  if (auto* written = scope->as<eScopeExprOpt::scope>())
    return make<eScopeExprOpt::scope>(ctx, copyScopeExpression(ctx, written->value));
  return scope;
}

// The information of a scope expression holds its cursor only.
const eScopeExpr* copyScopeExpression(eTreeContext& ctx, const eScopeExpr* scope) {
  auto* info = eScopeInfo::_new(ctx, scope->info->getCursor());
  return make<eScopeExpr>(ctx, info, scope->namespace_, scope->symbol, scope->string,
                          copyTypeExpression_list(ctx, scope->arguments));
}

const eEllipsisType* copyEllipsisType(eTreeContext& ctx, const eEllipsisType* ellipsis) {
  if (auto* e = ellipsis->as<eEllipsisType::ellipsis>())
    return make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, e->info->getCursor()));
  return ellipsis;
}

const eFlow* copyFlow(eTreeContext& ctx, const eFlow* flow) {
  if (auto* in = flow->as<eFlow::input>()) return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, in->info->getCursor()));
  if (auto* out = flow->as<eFlow::output>())
    return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, out->info->getCursor()));
  auto* compound = flow->as<eFlow::compound>();
  auto* info = eBaseInfo::_new(ctx, compound->info->getCursor());
  const eFunctor* functor = copyFunctor(ctx, compound->functor);
  return make<eFlow::compound>(ctx, info, functor, copyFlowList(ctx, compound->arguments));
}

List<const eFlow*> copyFlowList(eTreeContext& ctx, List<const eFlow*> flows) {
  ListBuilder out(ctx.arena());
  for (const eFlow* flow : flows) out.append(copyFlow(ctx, flow));
  return out.list<const eFlow*>();
}

const eFlowPattern* copyFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern) {
  if (auto* all = pattern->as<eFlowPattern::allIn>()) return make<eFlowPattern::allIn>(ctx, all->cursor);
  if (auto* any = pattern->as<eFlowPattern::anyFlowPattern>())
    return make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new_info(ctx, *any->info));
  if (auto* plain = pattern->as<eFlowPattern::flowPattern>())
    return make<eFlowPattern::flowPattern>(ctx, copyFlowList(ctx, plain->flows));
  auto* open = pattern->as<eFlowPattern::flowPatternWithEllipsis>();
  return make<eFlowPattern::flowPatternWithEllipsis>(ctx, copyFlowList(ctx, open->flows));
}

}  // namespace zrk::compiler::eTools
