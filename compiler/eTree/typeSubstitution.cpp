#include "compiler/eTree/typeSubstitution.h"

#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/exception.h"

namespace zrk::compiler {

namespace {
using T = eTypeExpression;
using eTree::make;

template <class F>
List<const eTypeExpression*> mapList(eTreeContext& ctx, List<const eTypeExpression*> types, F f) {
  ListBuilder out(ctx.arena());
  for (auto* type : types) out.append(f(type));
  return out.list<const eTypeExpression*>();
}
}  // namespace

typeSubstitution::typeSubstitution(eTreeContext& ctx)
    : eObject(ctx), cursor_getInstance_(*basicTypes::_createPredefinedCursor()) {}

typeSubstitution* typeSubstitution::_new(eTreeContext& ctx, const syntax::cursor& at,
                                         List<const eTypeVariable*> formals, List<const eTypeExpression*> actuals) {
  auto* substitution = ctx.create<typeSubstitution>(ctx);
  substitution->insertList2(at, formals, actuals);
  return substitution;
}

typeSubstitution* typeSubstitution::_new_compose(eTreeContext& ctx, const syntax::cursor& at,
                                                 List<const eTypeVariable*> formals,
                                                 List<const eTypeExpression*> actuals, typeSubstitution& other) {
  return _new(ctx, at, formals, other.substitute_list(actuals));
}

typeSubstitution* typeSubstitution::_new_composeSubst(eTreeContext& ctx, const typeSubstitution& first,
                                                      const typeSubstitution& second) {
  auto* substitution = ctx.create<typeSubstitution>(ctx);
  for (auto& [name, type] : first.substMap_) substitution->substMap_[name] = second.substitute(type);
  return substitution;
}

const eTypeExpression* typeSubstitution::getInstanceAndVariableTypes(eTreeContext& ctx, const eTypeExpression* type,
                                                                     List<const eTypeExpression*>& variableTypes) {
  return null(ctx)->instance(type, variableTypes);
}

void typeSubstitution::insertList2(const syntax::cursor& at, List<const eTypeVariable*> formals,
                                   List<const eTypeExpression*> actuals) {
  for (;;) {
    if (formals.empty() && actuals.empty()) return;
    if (formals.empty() || actuals.empty()) context().internalError(at.where, u"Wrong number of actual parameters");
    auto* parameter = formals.front()->as<eTypeVariable::name>();
    if (parameter && parameter->prefixed)
      substMap_[parameter->symbol] = eTools::mk_boxType(context(), actuals.front());
    formals = formals.tail();
    actuals = actuals.tail();
  }
}

std::vector<std::pair<Symbol, const eTypeExpression*>> typeSubstitution::getAll_nd() const {
  return {substMap_.begin(), substMap_.end()};
}

// --- Substitution -------------------------------------------------------------

List<const eTypeExpression*> typeSubstitution::substitute_list(List<const eTypeExpression*> types) const {
  return mapList(context(), types, [&](const eTypeExpression* type) { return substitute(type); });
}

const eTypeExpression* typeSubstitution::substitute(const eTypeExpression* type) const {
  eTreeContext& ctx = context();
  return eTree::visit(type, [&](auto* t) -> const eTypeExpression* {
    using A = std::remove_cvref_t<decltype(*t)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType>)
      return make<T::formallyNamedType>(ctx, substitute(t->type), t->name);
    else if constexpr (std::is_same_v<A, T::typeName>) {
      auto* name = substitute_typeName(t->name);
      return name == t->name ? type : make<T::typeName>(ctx, name);
    } else if constexpr (std::is_same_v<A, T::typeVariable>)
      return substitute_variable(t->variable);
    else if constexpr (std::is_same_v<A, T::typeApplication>)
      return make<T::typeApplication>(ctx, substitute_typeName(t->name), substitute_list(t->arguments));
    else if constexpr (std::is_same_v<A, T::arrowType>) {
      auto* arguments = eTypeExpressionList::_fixed(ctx, substitute_list(t->arguments->list()));
      return make<T::arrowType>(ctx, t->info, arguments, t->ellipsis, substitute(t->result), t->flows);
    } else if constexpr (std::is_same_v<A, T::boxType>)
      return eTools::mk_boxType(ctx, substitute(t->type));
    else if constexpr (std::is_same_v<A, T::typeLibType>)
      return make<T::typeLibType>(ctx, substitute(t->type));
    else if constexpr (std::is_same_v<A, T::objectType>)
      return make<T::objectType>(ctx, t->scope, substitute_list(t->arguments));
    else
      return type;
  });
}

const eTypeExpression* typeSubstitution::substitute_variable(const eTypeVariable* variable) const {
  if (auto* parameter = variable->as<eTypeVariable::name>(); parameter && parameter->prefixed) {
    auto found = substMap_.find(parameter->symbol);
    if (found != substMap_.end()) return found->second;
  }
  return make<T::typeVariable>(context(), variable);
}

