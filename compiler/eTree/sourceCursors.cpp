#include "compiler/eTree/sourceCursors.h"

#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {

syntax::cursor predefined() { return *basicTypes::_createPredefinedCursor(); }

}  // namespace

syntax::cursor getCursor_eTerm(const eTerm* term) {
  return eTree::visit(term, [](auto* t) -> syntax::cursor {
    if constexpr (requires { t->info; })
      return t->info->getCursor();
    else
      return predefined();
  });
}

syntax::cursor getCursor_eLocation(const eLocation* location) { return getEVariableInfo(location)->getCursor(); }

syntax::cursor getCursor_eTypeExpression(const eTypeExpression* type) {
  while (auto* named = type->as<eTypeExpression::formallyNamedType>()) type = named->type;
  // The unit's scopes are no information objects yet: an object type takes
  // its scope's recorded position.
  if (auto* object = type->as<eTypeExpression::objectType>()) return syntax::cursor{object->scope->cursor, {}, {}};
  if (const eBaseInfo* info = tryGetBaseInfo_eTypeExpression(type)) return info->getCursor();
  return predefined();
}

syntax::cursor getCursor_eTypeVariable(const eTypeVariable* variable) {
  return eTree::visit(variable, [](auto* v) -> syntax::cursor { return v->info->getCursor(); });
}

syntax::cursor getCursor_eMemberDeclaration(const eMemberDeclaration* member) {
  return getMemberInfo(member)->getCursor();
}

syntax::cursor getCursor_ePredicateResolution(const ePredicateResolution* resolution) {
  return resolution->info->getCursor();
}

syntax::cursor getCursor_eResolution(const eResolution* resolution) {
  return eTree::visit(resolution, [](auto* r) -> syntax::cursor {
    if constexpr (requires { r->interface; })
      return getCursor_eScopeExpr(r->interface);
    else
      return getCursor_ePredicateResolution(r->predicate);
  });
}

syntax::cursor getCursor_eDelegation(const eDelegation* delegation) {
  if (auto* d = delegation->as<eDelegation::interfaceDelegation>()) return getCursor_eScopeExpr(d->interface);
  return delegation->as<eDelegation::predicateDelegation>()->cursor;
}

syntax::cursor getCursor_eNamespace(List<const eNamespaceName*> path) {
  return path.empty() ? predefined() : path.front()->cursor;
}

syntax::cursor getCursor_eScopeExpr(const eScopeExpr* scope) { return scope->info->getCursor(); }

syntax::cursor getCursor_eClauseFamily(List<const eClause*> family) {
  return family.empty() ? predefined() : family.front()->info->getCursor();
}

syntax::cursor getCursor_eFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern) {
  using P = eFlowPattern;
  switch (pattern->kind) {
    case P::Kind::allIn:
      return pattern->as<P::allIn>()->cursor;
    case P::Kind::anyFlowPattern:
      return pattern->as<P::anyFlowPattern>()->info->getCursor();
    case P::Kind::flowPattern:
      return getCursor_eFlowList(ctx, pattern->as<P::flowPattern>()->flows);
    case P::Kind::flowPatternWithEllipsis:
      return getCursor_eFlowList(ctx, pattern->as<P::flowPatternWithEllipsis>()->flows);
  }
  return predefined();
}

syntax::cursor getCursor_eFlowList(eTreeContext& ctx, List<const eFlow*> flows) {
  if (flows.empty()) ctx.internalErrorAtProgramTree(u"%s: Empty flow list", {std::u16string(u"getCursor_eFlowList")});
  // From the last flow back to the first: each flow's cursor spans to the
  // span of the flows after it.
  std::vector<syntax::cursor*> cursors;
  for (const eFlow* f : flows) cursors.push_back(ctx.arena().make<syntax::cursor>(getCursor_eFlow(f)));
  syntax::cursor* span = cursors.back();
  for (size_t i = cursors.size() - 1; i-- > 0;) span = basicTypes::_fromToCursor(ctx.arena(), cursors[i], span);
  return *span;
}

syntax::cursor getCursor_eFlow(const eFlow* flow) {
  return eTree::visit(flow, [](auto* f) -> syntax::cursor { return f->info->getCursor(); });
}

const eBaseInfo* tryGetBaseInfo_eTypeExpression(const eTypeExpression* type) {
  using T = eTypeExpression;
  switch (type->kind) {
    case T::Kind::formallyNamedType:
      return tryGetBaseInfo_eTypeExpression(type->as<T::formallyNamedType>()->type);
    case T::Kind::typeName:
      return type->as<T::typeName>()->name->info;
    case T::Kind::typeVariable:
      return eTree::visit(type->as<T::typeVariable>()->variable, [](auto* v) -> const eBaseInfo* { return v->info; });
    case T::Kind::typeApplication:
      return type->as<T::typeApplication>()->name->info;
    case T::Kind::arrowType:
      return type->as<T::arrowType>()->info;
    case T::Kind::integralType:
      return type->as<T::integralType>()->info;
    case T::Kind::floatType:
      return type->as<T::floatType>()->info;
    case T::Kind::compoundType: {
      auto functors = type->as<T::compoundType>()->functors;
      return functors.empty() ? nullptr : getMemberInfo(functors.front());
    }
    default:
      return nullptr;
  }
}

}  // namespace zrk::compiler::eTools
