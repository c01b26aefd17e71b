#include "compiler/eTree/Scope/conflictCheckerStandIn.h"

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler::conflictCheckerStandIn {

bool isValidUsage(const eMemberDeclaration* member, returnKind returns, parenthesesKind) {
  if (returns == returnKind::noMatterReturnKind) return true;
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  if (!predicate) return true;
  auto* arrow = predicate->info->type()->as<eTypeExpression::arrowType>();
  if (!arrow) return true;
  bool isFunction = arrow->result->as<eTypeExpression::noTypeExpression>() == nullptr;
  return isFunction == (returns == returnKind::returnsValue);
}

}  // namespace zrk::compiler::conflictCheckerStandIn
