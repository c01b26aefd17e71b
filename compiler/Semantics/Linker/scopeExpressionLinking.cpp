#include "compiler/Semantics/Linker/scopeExpressionLinking.h"

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

// The reporting look-up of one kind of scope.
using lookUp = eScopeSupport* (*)(eCompilationUnit&, const eScopeExpr*, eCompilationUnit::namespaceContext,
                                  eScopeSupport*);

eScopeSupport* lookUpClass(eCompilationUnit& unit, const eScopeExpr* expression,
                           eCompilationUnit::namespaceContext context, eScopeSupport* current) {
  return unit.lookUpClass(expression, context, current);
}

eScopeSupport* lookUpInterface(eCompilationUnit& unit, const eScopeExpr* expression,
                               eCompilationUnit::namespaceContext context, eScopeSupport* current) {
  return unit.lookUpInterface(expression, context, current);
}

// The expression's scope information records the scope it names (with
// its arity checked whatever the flag), else a fallback.
void linkToScopeOrFallback(scopeLinker& linker, const eScopeExpr* expression, bool mandatory,
                           const ignoredAttributes& ignored, lookUp find,
                           eScopeSupport* (*fallback)(scopeLinker&, const eScopeExpr*)) {
  const auto* application = expression;
  link_eScopeExpr_ArgList(linker, expression, mandatory);
  if (application->info->tryGetScope()) return;
  const namespaceContextAndScope where = getNamespaceContextAndCurrentScopeOpt(linker);
  eScopeSupport* found = find(linker.unit(), expression, where.context, where.current);
  if (found && tryMandatoryScopeArgs(linker, expression, *found, true)) {
    application->info->setScope_withCheck(*found, ignored);
    addCurrentScopeDependency_Scope(linker, *found, application->info->getCursor());
    return;
  }
  application->info->setScope(*fallback(linker, expression));
}

// E with a new scope information at E's cursor and no type arguments.
const eScopeExpr* withoutArguments(scopeLinker& linker, const eScopeExpr* expression) {
  const auto* application = expression;
  eTreeContext& ctx = linker.treeContext();
  return eTree::make<eScopeExpr>(ctx, eScopeInfo::_new_info(ctx, *application->info), application->namespace_,
                                 application->symbol, application->string, List<const eTypeExpression*>{});
}

eScopeSupport* veryWellClass(scopeLinker& linker, const eScopeExpr* expression) {
  return _getVeryWellClass(linker, expression);
}

eScopeSupport* veryWellInterface(scopeLinker& linker, const eScopeExpr* expression) {
  return _getVeryWellInterface(linker, expression);
}

}  // namespace

namespaceContextAndScope getNamespaceContextAndCurrentScopeOpt(scopeLinker& linker) {
  eScopeSupport* current = linker.tryGetCurrentScope();
  if (current) return {current->openedNamespaceList(), current};
  eTreeContext& ctx = linker.treeContext();
  const syntax::cursor& predefined = *basicTypes::_createPredefinedCursor();
  return {{eTree::makeList(ctx, {eTools::mk_RootNamespaceName(ctx, predefined)})}, nullptr};
}

void link_eScopeExpr_toClass(scopeLinker& linker, const eScopeExpr* expression, bool mandatory,
                             const ignoredAttributes& ignored) {
  linkToScopeOrFallback(linker, expression, mandatory, ignored, lookUpClass, veryWellClass);
}

void link_eScopeExpr_toInterface(scopeLinker& linker, const eScopeExpr* expression, bool mandatory,
                                 const ignoredAttributes& ignored) {
  linkToScopeOrFallback(linker, expression, mandatory, ignored, lookUpInterface, veryWellInterface);
}

void link_eScopeExpr_toClassOrInteface(scopeLinker& linker, const eScopeExpr* expression,
                                       std::optional<syntax::cursor> dependencyAt, bool mandatory,
                                       const ignoredAttributes& ignored) {
  const auto* application = expression;
  if (application->info->tryGetScope()) return;
  link_eScopeExpr_ArgList(linker, expression, mandatory);
  const namespaceContextAndScope where = getNamespaceContextAndCurrentScopeOpt(linker);
  eScopeSupport* found = linker.unit().lookUpClassOrInterface(expression, where.context, where.current);
  if (!found || !tryMandatoryScopeArgs(linker, expression, *found, mandatory)) return;
  application->info->setScope_withCheck(*found, ignored);
  if (dependencyAt) addCurrentScopeDependency_Scope(linker, *found, *dependencyAt);
}

void link_eScopeExprOpt_toClassOrInteface(scopeLinker& linker, const eScopeExprOpt* expression,
                                          std::optional<syntax::cursor> dependencyAt, bool mandatory,
                                          const ignoredAttributes& ignored) {
  const auto* present = expression->as<eScopeExprOpt::scope>();
  if (!present) return;
  link_eScopeExpr_toClassOrInteface(linker, present->value, dependencyAt, mandatory, ignored);
  const auto* application = present->value;
  if (!application->info->tryGetScope()) application->info->setScope(*_getVeryWellClass(linker, present->value));
}

void link_eScopeExpr_ArgList(scopeLinker& linker, const eScopeExpr* expression, bool mandatory) {
  link_eTypeExpression_list(linker, expression->arguments, mandatory, {});
}

