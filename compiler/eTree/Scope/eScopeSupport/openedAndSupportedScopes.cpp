// What a scope opens and supports: the opened scopes and namespaces, the
// check of unused opens, the supported interfaces and the super types.
#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeTools/typeApplications.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

namespace {

bool isRootName(Symbol name) { return name == intern(u"\\"); }

// Equal as terms: every field, cursors included.
bool equalTerms(namespacePath a, namespacePath b) {
  auto x = a.begin(), y = b.begin();
  for (; x != a.end() && y != b.end(); ++x, ++y)
    if (!eTree::equalValues(*x, *y)) return false;
  return x == a.end() && y == b.end();
}
bool equalTerms(List<const eTypeExpression*> a, List<const eTypeExpression*> b) {
  auto x = a.begin(), y = b.begin();
  for (; x != a.end() && y != b.end(); ++x, ++y)
    if (!eTree::equalValues(*x, *y)) return false;
  return x == a.end() && y == b.end();
}

const eScopeExpr* application(const eScopeExpr* expression) { return expression; }

eScopeSupport* resolved(const eScopeExpr* expression) { return application(expression)->info->tryGetScope(); }

void updateList(std::vector<const eScopeExpr*>& list, const std::function<const eScopeExpr*(const eScopeExpr*)>& update) {
  std::vector<const eScopeExpr*> removed;
  removed.swap(list);
  for (const eScopeExpr* expression : removed) list.push_back(update(expression));
}

}  // namespace

void eScopeSupport::initOpenedNamespaceList(namespacePath path) {
  namespacePath root =
      eTree::makeList(ctx(), {eTools::mk_RootNamespaceName(ctx(), eBaseInfo::getPredefined(ctx())->getCursor())});
  if (path.empty() || eTools::isRootNamespace(path))
    openedNamespaceList_ = {root};
  else
    openedNamespaceList_ = {path, root};
  implicitlyOpenedNamespaceList_ = openedNamespaceList_;
}

void eScopeSupport::addOpenedScope(const eScopeExpr* opened) {
  auto* expression = application(opened);
  if (!isRootName(expression->symbol)) {
    openedScope_db_.push_back(opened);
    return;
  }
  if (!expression->arguments.empty())
    ctx().messages().notImplemented(u"eScopeSupport", u"addOpenedScope",
                                    eTools::getCursor_eTypeExpression(expression->arguments.front()).where,
                                    u"Scope expressions with arguments");
  namespacePath path = expression->namespace_;
  if (!eTools::startsFromRootNamespaceName(path)) {
    ListBuilder absolute(ctx().arena());
    absolute.append(eTools::mk_RootNamespaceName(ctx(), eTools::getCursor_eNamespace(path)));
    absolute.appendAll(path);
    path = absolute.list<const eNamespaceName*>();
  }
  addOpenedNamespace(path);
}

void eScopeSupport::addOpenedNamespace(namespacePath path) {
  std::erase_if(implicitlyOpenedNamespaceList_, [&](namespacePath p) { return eTools::isEqual_eNamespace(p, path); });
  for (namespacePath p : openedNamespaceList_)
    if (eTools::isEqual_eNamespace(p, path)) return;
  openedNamespaceList_.push_back(path);
}

std::vector<namespacePath> eScopeSupport::explicitlyOpenedNamespaceList() const {
  std::vector<namespacePath> explicitly;
  for (namespacePath p : openedNamespaceList_)
    if (std::none_of(implicitlyOpenedNamespaceList_.begin(), implicitlyOpenedNamespaceList_.end(),
                     [&](namespacePath i) { return eTools::isEqual_eNamespace(i, p); }))
      explicitly.push_back(p);
  return explicitly;
}

void eScopeSupport::removeOpenedScope(const eScopeExpr* opened) {
  auto* e = application(opened);
  std::erase_if(openedScope_db_, [&](const eScopeExpr* candidate) {
    auto* c = application(candidate);
    return c->info == e->info && equalTerms(c->namespace_, e->namespace_) && equalTerms(c->arguments, e->arguments) &&
           c->symbol == e->symbol && c->string == e->string;
  });
}

