#include "compiler/eTree/flowAndNameEquality.h"

#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::eTools {

bool isEqual_eTypeVariable(const eTypeVariable* a, const eTypeVariable* b) {
  auto* namedA = a->as<eTypeVariable::name>();
  auto* namedB = b->as<eTypeVariable::name>();
  if (namedA && namedB) return namedA->prefixed == namedB->prefixed && namedA->symbol == namedB->symbol;
  return !namedA && !namedB;
}

bool isEqual_eFlow(const eFlow* a, const eFlow* b) {
  if (a->kind != b->kind) return false;
  auto* compoundA = a->as<eFlow::compound>();
  if (!compoundA) return true;
  auto* compoundB = b->as<eFlow::compound>();
  return compoundA->functor->symbol == compoundB->functor->symbol &&
         isEqual_eFlow_list(compoundA->arguments, compoundB->arguments);
}

bool isEqual_eFlow_list(List<const eFlow*> a, List<const eFlow*> b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if (!isEqual_eFlow(*i, *j)) return false;
  return i == a.end() && j == b.end();
}

bool isEqual_eFlowPattern(const eFlowPattern* a, const eFlowPattern* b) {
  if (a->kind != b->kind) return false;
  if (auto* flows = a->as<eFlowPattern::flowPattern>())
    return isEqual_eFlow_list(flows->flows, b->as<eFlowPattern::flowPattern>()->flows);
  if (auto* flows = a->as<eFlowPattern::flowPatternWithEllipsis>())
    return isEqual_eFlow_list(flows->flows, b->as<eFlowPattern::flowPatternWithEllipsis>()->flows);
  return true;  // anyflow, all input
}

bool isEqual_eNamespace(List<const eNamespaceName*> a, List<const eNamespaceName*> b) {
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j)
    if ((*i)->symbol != (*j)->symbol) return false;
  return i == a.end() && j == b.end();
}

bool isRootNamespace(List<const eNamespaceName*> path) {
  return !path.empty() && path.tail().empty() && path.front()->symbol == intern(u"\\");
}

bool isEqual_eNamespace_inScopeExpr(List<const eNamespaceName*> a, List<const eNamespaceName*> b) {
  return isEqual_eNamespace(a, b) || (a.empty() && isRootNamespace(b)) || (b.empty() && isRootNamespace(a));
}

bool isEqual_eScopeExpr_byName(const eScopeExpr* a, const eScopeExpr* b) {
  return a->symbol == b->symbol && eTypeTools::isEqual_eTypeExpression_list(a->arguments, b->arguments) &&
         isEqual_eNamespace_inScopeExpr(a->namespace_, b->namespace_);
}

}  // namespace zrk::compiler::eTools
