#include "compiler/eTree/typeConstruction.h"

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/eTypeToolsBoxing.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

using T = eTypeExpression;
using eTree::make;

const eTypeExpression* mk_boxType(eTreeContext& ctx, const eTypeExpression* type) {
  if (type->as<T::typeVariable>()) return make<T::boxType>(ctx, type);
  if (auto* meta = type->as<T::typeMetaVariable>()) {
    if (auto* bound = meta->info->_tryGetType()) return mk_boxType(ctx, bound);
    return make<T::boxType>(ctx, type);
  }
  if (!type->as<T::boxType>() && eTypeTools::isNumericType_withBoxing(ctx, type)) return make<T::boxType>(ctx, type);
  return type;
}

const eTypeExpression* removeBoxType(const eTypeExpression* type) {
  if (auto* box = type->as<T::boxType>()) return box->type;
  return type;
}

const eTypeExpression* mk_arrowType(eTreeContext& ctx, const syntax::cursor& at,
                                    List<const eTypeExpression*> argumentTypes, const eTypeExpression* result,
                                    predicateMode mode, CallingConvention convention) {
  auto* info = eArrowTypeInfo::_new(ctx, at, mode, convention, static_cast<int32_t>(argumentTypes.size()));
  auto flows = mk_inputFlow(ctx, info->getCursor(), argumentTypes);
  return make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, argumentTypes),
                            make<eEllipsisType::noEllipsis>(ctx), result, make<eFlowPattern::flowPattern>(ctx, flows));
}

List<const eFlow*> mk_inputFlow(eTreeContext& ctx, const syntax::cursor& at,
                                List<const eTypeExpression*> argumentTypes) {
  ListBuilder flows(ctx.arena());
  for (size_t i = 0, n = argumentTypes.size(); i < n; ++i)
    flows.append(make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at)));
  return flows.list<const eFlow*>();
}

const eTypeExpression* mk_typeName(eTreeContext& ctx, const syntax::cursor& at, const eMemberDeclaration* member) {
  auto* domain = member->as<eMemberDeclaration::domain>();
  if (!domain) ctx.internalError(at.where, u"Expected domain: %s", {member2Message(member)});
  auto arguments = mk_typeVariables(ctx, domain->parameters);
  auto* info = eTypeNameInfo::_new(ctx, at);
  info->setDeclaration(member);
  const eMemberInfo* memberInfo = getMemberInfo(member);
  auto* name = make<eTypeName>(ctx, info, make<eScopeExprOpt::noScope>(ctx), memberInfo->name(),
                               memberInfo->originalName());
  if (arguments.empty()) return make<T::typeName>(ctx, name);
  return make<T::typeApplication>(ctx, name, arguments);
}

List<const eTypeExpression*> mk_typeVariables(eTreeContext& ctx, List<const eTypeVariable*> variables) {
  ListBuilder types(ctx.arena());
  for (const eTypeVariable* v : variables) types.append(make<T::typeVariable>(ctx, v));
  return types.list<const eTypeExpression*>();
}

const eTypeExpression* mk_listType(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* element) {
  auto* info = eTypeNameInfo::_new(ctx, at);
  auto* name = make<eTypeName>(ctx, info, make<eScopeExprOpt::noScope>(ctx), intern(u"*"), std::u16string_view(u"*"));
  auto* list = make<T::typeApplication>(ctx, name, eTree::makeList(ctx, {element}));
  info->setDeclaration(ctx.listDeclaration());
  return list;
}

const eTypeExpression* substituteTypeVariables(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                               List<const eTypeVariable*> formals, const eTypeExpression* type) {
  auto sub = [&](const eTypeExpression* t) { return substituteTypeVariables(ctx, actuals, formals, t); };
  auto subList = [&](List<const eTypeExpression*> ts) {
    return substituteTypeVariables_list(ctx, actuals, formals, ts);
  };
  switch (type->kind) {
    case T::Kind::formallyNamedType: {
      auto* t = type->as<T::formallyNamedType>();
      return make<T::formallyNamedType>(ctx, sub(t->type), t->name);
    }
    case T::Kind::typeName:
      return make<T::typeName>(ctx, type->as<T::typeName>()->name);
    case T::Kind::typeVariable:
      return doSubstitution(ctx, actuals, formals, type->as<T::typeVariable>()->variable);
    case T::Kind::typeMetaVariable: {
      auto* t = type->as<T::typeMetaVariable>();
      return make<T::typeMetaVariable>(ctx, t->info, t->name, t->serial);
    }
    case T::Kind::typeApplication: {
      auto* t = type->as<T::typeApplication>();
      return make<T::typeApplication>(ctx, t->name, subList(t->arguments));
    }
    case T::Kind::arrowType: {
      auto* t = type->as<T::arrowType>();
      return make<T::arrowType>(ctx, t->info, eTypeExpressionList::_fixed(ctx, subList(t->arguments->list())),
                                t->ellipsis, sub(t->result), t->flows);
    }
    case T::Kind::integralType: {
      auto* t = type->as<T::integralType>();
      return make<T::integralType>(ctx, t->info, t->base, t->range, t->size);
    }
    case T::Kind::floatType: {
      auto* t = type->as<T::floatType>();
      return make<T::floatType>(ctx, t->info, t->base, t->range, t->digits);
    }
    case T::Kind::compoundType:
      ctx.internalErrorAtProgramTree(u"%s: Should not be call on compound domains",
                                     {std::u16string(u"substituteTypeVariables")});
    case T::Kind::builtInType:
      return make<T::builtInType>(ctx, type->as<T::builtInType>()->attributes);
    case T::Kind::boxType:
      return make<T::boxType>(ctx, sub(type->as<T::boxType>()->type));
    case T::Kind::typeLibType:
      return make<T::typeLibType>(ctx, sub(type->as<T::typeLibType>()->type));
    case T::Kind::objectType: {
      auto* t = type->as<T::objectType>();
      return make<T::objectType>(ctx, t->scope, subList(t->arguments));
    }
    case T::Kind::noTypeExpression:
      return type;
  }
  return type;
}

List<const eTypeExpression*> substituteTypeVariables_list(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                                          List<const eTypeVariable*> formals,
                                                          List<const eTypeExpression*> types) {
  ListBuilder out(ctx.arena());
  for (const eTypeExpression* t : types) out.append(substituteTypeVariables(ctx, actuals, formals, t));
  return out.list<const eTypeExpression*>();
}

const eTypeExpression* doSubstitution(eTreeContext& ctx, List<const eTypeExpression*> actuals,
                                      List<const eTypeVariable*> formals, const eTypeVariable* variable) {
  auto* wanted = variable->as<eTypeVariable::name>();
  auto actual = actuals.begin();
  for (auto formal = formals.begin(); formal != formals.end() && actual != actuals.end(); ++formal, ++actual) {
    auto* named = (*formal)->as<eTypeVariable::name>();
    if (wanted && named && named->symbol == wanted->symbol && named->prefixed == wanted->prefixed) return *actual;
  }
  return make<T::typeVariable>(ctx, variable);
}

}  // namespace zrk::compiler::eTools