void eScopeSupport::updateOpenedScopeList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update) {
  updateList(openedScope_db_, update);
}

void eScopeSupport::updateSupportedInterfaceList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update) {
  updateList(supportedInterface_db_, update);
}

void eScopeSupport::checkOpenedScopeList() {
  for (const eScopeExpr* opened : std::vector<const eScopeExpr*>(openedScope_db_))
    if (eScopeSupport* scope = resolved(opened); scope && !scope->errorFlag()) checkOneOpenedScope(*scope, opened);
}

bool eScopeSupport::isScopeDependencyRegistered(const eScopeSupport& scope) const {
  return std::any_of(dependentFromScopesStory_.begin(), dependentFromScopesStory_.end(),
                     [&](const auto& entry) { return entry.second.first == &scope; });
}

void eScopeSupport::checkOneOpenedScope(eScopeSupport& scope, const eScopeExpr* opened) {
  if (isScopeDependencyRegistered(scope)) return;
  syntax::cursor at = eTools::getCursor_eScopeExpr(opened);
  addDependencyFromScope(scope, at);
  if (needsSuperfluousOpenWarning(scope))
    ctx().messages().warning(at.where, compiler::message(MessageKind::superfluousOpeningOfScopeOrNamespace,
                                               {eTools::scopeExpr2Message(opened)}));
}

bool eScopeSupport::needsSuperfluousOpenWarning(eScopeSupport& scope) {
  if (unit_ && unit_->isEmbeddedScope(scope)) return false;
  // The warning kind the options give this number is that of the warnings
  // in general: no option names it and no default suppresses it.
  constexpr uint32_t superfluousOpening = 1000231;
  if (scope.isClass() && scope.name() == intern(u"core") &&
      ctx().state().options().getWarningKind(superfluousOpening) == Severity::warning &&
      eTools::isRootNamespace(scope.eNamespace()))
    return false;
  if (scope.isClassDeclaration())
    if (eScopeSupport* interface = scope.tryGetConstructionInterface())
      if (interface->name() == scope.name() && eTools::isEqual_eNamespace(interface->eNamespace(), scope.eNamespace()) &&
          isScopeDependencyRegistered(*interface))
        return false;
  return true;
}

std::vector<eScopeSupport*> eScopeSupport::getSupportedInterfaceScope_nd_base() const {
  std::vector<eScopeSupport*> scopes;
  for (const eScopeExpr* supported : supportedInterface_db_)
    if (eScopeSupport* scope = resolved(supported)) scopes.push_back(scope);
  return scopes;
}

std::vector<const eTypeExpression*> eScopeSupport::getImmediateSupportedFormalType_nd_base() const {
  std::vector<const eTypeExpression*> types;
  for (const eScopeExpr* supported : supportedInterface_db_)
    if (eScopeSupport* scope = resolved(supported))
      types.push_back(scope->mkObjectType(application(supported)->arguments));
  return types;
}

void eScopeSupport::breakRecursion_supportedInterface(const eScopeSupport& scope) {
  if (scope.arity() != 0)
    ctx().messages().notImplemented(u"eScopeSupport", u"breakRecursion_supportedInterface", scope.getCursor().where,
                                    u"Scope expressions with arguments");
  std::erase_if(supportedInterface_db_, [&](const eScopeExpr* supported) {
    auto* e = application(supported);
    return e->symbol == scope.name() && equalTerms(e->namespace_, scope.eNamespace());
  });
}

