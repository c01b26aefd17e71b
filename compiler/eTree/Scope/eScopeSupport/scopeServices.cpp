// The small services a scope gives: type substitutions of its parameters,
// retirement and deprecation, constructors, operator-in implementation
// predicates, dependencies, browse references, the conversions to the
// concrete kind, its code entity and texts, and the end of a source file.
#include "compiler/eTree/DeclInfo/referedEntity.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

List<const eTypeExpression*> eScopeSupport::getActualArgList(List<const eTypeExpression*> arguments) {
  if (!arguments.empty()) return arguments;
  ListBuilder fresh(ctx().arena());
  for (size_t i = 0; i < arity(); ++i) fresh.append(eTools::mk_eTypeMetaVariable(ctx(), u"G").type);
  return fresh.list<const eTypeExpression*>();
}

// A scope without type parameters maps nothing: its substitution is the
// shared empty one (a look-up through it makes no new substitution).
typeSubstitution* eScopeSupport::getTypeSubstitution(List<const eTypeExpression*> arguments) {
  if (parameterList_.empty() && arguments.empty()) return typeSubstitution::null(ctx());
  return typeSubstitution::_new(ctx(), getCursor(), parameterList_, getActualArgList(arguments));
}

typeSubstitution* eScopeSupport::composeTypeSubstitution(List<const eTypeExpression*> arguments,
                                                        typeSubstitution& outer) {
  if (parameterList_.empty() && arguments.empty()) return typeSubstitution::null(ctx());
  return typeSubstitution::_new_compose(ctx(), getCursor(), parameterList_, getActualArgList(arguments), outer);
}

std::optional<std::pair<typeSubstitution*, eScopeSupport*>> eScopeSupport::tryGetScopeAndComposeSubst(
    const eScopeExpr* expression, typeSubstitution& outer) {
  const eScopeExpr* application = expression;
  eScopeSupport* scope = application->info->tryGetScope();
  if (!scope || scope->errorFlag() || scope->arity() != application->arguments.size()) return std::nullopt;
  return std::pair{scope->composeTypeSubstitution(application->arguments, outer), scope};
}

std::span<attribute* const> eScopeSupport::effectiveAttributes() {
  if (isClassImplementation())
    if (eScopeSupport* declaration = tryGetClassDeclaration()) return declaration->attributeList();
  return attributeList();
}

attribute* eScopeSupport::isRetired() {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Retired, effectiveAttributes());
}

attribute* eScopeSupport::isDeprecated() {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Deprecated, effectiveAttributes());
}

std::vector<attributeKind> eScopeSupport::ignoredAttributes_forOnUseCheck() {
  if (isRetired()) return {attributeKind::ak_Retired, attributeKind::ak_Deprecated};
  if (isDeprecated()) return {attributeKind::ak_Deprecated};
  return {};
}

bool eScopeSupport::hasConstructor() const {
  for (const eMemberDeclaration* member : getMemberDeclaration_nd())
    if (eTools::is_Constructor(member)) return true;
  return false;
}

void eScopeSupport::registerOperatorInImplementationPredicate(basicTypes::specialPredicates kind,
                                                              const eMemberDeclaration* member) {
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  if (!predicate)
    ctx().internalError(eTools::getMemberInfo(member)->getCursor().where, u"Predicate is expected: '%s'",
                        {eTools::member2Message(member)});
  operatorInImplementPredicateMap_[predicate->info->serial()] = {kind, member};
}

std::vector<const eMemberDeclaration*> eScopeSupport::getOperatorInImplementationPredicate_nd(
    basicTypes::specialPredicates kind) const {
  std::vector<const eMemberDeclaration*> found;
  for (const auto& [serial, entry] : operatorInImplementPredicateMap_)
    if (entry.first == kind) found.push_back(entry.second);
  return found;
}

void eScopeSupport::addDependencyFromScope(eScopeSupport& scope, const syntax::cursor& at) {
  if (&scope == this) return;
  dependentFromScopesStory_.try_emplace(scope.serial(), &scope, ctx().keepCursor(at));
}

std::vector<std::pair<eScopeSupport*, syntax::cursor>> eScopeSupport::getDependencyFromScope_nd() const {
  std::vector<std::pair<eScopeSupport*, syntax::cursor>> all;
  for (const auto& [serial, entry] : dependentFromScopesStory_) all.push_back(entry);
  return all;
}

eScopeSupport& eScopeSupport::mustGet(eScopeSupport* (eScopeSupport::*getter)(), std::u16string_view text) {
  if (eScopeSupport* scope = (this->*getter)()) return *scope;
  ctx().internalError(getCursor().where, text);
}

eScopeSupport& eScopeSupport::mustGetInterfaceDefinition() {
  return mustGet(&eScopeSupport::isInterfaceDefinition, u"Is not an interface");
}
eScopeSupport& eScopeSupport::mustGetClassDeclaration() {
  return mustGet(&eScopeSupport::isClassDeclaration, u"Is not a class");
}
eScopeSupport& eScopeSupport::mustGetClassImplementation() {
  return mustGet(&eScopeSupport::isClassImplementation, u"Is not an implementation");
}

referedEntity* eScopeSupport::gen_getReferedEntity() {
  if (!referedEntity_det_) referedEntity_det_ = referedEntity::_create_named(ctx(), gen_getExternalName());
  return referedEntity_det_;
}

std::u16string eScopeSupport::nameWithNamespace() const {
  return eTools::namespace2Message(eNamespace_) + std::u16string(originalName_);
}

std::u16string eScopeSupport::message() { return message(*typeSubstitution::null(ctx())); }

std::u16string eScopeSupport::message(typeSubstitution& subst) {
  return nameWithNamespace() + eTools::typeExpressionList2Message(subst.substitute_list(parameterList_typeExpression()));
}

bool eScopeSupport::isParameterFromDeclaration(const eTypeVariable* variable) {
  auto* named = variable->as<eTypeVariable::name>();
  if (!named || !named->prefixed) return false;
  for (const eTypeVariable* parameter : parameterList_)
    if (auto* p = parameter->as<eTypeVariable::name>(); p && p->prefixed && p->symbol == named->symbol) {
      p->info->isUsed(true);
      return true;
    }
  return false;
}

void eScopeSupport::finish_compile1Source() {
  isVisible(false);
  referedEntity_det_ = nullptr;
  for (const eMemberDeclaration* member : getMemberDeclaration_nd()) eTools::getMemberInfo(member)->finish_compile1Source();
  referedMember_nd_.clear();
}

}  // namespace zrk::compiler
