#include "compiler/eTree/Scope/conflictCheckerStandIn.h"

#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler::conflictCheckerStandIn {

namespace {

// The four uses a member may have: the bare name or the name with an
// argument list, each as a value or as a call.
struct memberUsage {
  bool valueNoParentheses, voidNoParentheses, valueHaveParentheses, voidHaveParentheses;
};

bool allows(const memberUsage& usage, returnKind returns, parenthesesKind parentheses) {
  auto fits = [&](returnKind r, parenthesesKind p) {
    return (returns == returnKind::noMatterReturnKind || returns == r) &&
           (parentheses == parenthesesKind::noMatterParenthesKind || parentheses == p);
  };
  return (usage.valueNoParentheses && fits(returnKind::returnsValue, parenthesesKind::noParentheses)) ||
         (usage.voidNoParentheses && fits(returnKind::returnsVoid, parenthesesKind::noParentheses)) ||
         (usage.valueHaveParentheses && fits(returnKind::returnsValue, parenthesesKind::haveParentheses)) ||
         (usage.voidHaveParentheses && fits(returnKind::returnsVoid, parenthesesKind::haveParentheses));
}

}  // namespace

bool isValidUsage(const eMemberDeclaration* member, returnKind returns, parenthesesKind parentheses) {
  if (auto* predicate = member->as<eMemberDeclaration::predicate>()) {
    auto* arrow = predicate->info->type()->as<eTypeExpression::arrowType>();
    if (!arrow) return true;
    if (arrow->result->as<eTypeExpression::noTypeExpression>() == nullptr)
      return allows({true, false, true, false}, returns, parentheses);
    const bool noArguments = predicate->info->arity() == 0;
    return allows({true, noArguments, false, true}, returns, parentheses);
  }
  if (auto* constructor = member->as<eMemberDeclaration::constructor>()) {
    const bool noArguments = constructor->info->arity() == 0;
    return allows({true, noArguments, true, true}, returns, parentheses);
  }
  return true;
}

}  // namespace zrk::compiler::conflictCheckerStandIn