const eTypeName* typeSubstitution::substitute_typeName(const eTypeName* name) const {
  eTreeContext& ctx = context();
  bool qualified = name->scope->as<eScopeExprOpt::scope>();
  if (!qualified && substMap_.empty()) return name;
  auto* info = eTypeNameInfo::_new_info(ctx, *name->info);
  info->setTypeSubstitution(_new_composeSubst(ctx, *name->info->getTypeSubstitution(), *this));
  return make<eTypeName>(ctx, info, name->scope, name->symbol, name->string);
}

// --- Instantiation --------------------------------------------------------------

const eTypeExpression* typeSubstitution::instance(const eTypeExpression* type,
                                                  List<const eTypeExpression*>& variableTypes) {
  localMap_.clear();
  syntax::cursor saved = cursor_getInstance_;
  cursor_getInstance_ = eTools::getCursor_eTypeExpression(type);
  const eTypeExpression* result = getInstance(type);
  cursor_getInstance_ = saved;
  erroneousMetaVariables_.clear();
  ListBuilder made(context().arena());
  for (auto& [name, meta] : localMap_) made.append(meta);
  localMap_.clear();
  variableTypes = made.list<const eTypeExpression*>();
  return result;
}

List<const eTypeExpression*> typeSubstitution::getInstance_list(List<const eTypeExpression*> types) {
  return mapList(context(), types, [&](const eTypeExpression* type) { return getInstance(type); });
}

const eTypeExpression* typeSubstitution::getInstance(const eTypeExpression* type) {
  eTreeContext& ctx = context();
  return eTree::visit(type, [&](auto* t) -> const eTypeExpression* {
    using A = std::remove_cvref_t<decltype(*t)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType>)
      return make<T::formallyNamedType>(ctx, getInstance(t->type), t->name);
    else if constexpr (std::is_same_v<A, T::typeName>)
      return make<T::typeName>(ctx, getInstance_typeName(t->name));
    else if constexpr (std::is_same_v<A, T::typeVariable>)
      return getInstance_typeVariable(t->variable);
    else if constexpr (std::is_same_v<A, T::typeMetaVariable>)
      return getInstance_typeMetaVariable(t->info);
    else if constexpr (std::is_same_v<A, T::typeApplication>)
      return make<T::typeApplication>(ctx, getInstance_typeName(t->name), getInstance_list(t->arguments));
    else if constexpr (std::is_same_v<A, T::arrowType>) {
      auto* arguments = eTypeExpressionList::_fixed(ctx, getInstance_list(t->arguments->list()));
      return make<T::arrowType>(ctx, t->info, arguments, t->ellipsis, getInstance(t->result), t->flows);
    } else if constexpr (std::is_same_v<A, T::compoundType>)
      throw internalException(u"Compound domains cannot be 'instanced'");
    else if constexpr (std::is_same_v<A, T::boxType>)
      return eTools::mk_boxType(ctx, getInstance(t->type));
    else if constexpr (std::is_same_v<A, T::typeLibType>)
      return make<T::typeLibType>(ctx, getInstance(t->type));
    else if constexpr (std::is_same_v<A, T::objectType>)
      return make<T::objectType>(ctx, t->scope, getInstance_list(t->arguments));
    else
      return type;
  });
}

const eTypeName* typeSubstitution::getInstance_typeName(const eTypeName* name) {
  auto* qualified = name->scope->as<eScopeExprOpt::scope>();
  if (!qualified) return name;
  const eScopeExpr* scope = qualified->value;
  auto* instanced = make<eScopeExpr>(context(), scope->info, scope->namespace_, scope->symbol, scope->string,
                                     getInstance_list(scope->arguments));
  return make<eTypeName>(context(), name->info, make<eScopeExprOpt::scope>(context(), instanced), name->symbol,
                         name->string);
}

const eTypeExpression* typeSubstitution::getInstance_typeVariable(const eTypeVariable* variable) {
  if (auto* named = variable->as<eTypeVariable::name>()) {
    if (!named->prefixed) return localInstance(named->symbol, named->string);
    auto found = substMap_.find(named->symbol);
    return found != substMap_.end() ? found->second : make<T::typeVariable>(context(), variable);
  }
  return localInstance(intern(u"_"), u"_");
}

const eTypeExpression* typeSubstitution::localInstance(Symbol symbol, std::u16string_view string) {
  if (symbol != intern(u"_"))
    for (auto& [name, meta] : localMap_)
      if (name == symbol) return meta;
  auto made = eTools::mk_eTypeMetaVariable(context(), string);
  localMap_.emplace_back(symbol, made.type);
  return made.type;
}

const eTypeExpression* typeSubstitution::getInstance_typeMetaVariable(eTypeMetaVariableInfo* info) {
  if (auto* solved = info->_tryGetType()) return getInstance(solved);
  if (std::find(erroneousMetaVariables_.begin(), erroneousMetaVariables_.end(), info) ==
      erroneousMetaVariables_.end()) {
    erroneousMetaVariables_.push_back(info);
    context().messages().errorAndContinue(cursor_getInstance_.where, message(MessageKind::underDeterminedType));
  }
  return eTree::noTypeExpression();
}

}  // namespace zrk::compiler