bool tryMandatoryScopeArgs(scopeLinker& linker, const eScopeExpr* expression, eScopeSupport& scope, bool mandatory) {
  const auto* application = expression;
  const size_t count = application->arguments.size();
  if (count == scope.arity() || (!mandatory && count == 0)) return true;
  MessageManager& messages = linker.messages();
  messages.errorAndContinue(application->info->getCursor().where,
                            message(MessageKind::expectScopeArity, {std::u16string(scope.kindString()), scope.message(),
                                                                    static_cast<int32_t>(scope.arity())}));
  messages.seeAlso(scope.getCursor().where);
  return false;
}

void mandatoryScopeArgs(scopeLinker& linker, const eScopeExpr* expression, eScopeSupport& scope, bool mandatory) {
  tryMandatoryScopeArgs(linker, expression, scope, mandatory);
}

eClassDeclaration* _getVeryWellClass(scopeLinker& linker, const eScopeExpr* expression) {
  eTreeContext& ctx = linker.treeContext();
  const eScopeExpr* declaration = withoutArguments(linker, expression);
  const eScopeExpr* objectInterface = linker.unit().getObjectInterfaceDefinition().getScopeExpr();
  auto* fallback = eClassDeclaration::_new(ctx, declaration, eTree::make<eScopeExprOpt::scope>(ctx, objectInterface),
                                           declaration->info->getCursor(), {});
  fallback->errorFlag(true);
  return fallback;
}

eInterfaceDefinition* _getVeryWellInterface(scopeLinker& linker, const eScopeExpr* expression) {
  const eScopeExpr* declaration = withoutArguments(linker, expression);
  auto* fallback = eInterfaceDefinition::_new(linker.treeContext(), declaration, declaration->info->getCursor(), {});
  fallback->errorFlag(true);
  return fallback;
}

void link_eResolution(scopeLinker& linker, const eResolution* resolution, const ignoredAttributes& ignored) {
  eTree::visit(resolution, [&](const auto* alternative) {
    using A = std::remove_cvref_t<decltype(*alternative)>;
    if constexpr (std::is_same_v<A, eResolution::interfaceResolution>) {
      link_eScopeExpr_toInterface(linker, alternative->interface, true, ignored);
      link_eScopeExpr_toClass(linker, alternative->from, true, ignored);
    } else if constexpr (std::is_same_v<A, eResolution::externalFromPredicateResolution>) {
      _visitSimpleExpressionWithCheck(linker, alternative->library);
    } else if constexpr (std::is_same_v<A, eResolution::fromScopePredicateResolution> ||
                         std::is_same_v<A, eResolution::renamePredicateResolution>) {
      link_eScopeExpr_toClass(linker, alternative->from, true, ignored);
    }
  });
}

void link_eDelegation1(scopeLinker& linker, const eDelegation* delegation, const ignoredAttributes& ignored) {
  if (const auto* toInterface = delegation->as<eDelegation::interfaceDelegation>())
    link_eScopeExpr_toInterface(linker, toInterface->interface, true, ignored);
}

void link_eDelegation2(scopeLinker& linker, const eDelegation* delegation) {
  if (const auto* toInterface = delegation->as<eDelegation::interfaceDelegation>())
    _visitSimpleExpressionWithCheck(linker, toInterface->to);
  else
    _visitSimpleExpressionWithCheck(linker, delegation->as<eDelegation::predicateDelegation>()->to);
}

void link_ResolutionDelegationsAndExportExternally(scopeLinker& linker, bool implementationsStep) {
  eCompilationUnit& unit = linker.unit();
  for (eClassImplementation* implementation : unit._getClassImplementation_nd()) {
    currentScopeGuard current(linker, implementation);
    link_ResolutionsDelegations(linker, *implementation);
  }
  if (implementationsStep) return;
  for (const eScopeExpr* exported : unit._getExportClasses_nd()) link_eScopeExpr_toClass(linker, exported, true, {});
  for (const unit::externalScope& external : unit._getExternallyClasses_nd()) {
    link_eScopeExpr_toClass(linker, external.scope, true, {});
    link_FromComponentNameOpt(linker, external.from);
  }
}

// The directives stand outside every scope: a name in the term is looked
// up from the unit's global class, the scope of the root namespace. A unit
// without one has nothing to look the name up in; the term stays unlinked
// and the component name check reports it.
void link_FromComponentNameOpt(scopeLinker& linker, const eTerm* term) {
  if (!term) return;
  eScopeSupport* global = linker.unit().tryGetGlobalClassDeclaration();
  if (!global) return;
  currentScopeGuard current(linker, global);
  _visitSimpleExpressionWithCheck(linker, term);
}

const eTerm* _visitSimpleExpressionWithCheck(scopeLinker& linker, const eTerm* term) {
  auto [after, visited] = linker._visit_expression(term, true, emptyInState());
  if (after != emptyInState())
    linker.messages().errorAndContinue(eTools::getCursor_eTerm(term).where, message(MessageKind::syntaxError));
  return visited;
}

void addCurrentScopeDependency_Scope(scopeLinker& linker, eScopeSupport& scope, const syntax::cursor& at) {
  if (eScopeSupport* current = linker.tryGetCurrentScope()) current->addDependencyFromScope(scope, at);
}

}  // namespace zrk::compiler::semantics
