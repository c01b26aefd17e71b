#include "compiler/eTree/Unit/typeVariableLocalisation.h"

#include <algorithm>
#include <string>

#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "platform/charClass.h"

namespace zrk::compiler::eTools {

using eTree::make;
using T = eTypeExpression;

std::pair<localTypeVariables, const eTypeExpression*> makeTypeVariablesLocal(eTreeContext& ctx,
                                                                             const eTypeExpression* type) {
  localTypeVariables variables;
  const eTypeExpression* local = makeTypeVariablesLocal1(ctx, type, variables);
  return {std::move(variables), local};
}

const eTypeExpression* makeTypeVariablesLocal1(eTreeContext& ctx, const eTypeExpression* type,
                                               localTypeVariables& variables) {
  return eTree::visit(type, [&]<class A>(const A* t) -> const eTypeExpression* {
    if constexpr (std::is_same_v<A, T::formallyNamedType>) {
      return make<A>(ctx, makeTypeVariablesLocal1(ctx, t->type, variables), t->name);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      return make<A>(ctx, t->name);
    } else if constexpr (std::is_same_v<A, T::typeVariable>) {
      return make<A>(ctx, makeTypeVariablesLocal_typeVariable(ctx, t->variable, variables));
    } else if constexpr (std::is_same_v<A, T::typeMetaVariable>) {
      return make<A>(ctx, t->info, t->name, t->serial);
    } else if constexpr (std::is_same_v<A, T::integralType>) {
      return make<A>(ctx, t->info, t->base, t->range, t->size);
    } else if constexpr (std::is_same_v<A, T::floatType>) {
      return make<A>(ctx, t->info, t->base, t->range, t->digits);
    } else if constexpr (std::is_same_v<A, T::compoundType>) {
      return make<A>(ctx, t->functors, t->alignment);
    } else if constexpr (std::is_same_v<A, T::builtInType>) {
      return make<A>(ctx, t->attributes);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      return make<A>(ctx, t->name, makeTypeVariablesLocal_list(ctx, t->arguments, variables));
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      eTypeExpressionList* arguments = makeTypeVariablesLocalList(ctx, t->arguments, variables);
      const eTypeExpression* result = makeTypeVariablesLocal1(ctx, t->result, variables);
      return make<A>(ctx, t->info, arguments, t->ellipsis, result, t->flows);
    } else if constexpr (std::is_same_v<A, T::boxType> || std::is_same_v<A, T::typeLibType>) {
      return make<A>(ctx, makeTypeVariablesLocal1(ctx, t->type, variables));
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      return make<A>(ctx, t->scope, makeTypeVariablesLocal_list(ctx, t->arguments, variables));
    } else {
      static_assert(std::is_same_v<A, T::noTypeExpression>);
      return type;
    }
  });
}

List<const eTypeExpression*> makeTypeVariablesLocal_list(eTreeContext& ctx, List<const eTypeExpression*> types,
                                                         localTypeVariables& variables) {
  ListBuilder out(ctx.arena());
  for (const eTypeExpression* type : types) out.append(makeTypeVariablesLocal1(ctx, type, variables));
  return out.list<const eTypeExpression*>();
}

eTypeExpressionList* makeTypeVariablesLocalList(eTreeContext& ctx, eTypeExpressionList* list,
                                                localTypeVariables& variables) {
  return eTypeExpressionList::_fixed(ctx, makeTypeVariablesLocal_list(ctx, list->list(), variables));
}

const eTypeVariable* makeTypeVariablesLocal_typeVariable(eTreeContext& ctx, const eTypeVariable* variable,
                                                         localTypeVariables& variables) {
  const eTypeVariable* local = makeTypeVariablesLocal_typeVariable(ctx, variable);
  bool known = std::any_of(variables.begin(), variables.end(), [&](const eTypeVariable* v) {
    return isSameTypeVariable(v, local) == compareResult::equal;
  });
  if (!known) variables.insert(variables.begin(), local);
  return local;
}

const eTypeVariable* makeTypeVariablesLocal_typeVariable(eTreeContext& ctx, const eTypeVariable* variable) {
  auto* named = variable->as<eTypeVariable::name>();
  if (!named || !named->prefixed) return variable;
  std::u16string local(named->symbol.text());
  local += u'#';
  return make<eTypeVariable::name>(ctx, named->info, intern(local), named->string, false);
}

compareResult isSameTypeVariable(const eTypeVariable* a, const eTypeVariable* b) {
  auto* first = a->as<eTypeVariable::name>();
  auto* second = b->as<eTypeVariable::name>();
  bool same = first && second && first->symbol == second->symbol && first->prefixed == second->prefixed;
  return same ? compareResult::equal : compareResult::less;
}

const eTypeVariable* makeLocalTypeVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  return make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at), intern(platform::toLower(name)),
                                   ctx.keepText(name), false);
}

bool isLocalTypeVariable(const eTypeVariable* variable) {
  auto* named = variable->as<eTypeVariable::name>();
  return named && !named->prefixed && named->symbol.text().ends_with(u'#');
}

}  // namespace zrk::compiler::eTools
