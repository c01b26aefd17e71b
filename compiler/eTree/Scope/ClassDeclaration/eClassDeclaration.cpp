// The class declaration scope: its kind, construction interface and type,
// the look-up through the construction interface, and the names of its
// generated run-time entities.
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"

#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/scope.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeSubstitution.h"
#include "foundation/exception.h"

namespace zrk::compiler {

eClassDeclaration::eClassDeclaration(eTreeContext& ctx, const eScopeExpr* declaration,
                                     const eScopeExprOpt* constructionInterface, const syntax::cursor& endScopeCursor,
                                     List<attribute*> attributes, construction kind)
    : eScopeSupport(ctx, declaration, endScopeCursor, attributes, kind), constructionInterface_(nullptr) {
  this->constructionInterface(constructionInterface);
}

void eClassDeclaration::constructionInterface(const eScopeExprOpt* value) {
  constructionInterface_ = value;
  eScope::constructsObjects = constructionExpr() != nullptr;
}

const eScopeExpr* eClassDeclaration::constructionExpr() const {
  auto* written = constructionInterface_->as<eScopeExprOpt::scope>();
  return written ? written->value : nullptr;
}

eScopeSupport* eClassDeclaration::resolvedConstructionScope() const {
  const eScopeExpr* expression = constructionExpr();
  return expression ? expression->info->tryGetScope() : nullptr;
}

eScopeSupport* eClassDeclaration::tryGetConstructionInterface() { return resolvedConstructionScope(); }

bool eClassDeclaration::is_objectProvider() const { return constructionExpr() != nullptr; }

eClassDeclaration::classKind eClassDeclaration::getClassKind() const {
  const eScopeExpr* expression = constructionExpr();
  if (!expression) return {};
  return {&eInterfaceDefinition::scopeExpr2Interface(expression)};
}

std::optional<eClassDeclaration::classKind> eClassDeclaration::tryGetClassKind() const {
  const eScopeExpr* expression = constructionExpr();
  if (!expression) return classKind{};
  if (eInterfaceDefinition* interface = eInterfaceDefinition::tryScopeExpr2Interface(expression))
    return classKind{interface};
  return std::nullopt;
}

const eTypeExpression* eClassDeclaration::tryGetFormalConstructionType() const {
  eScopeSupport* scope = resolvedConstructionScope();
  if (!scope) return nullptr;
  return eTree::make<eTypeExpression::objectType>(ctx(), static_cast<const eScope*>(scope),
                                                  constructionExpr()->arguments);
}

namespace {

// The "No Construction Interface" error where a construction is required.
const eTypeExpression* mustGetConstruction(const eTypeExpression* type) {
  if (!type) throw Exception(u"eClassDeclaration::mustGetConstruction", u"No Construction Interface");
  return type;
}

}  // namespace

const eTypeExpression* eClassDeclaration::getFormalConstructionType() const {
  return mustGetConstruction(tryGetFormalConstructionType());
}

const eTypeExpression* eClassDeclaration::tryGetConstructionType(List<const eTypeExpression*> arguments) {
  const eTypeExpression* formal = tryGetFormalConstructionType();
  if (!formal) return nullptr;
  return getTypeSubstitution(arguments)->substitute(formal);
}

const eTypeExpression* eClassDeclaration::getConstructionType(List<const eTypeExpression*> arguments) {
  return mustGetConstruction(tryGetConstructionType(arguments));
}

const eScopeExpr* eClassDeclaration::tryGetConstructionInterface(List<const eTypeExpression*> arguments) {
  const eScopeExpr* expression = constructionExpr();
  if (!expression || errorFlag()) return nullptr;
  return eTree::make<eScopeExpr>(ctx(), expression->info, expression->namespace_, expression->symbol,
                                 expression->string,
                                 getTypeSubstitution(arguments)->substitute_list(expression->arguments));
}

bool eClassDeclaration::isSupportedInterface(const eScopeSupport& scope) {
  classKind kind = getClassKind();
  if (kind.isModuleClass()) return false;
  return scope::isHomonymousScopes(scope, *kind.objectClass) || kind.objectClass->isSupportedInterface(scope);
}

std::vector<eScopeSupport*> eClassDeclaration::getSupportedInterfaceScope_nd() {
  std::optional<classKind> kind = tryGetClassKind();
  if (!kind || kind->isModuleClass()) return {};
  return kind->objectClass->getSupportedInterfaceScope_nd();
}

bool eClassDeclaration::isSameObjectType(const eScopeSupport& other) const {
  return other.isSameObjectType_notImplementationFriend(*this);
}

bool eClassDeclaration::isSuperType(const eTypeExpression* type) {
  ctx().internalError(eTools::getCursor_eTypeExpression(type).where, u"%s: Class declaration cannot be supertype",
                      {u"eClassDeclaration::isSuperType"});
}

std::optional<eMemberKind> eClassDeclaration::tryGetMonitorKind() const {
  if (isMonitor()) return eMemberKind::classMember;
  std::optional<classKind> kind = tryGetClassKind();
  if (!kind || kind->isModuleClass()) return std::nullopt;
  return kind->objectClass->tryGetMonitorKind();
}

std::vector<const eTypeExpression*> eClassDeclaration::getImmediateSupportedFormalType_nd() {
  if (const eTypeExpression* type = tryGetFormalConstructionType()) return {type};
  return {};
}

declSubstList eClassDeclaration::lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  eScopeSupport* scope = resolvedConstructionScope();
  if (!scope) return {};
  return scope->lookUpDS_inscope_and_supports(*scope->composeTypeSubstitution(constructionExpr()->arguments, subst),
                                              ident);
}

