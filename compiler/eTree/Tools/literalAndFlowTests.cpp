#include "compiler/eTree/Tools/literalAndFlowTests.h"

#include <cmath>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

bool isEqual_eLiteral(const eLiteral* a, const eLiteral* b) {
  if (auto* x = a->as<eLiteral::float_>()) {
    auto* y = b->as<eLiteral::float_>();
    return y && isEqual_compileTimeFloat(x->value, y->value);
  }
  if (auto* x = a->as<eLiteral::predicate>()) {
    auto* y = b->as<eLiteral::predicate>();
    return y && isEqualPredicateLiteral_Objects(x->object, y->object) &&
           isEqualPredicateLiteral_Selectors(x->selector, y->selector);
  }
  return eTree::equalValues(a, b);
}

bool isEqual_compileTimeFloat(double a, double b) {
  if (std::isnan(a)) return std::isnan(b);
  if (std::isnan(b)) return false;
  if (isInfinity(a)) return isInfinity(b) && std::signbit(a) == std::signbit(b);
  if (isInfinity(b)) return false;
  return a == b;
}

bool isInfinity(double value) { return std::isinf(value); }

bool isSpecialFloatingPointValue(double value) { return std::isnan(value) || std::isinf(value); }

bool isEqualPredicateLiteral_Objects(const eTerm* a, const eTerm* b) {
  if (a->as<eTerm::noTerm>()) return b->as<eTerm::noTerm>();
  auto* x = a->as<eTerm::location>();
  auto* y = b->as<eTerm::location>();
  if (!x || !y) return false;
  auto* recordA = getEVariableInfo(x->value)->_isVariableInfoSet();
  auto* recordB = getEVariableInfo(y->value)->_isVariableInfoSet();
  return recordA && recordB && recordA == recordB;
}

bool isEqualPredicateLiteral_Selectors(const eSelector* a, const eSelector* b) {
  if (a->symbol != b->symbol) return false;
  auto* memberB = b->info->_tryGetMemberDeclaration();
  auto* memberA = a->info->_tryGetMemberDeclaration();
  return memberA && memberB && getMemberInfo(memberA) == getMemberInfo(memberB);
}

bool isEqual_eNamespaceName(const eNamespaceName* a, const eNamespaceName* b) { return a->symbol == b->symbol; }

bool isGroundedFlow(const eFlow* flow) {
  if (flow->as<eFlow::input>()) return true;
  auto* compound = flow->as<eFlow::compound>();
  return compound && isGroundedFlowList(compound->arguments);
}

bool isGroundedFlowList(List<const eFlow*> flows) {
  for (auto* flow : flows)
    if (!isGroundedFlow(flow)) return false;
  return true;
}

bool isInputOrCompoundFlow(const eFlow* flow) { return !flow->as<eFlow::output>(); }

bool isAllOutFlow_list(List<const eFlow*> flows) {
  for (auto* flow : flows) {
    if (flow->as<eFlow::input>()) return false;
    if (auto* compound = flow->as<eFlow::compound>(); compound && !isAllOutFlow_list(compound->arguments))
      return false;
  }
  return true;
}

bool isAllInFlow(const eFlowPattern* pattern) {
  if (pattern->as<eFlowPattern::allIn>()) return true;
  auto* flows = pattern->as<eFlowPattern::flowPattern>();
  return flows && isAllInFlow_list(flows->flows);
}

bool isAllInFlow_list(List<const eFlow*> flows) {
  for (auto* flow : flows)
    if (!flow->as<eFlow::input>()) return false;
  return true;
}

bool isGroundedBinding(const eBindingState* state) {
  if (state->as<eBindingState::freeBS>()) return false;
  auto* compound = state->as<eBindingState::compoundBS>();
  return !compound || isGroundedBinding_list(compound->components);
}

bool isGroundedBinding_list(List<const eBindingState*> states) {
  for (auto* state : states)
    if (!isGroundedBinding(state)) return false;
  return true;
}

std::pair<uint32_t, eEllipsis> getArgumentsArityAndEllipsis(List<const eTerm*> arguments) {
  if (arguments.empty()) return {0, eEllipsis::noEllipsis};
  auto count = static_cast<uint32_t>(arguments.size());
  auto* last = arguments.back()->as<eTerm::location>();
  if (last && last->value->as<eLocation::ellipsis>()) return {count - 1, eEllipsis::ellipsis};
  return {count, eEllipsis::noEllipsis};
}

}  // namespace zrk::compiler::eTools
