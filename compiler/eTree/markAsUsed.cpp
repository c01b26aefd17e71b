#include "compiler/eTree/markAsUsed.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {

void markName(const eTypeName* name) {
  eTypeNameInfo* info = name->info;
  if (info->isDeclared())
    eTools::getMemberInfo(info->_tryGetDeclaration())->setUsed(eMemberInfo::isUsedState::usedState);
}

}  // namespace

void markAsUsed_eTypeExpression(const eTypeExpression* type) {
  using T = eTypeExpression;
  eTree::visit(type, [](auto* t) {
    using A = std::remove_cvref_t<decltype(*t)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType> || std::is_same_v<A, T::boxType> ||
                  std::is_same_v<A, T::typeLibType>) {
      markAsUsed_eTypeExpression(t->type);
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      markName(t->name);
    } else if constexpr (std::is_same_v<A, T::typeApplication>) {
      markName(t->name);
      for (auto* argument : t->arguments) markAsUsed_eTypeExpression(argument);
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      for (auto* argument : t->arguments->_getListOrEmpty()) markAsUsed_eTypeExpression(argument);
      markAsUsed_eTypeExpression(t->result);
    } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType>) {
      if (t->base) markName(*t->base);
    } else if constexpr (std::is_same_v<A, T::compoundType>) {
      for (auto* functor : t->functors) getMemberInfo(functor)->setUsed(eMemberInfo::isUsedState::usedState);
    } else if constexpr (std::is_same_v<A, T::objectType>) {
      for (auto* argument : t->arguments) markAsUsed_eTypeExpression(argument);
    }
  });
}

void markAsUsed_eNamedTermInfo(const eNamedTermInfo& info) {
  if (const eMemberDeclaration* member = info._tryGetMemberDeclaration())
    getMemberInfo(member)->setUsed(eMemberInfo::isUsedState::usedState);
}

}  // namespace zrk::compiler::eTools
