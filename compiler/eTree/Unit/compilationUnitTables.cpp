#include <algorithm>
#include <string>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Attribute/deprecateAttribute.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/scope.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/Unit/typeVariableLocalisation.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::unit {

eCompilationUnit::eCompilationUnit(eTreeContext& ctx, const syntax::cursor& c) : eBaseInfo(ctx, c), namesTable(ctx) {}

// --- Registration ---

void eCompilationUnit::fileScope(eScopeSupport& scope) {
  addScope(scope);
  scope.compilationUnit(this);
}

void eCompilationUnit::addInterfaceDefinition(eInterfaceDefinition& interface) {
  fileScope(interface);
  interface_db_.push_back(&interface);
  interfaceByName_.emplace(interface.name(), &interface);
  declareInterfaceDomain(interface);
}

void eCompilationUnit::declareInterfaceDomain(eInterfaceDefinition& interface) {
  eClassDeclaration& global = getGlobalClassDeclaration();
  eTreeContext& c = ctx();
  Symbol name = intern(eTools::namespace2DeclarationName(interface.eNamespace()) + std::u16string(interface.name().text()));
  ListBuilder parameters(c.arena());
  for (const eTypeVariable* parameter : interface.parameterList())
    parameters.append(eTools::makeTypeVariablesLocal_typeVariable(c, parameter));
  ListBuilder attributes(c.arena());
  if (!interface.attributeList().empty()) {
    if (attribute* deprecated = interface.isDeprecated())
      attributes.append(deprecateAttribute::_new_deprecated(c, eTools::copyTerm(c, deprecated->attributeTerm())));
    if (attribute* retired = interface.isRetired())
      attributes.append(deprecateAttribute::_new_retired(c, eTools::copyTerm(c, retired->attributeTerm())));
  }
  List<const eTypeVariable*> localParameters = parameters.list<const eTypeVariable*>();
  auto* info = eDomainInfo::_new_interface(c, interface.getCursor(), static_cast<int32_t>(interface.arity()), name,
                                           c.keepText(interface.message()), global, interface, localParameters,
                                           attributes.list<attribute*>());
  const eMemberDeclaration* domain = eTree::make<eMemberDeclaration::domain>(c, info, localParameters);
  info->initialAttributesSemantic(domain);
  global.namesTable::addDomain(domain);
  interface.setInterfaceDomain(domain);
}

void eCompilationUnit::addObjectInterfaceDefinition(eInterfaceDefinition& interface) {
  addInterfaceDefinition(interface);
  objectInterface_fv_ = &interface;
}

void eCompilationUnit::addClassDeclaration(eClassDeclaration& classDeclaration) {
  fileScope(classDeclaration);
  class_db_.push_back(&classDeclaration);
  classByName_.emplace(classDeclaration.name(), &classDeclaration);
}

void eCompilationUnit::addGlobalClassDeclaration(eClassDeclaration& classDeclaration) {
  addClassDeclaration(classDeclaration);
  globalClass_fv_ = &classDeclaration;
}

void eCompilationUnit::addBuiltinClassDeclaration(eClassDeclaration& classDeclaration) {
  addClassDeclaration(classDeclaration);
  builtinClass_fv_ = &classDeclaration;
}

void eCompilationUnit::addClassImplementation(eClassImplementation& implementation) {
  implementation.compilationUnit(this);
  delayedImplementation_nd_.insert(delayedImplementation_nd_.begin(), &implementation);
}

void eCompilationUnit::actualizeImplementationsTable() {
  implementation_db_.insert(implementation_db_.end(), delayedImplementation_nd_.begin(),
                            delayedImplementation_nd_.end());
  delayedImplementation_nd_.clear();
}

void eCompilationUnit::addNamespace(namespacePath path) {
  if (std::none_of(namespace_db_.begin(), namespace_db_.end(),
                   [&](namespacePath known) { return eTools::isEqual_eNamespace(known, path); }))
    namespace_db_.push_back(path);
}

bool eCompilationUnit::isDuplicatedDirective(const eScopeExpr* scope, std::u16string_view operation,
                                             const std::function<bool(const eScopeExpr*)>& sameAs) {
  if (!scope->arguments.empty())
    ctx().messages().notImplemented(u"eCompilationUnit", operation,
                                    eTools::getCursor_eTypeExpression(scope->arguments.front()).where,
                                    u"Scope expressions with arguments");
  if (!sameAs(scope)) return false;
  ctx().messages().warning(scope->info->getCursor().where,
                           message(MessageKind::duplNameInScopesList, {std::u16string(scope->string)}));
  return true;
}

namespace {

bool sameNameAndPath(const eScopeExpr* a, const eScopeExpr* b) {
  return a->symbol == b->symbol && eTools::isEqual_eNamespace(a->namespace_, b->namespace_);
}

}  // namespace

void eCompilationUnit::addExportClassesWithCheck(const eScopeExpr* scope) {
  auto known = [&](const eScopeExpr* s) {
    return std::any_of(exportClasses_db_.begin(), exportClasses_db_.end(),
                       [&](const eScopeExpr* e) { return sameNameAndPath(e, s); });
  };
  if (!isDuplicatedDirective(scope, u"addExportClassesWithCheck", known)) exportClasses_db_.push_back(scope);
}

void eCompilationUnit::addExternallyClassesWithCheck(externalScope scope) {
  auto known = [&](const eScopeExpr* s) {
    return std::any_of(externallyClasses_db_.begin(), externallyClasses_db_.end(),
                       [&](const externalScope& e) { return sameNameAndPath(e.scope, s); });
  };
  if (!isDuplicatedDirective(scope.scope, u"addExternallyClassesWithCheck", known))
    externallyClasses_db_.push_back(scope);
}