declSubstList eClassDeclaration::lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  if (eScopeSupport* scope = resolvedConstructionScope())
    return unionDS(lookUpDS_inScopeOnly(subst, ident), scope->lookUpDS_qualified_internal(subst, ident));
  return lookUpDS_inScopeOnly(subst, ident);
}

declSubstList eClassDeclaration::lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found = lookUpDS_inScopeOnly_nd_base(subst, ident);
  if (const eScopeExpr* expression = constructionExpr())
    if (auto reached = tryGetScopeAndComposeSubst(expression, subst);
        reached && scope::isHomonymousScopes(*this, *reached->second))
      for (const declSubst* ds : reached->second->lookUpDS_inScopeOnly_nd(*reached->first, ident)) found.push_back(ds);
  return found;
}

declSubstList eClassDeclaration::lookUpDS_inscope_and_supports_nd(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found = lookUpDS_inScopeOnly_nd_base(subst, ident);
  if (const eScopeExpr* expression = constructionExpr())
    if (auto reached = tryGetScopeAndComposeSubst(expression, subst))
      for (const declSubst* ds : reached->second->lookUpDS_inscope_and_supports_nd(*reached->first, ident))
        found.push_back(ds);
  return found;
}

std::u16string eClassDeclaration::gen_getExternalName() const {
  return u"class$" + const_cast<eClassDeclaration*>(this)->message();
}

referedEntity* eClassDeclaration::gen_GetMainVTableReferedEntity() {
  if (!mainVTableReferedEntity_det_)
    mainVTableReferedEntity_det_ = referedEntity::_create_named(ctx(), gen_getExternalName() + u"$vtable$");
  return mainVTableReferedEntity_det_;
}

referedEntity* eClassDeclaration::gen_GetInitObjectPredicateReferedEntity() {
  if (!initObjectPredicateReferedEntity_det_)
    initObjectPredicateReferedEntity_det_ =
        referedEntity::_create_named(ctx(), message() + u"?_initObject@" + u"@@QAGXQAV1@H@Z");
  return initObjectPredicateReferedEntity_det_;
}

referedEntity* eClassDeclaration::gen_GetInternalFinalizerReferedEntity() {
  if (!internalFinalizerReferedEntity_det_)
    internalFinalizerReferedEntity_det_ =
        referedEntity::_create_named(ctx(), message() + u"?_InternalFinalizer@" + u"@@QAGXQAV1@@Z");
  return internalFinalizerReferedEntity_det_;
}

void eClassDeclaration::finish_compile1Source() {
  eScopeSupport::finish_compile1Source();
  mainVTableReferedEntity_det_ = nullptr;
  initObjectPredicateReferedEntity_det_ = nullptr;
  internalFinalizerReferedEntity_det_ = nullptr;
}

}  // namespace zrk::compiler