bool eScopeSupport::isSupportedInterface(const eScopeSupport& scope) {
  // Breadth of the search is each scope once: a supports cycle ends, and a
  // diamond of supports is not walked once per path.
  std::vector<eScopeSupport*> visited{this};
  std::vector<eScopeSupport*> pending{this};
  while (!pending.empty()) {
    eScopeSupport* current = pending.front();
    pending.erase(pending.begin());
    for (const eScopeExpr* supported : current->supportedInterface_db_)
      if (resolved(supported) == &scope) return true;
    for (eScopeSupport* next : current->getSupportedInterfaceScope_nd())
      if (std::find(visited.begin(), visited.end(), next) == visited.end()) {
        visited.push_back(next);
        pending.push_back(next);
      }
  }
  return false;
}

bool eScopeSupport::isFirstBranchSupportedInterface(const eScopeSupport& scope) {
  std::vector<const eScopeSupport*> visited;
  for (eScopeSupport* current = this; current;) {
    if (std::find(visited.begin(), visited.end(), current) != visited.end()) return false;
    visited.push_back(current);
    if (current->supportedInterface_db_.empty()) return false;
    const eScopeExpr* first = current->supportedInterface_db_.front();
    eScopeSupport* next = resolved(first);
    if (next == &scope) return true;
    if (!next) application(first)->info->_getScope();
    current = next;
  }
  return false;
}

bool eScopeSupport::isSuperType(const eTypeExpression* type) { return eTypeTools::isSubtype(mkObjectType(), type); }

std::vector<const eTypeExpression*> eScopeSupport::getImmediateSuperType_nd(List<const eTypeExpression*> arguments) {
  if (errorFlag()) return {};
  typeSubstitution* subst = typeSubstitution::_new(ctx(), getCursor(), parameterList_, arguments);
  std::vector<const eTypeExpression*> types;
  for (const eTypeExpression* formal : getImmediateSupportedFormalType_nd()) types.push_back(subst->substitute(formal));
  return types;
}

void eScopeSupport::superTypes(List<const eTypeExpression*> arguments, std::vector<const eScopeSupport*>& path,
                               std::vector<const eTypeExpression*>& out) {
  out.push_back(mkObjectType(arguments));
  path.push_back(this);
  for (const eTypeExpression* super : getImmediateSuperType_nd(arguments))
    if (auto* object = super->as<eTypeExpression::objectType>()) {
      eScopeSupport* scope = scopeObject(object->scope);
      if (scope && std::find(path.begin(), path.end(), scope) == path.end())
        scope->superTypes(object->arguments, path, out);
    }
  path.pop_back();
}

std::vector<const eTypeExpression*> eScopeSupport::getSuperType_nd(List<const eTypeExpression*> arguments) {
  std::vector<const eTypeExpression*> types;
  std::vector<const eScopeSupport*> path;
  superTypes(arguments, path, types);
  return types;
}

std::vector<const eTypeExpression*> eScopeSupport::getSuperTypeOnce_nd(List<const eTypeExpression*> arguments) {
  // Depth first in the order of getSuperType_nd, a type met again not
  // followed again: its super types came with its first path.
  std::vector<const eTypeExpression*> types;
  std::vector<std::pair<const eTypeExpression*, eScopeSupport*>> pending{{mkObjectType(arguments), this}};
  while (!pending.empty()) {
    auto [type, scope] = pending.back();
    pending.pop_back();
    auto* object = type->as<eTypeExpression::objectType>();
    bool seen = std::any_of(types.begin(), types.end(), [&](const eTypeExpression* t) {
      auto* o = t->as<eTypeExpression::objectType>();
      return o->scope == object->scope && eTypeTools::isEqual_eTypeExpression_list(o->arguments, object->arguments);
    });
    if (seen) continue;
    types.push_back(type);
    std::vector<const eTypeExpression*> supers = scope->getImmediateSuperType_nd(object->arguments);
    for (auto it = supers.rbegin(); it != supers.rend(); ++it)
      if (auto* super = (*it)->as<eTypeExpression::objectType>())
        if (eScopeSupport* next = scopeObject(super->scope)) pending.emplace_back(*it, next);
  }
  return types;
}

}  // namespace zrk::compiler