// --- Single values ---

namespace {

template <class Scope>
Scope& mustHave(Scope* value, std::u16string_view fact) {
  if (!value) runTimeErrors::raiseSingleFactHasNoValue(fact, u"decl_db");
  return *value;
}

}  // namespace

eClassDeclaration& eCompilationUnit::getGlobalClassDeclaration() const {
  return mustHave(globalClass_fv_, u"globalClass_fv");
}
eClassDeclaration& eCompilationUnit::getBuiltinClassDeclaration() const {
  return mustHave(builtinClass_fv_, u"builtinClass_fv");
}
eInterfaceDefinition& eCompilationUnit::getObjectInterfaceDefinition() const {
  return mustHave(objectInterface_fv_, u"objectInterface_fv");
}

ePredicateInfo* eCompilationUnit::tryGetGoalInfo() {
  if (goalPredicateInfo_det_) return *goalPredicateInfo_det_;
  if (!globalClass_fv_) return nullptr;
  lookUpIdent goal{intern(u"_zarnik_goal"), 0,
                   lookUpKind::nodomain(returnKind::noMatterReturnKind, parenthesesKind::noMatterParenthesKind,
                                        isObjectKind::noMatterIsObject),
                   reportError::none()};
  std::vector<const eMemberDeclaration*> found = globalClass_fv_->lookUp_inScopeOnly(goal);
  if (found.size() != 1) return nullptr;
  auto* predicate = found.front()->as<eMemberDeclaration::predicate>();
  if (!predicate) return nullptr;
  goalPredicateInfo_det_ = predicate->info;
  return predicate->info;
}

// --- Enumerations ---

namespace {

template <class Scope, class Keep>
std::vector<Scope*> visible(const std::vector<Scope*>& table, Keep keep) {
  std::vector<Scope*> result;
  for (Scope* scope : table)
    if (scope->isVisible() && keep(*scope)) result.push_back(scope);
  return result;
}

bool any(const eScopeSupport&) { return true; }
bool isNew(const eScopeSupport& scope) { return scope.recyclingState() == recyclingState::rs_noProcessed; }
bool isProcessed(const eScopeSupport& scope) { return !isNew(scope); }

template <class Scope>
void append(std::vector<eScopeSupport*>& to, const std::vector<Scope*>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

template <class Tree>
auto named(const Tree& tree, Symbol name) {
  std::vector<typename Tree::mapped_type> result;
  auto [from, to] = tree.equal_range(name);
  for (auto it = from; it != to; ++it)
    if (it->second->isVisible()) result.push_back(it->second);
  return result;
}

}  // namespace

std::vector<eInterfaceDefinition*> eCompilationUnit::_getInterfaceDefinition_nd() const {
  return visible(interface_db_, any);
}
std::vector<eInterfaceDefinition*> eCompilationUnit::_getNamedInterfaceDefinition_nd(Symbol name) const {
  return named(interfaceByName_, name);
}
std::vector<eClassDeclaration*> eCompilationUnit::_getClassDeclaration_nd() const { return visible(class_db_, any); }
std::vector<eClassDeclaration*> eCompilationUnit::_getNamedClassDeclaration_nd(Symbol name) const {
  return named(classByName_, name);
}

std::vector<eScopeSupport*> eCompilationUnit::_getScope_nd() const {
  std::vector<eScopeSupport*> all = _getScopeDeclaration_nd();
  append(all, implementation_db_);
  return all;
}

std::vector<eScopeSupport*> eCompilationUnit::_getScopeDeclaration_nd() const {
  std::vector<eScopeSupport*> all;
  append(all, visible(interface_db_, any));
  append(all, visible(class_db_, any));
  return all;
}

std::vector<eInterfaceDefinition*> eCompilationUnit::_getInterfaceDefinitionNew_nd() const {
  return visible(interface_db_, isNew);
}
std::vector<eClassDeclaration*> eCompilationUnit::_getClassDeclarationNew_nd() const {
  return visible(class_db_, isNew);
}

std::vector<eScopeSupport*> eCompilationUnit::_getScopeDeclarationNew_nd() const {
  std::vector<eScopeSupport*> all;
  append(all, visible(class_db_, isNew));
  append(all, visible(interface_db_, isNew));
  return all;
}

std::vector<eScopeSupport*> eCompilationUnit::_getScopeNew_nd() const {
  std::vector<eScopeSupport*> all;
  for (eScopeSupport* scope : _getScope_nd())
    if (isNew(*scope)) all.push_back(scope);
  return all;
}

std::vector<eScopeSupport*> eCompilationUnit::_getProcessedScopeDeclaration_nd() const {
  std::vector<eScopeSupport*> all;
  append(all, visible(interface_db_, isProcessed));
  append(all, visible(class_db_, isProcessed));
  return all;
}

eClassImplementation* eCompilationUnit::isClassImplementation_maybeDelayed(const eScopeSupport& scope) const {
  for (const std::vector<eClassImplementation*>* table : {&delayedImplementation_nd_, &implementation_db_})
    for (eClassImplementation* implementation : *table)
      if (scope::isHomonymousScopes(*implementation, scope)) return implementation;
  return nullptr;
}

eCompilationUnit::getScopeFunction_nd eCompilationUnit::receiveGetScopeFunction(bool implementations) const {
  if (implementations)
    return [this] {
      std::vector<eScopeSupport*> all;
      append(all, implementation_db_);
      return all;
    };
  return [this] { return _getScopeNew_nd(); };
}

void eCompilationUnit::rewriteClauseFamily(const eClassImplementation::clauseRewriter& rewriter) {
  for (eClassImplementation* implementation : implementation_db_) implementation->rewriteClauseFamily(rewriter);
}

}  // namespace zrk::compiler::unit
