// Finding an interface or class by a written scope expression.
#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::unit {

namespace {

// A path that starts at the root and the same path without the root name
// are one path.
namespacePath fromRoot(namespacePath path) {
  return eTools::startsFromRootNamespaceName(path) ? path.tail() : path;
}

bool samePath(namespacePath a, namespacePath b) { return eTools::isEqual_eNamespace(fromRoot(a), fromRoot(b)); }

bool isRoot(namespacePath path) { return fromRoot(path).empty(); }

// prefix followed by rest equals path.
bool isJoined(namespacePath path, namespacePath prefix, namespacePath rest) {
  prefix = fromRoot(prefix);
  path = fromRoot(path);
  if (path.size() != prefix.size() + rest.size()) return false;
  for (const eNamespaceName* name : prefix) {
    if (name->symbol != path.front()->symbol) return false;
    path = path.tail();
  }
  return eTools::isEqual_eNamespace(path, rest);
}

// The written path is what remains of the context path after one or more
// of its leading components.
bool isTrailingPart(namespacePath written, namespacePath context) {
  context = fromRoot(context);
  written = fromRoot(written);
  while (!context.empty()) {
    context = context.tail();
    if (eTools::isEqual_eNamespace(written, context)) return true;
  }
  return false;
}

// A path written from the root is taken as written.
bool matchesWrittenPath(namespacePath path, namespacePath written, eCompilationUnit::namespaceContext context) {
  if (samePath(path, written)) return true;
  if (eTools::startsFromRootNamespaceName(written)) return false;
  return std::any_of(context.begin(), context.end(), [&](namespacePath y) {
    return isJoined(path, y, fromRoot(written)) || (samePath(path, y) && isTrailingPart(written, y));
  });
}

namespacePath namespaceOf(const eScopeSupport* scope) { return scope ? scope->eNamespace() : namespacePath{}; }

// The one candidate that lies in one of the paths; null when none or more.
template <class Scope>
Scope* onlyOneIn(const std::vector<Scope*>& found, std::span<const namespacePath> paths) {
  Scope* one = nullptr;
  for (Scope* candidate : found)
    if (std::any_of(paths.begin(), paths.end(), [&](namespacePath p) { return samePath(candidate->eNamespace(), p); })) {
      if (one) return nullptr;
      one = candidate;
    }
  return one;
}

}  // namespace

template <class Scope>
std::vector<Scope*> eCompilationUnit::candidates(const eScopeExpr* scope, namespaceContext context,
                                                 eScopeSupport* (eScopeSupport::*kind)()) const {
  std::vector<Scope*> found;
  for (eScopeSupport* x : findScope_nd(scope->symbol))
    if (x->isVisible() && (x->*kind)() && matchesWrittenPath(x->eNamespace(), scope->namespace_, context))
      found.push_back(static_cast<Scope*>(x));
  return found;
}

template <class Scope>
Scope* eCompilationUnit::choose(const std::vector<Scope*>& found, const eScopeExpr* scope, namespaceContext context,
                                eScopeSupport* current) {
  if (found.empty()) return nullptr;
  if (found.size() == 1) return found.front();
  namespacePath here = namespaceOf(current);
  bool onlyHereOrRoot =
      std::all_of(context.begin(), context.end(), [&](namespacePath p) { return samePath(p, here) || isRoot(p); });
  if (onlyHereOrRoot)
    if (Scope* one = onlyOneIn(found, std::span<const namespacePath>(&here, 1))) return one;
  if (current) {
    std::vector<namespacePath> opened = current->explicitlyOpenedNamespaceList();
    if (!opened.empty())
      if (Scope* one = onlyOneIn(found, std::span<const namespacePath>(opened))) return one;
  }
  MessageManager& messages = ctx().messages();
  messages.errorAndContinue(scope->info->getCursor().where,
                            message(MessageKind::usingAmbiguousName, {eTools::scopeExpr2Message(scope)}));
  messages.seeAlso(found[0]->getCursor().where);
  messages.seeAlso(found[1]->getCursor().where);
  return found.front();
}

eInterfaceDefinition* eCompilationUnit::lookUpInterface_silent(const eScopeExpr* scope, namespaceContext context,
                                                               eScopeSupport* current) {
  return choose(candidates<eInterfaceDefinition>(scope, context, &eScopeSupport::isInterfaceDefinition), scope,
                context, current);
}

eClassDeclaration* eCompilationUnit::lookUpClass_silent(const eScopeExpr* scope, namespaceContext context,
                                                        eScopeSupport* current) {
  return choose(candidates<eClassDeclaration>(scope, context, &eScopeSupport::isClassDeclaration), scope, context,
                current);
}

eScopeSupport* eCompilationUnit::lookUpClassOrInterface_silent(const eScopeExpr* scope, namespaceContext context,
                                                               eScopeSupport* current) {
  namespacePath here = namespaceOf(current);
  auto inHere = [&](const eScopeSupport* s) { return s && samePath(s->eNamespace(), here); };
  if (eClassDeclaration* classDeclaration = lookUpClass_silent(scope, context, current)) {
    if (isRoot(here) || inHere(classDeclaration)) return classDeclaration;
    eInterfaceDefinition* interface = lookUpInterface_silent(scope, context, current);
    if (inHere(interface)) return interface;
    return classDeclaration;
  }
  if (eInterfaceDefinition* interface = lookUpInterface_silent(scope, context, current)) {
    if (isRoot(here) || inHere(interface)) return interface;
    eClassDeclaration* classDeclaration = lookUpClass_silent(scope, context, current);
    if (inHere(classDeclaration)) return classDeclaration;
    return interface;
  }
  return nullptr;
}

template <class Scope>
Scope* eCompilationUnit::reportNotFound(Scope* found, const eScopeExpr* scope, std::u16string_view kind) {
  if (!found)
    ctx().messages().errorAndContinue(
        scope->info->getCursor().where,
        message(MessageKind::scopeNotFound, {std::u16string(kind), eTools::scopeExpr2NameArity(scope)}));
  return found;
}

eInterfaceDefinition* eCompilationUnit::lookUpInterface(const eScopeExpr* scope, namespaceContext context,
                                                        eScopeSupport* current) {
  return reportNotFound(lookUpInterface_silent(scope, context, current), scope, u"interface");
}

eClassDeclaration* eCompilationUnit::lookUpClass(const eScopeExpr* scope, namespaceContext context,
                                                 eScopeSupport* current) {
  return reportNotFound(lookUpClass_silent(scope, context, current), scope, u"class");
}

eScopeSupport* eCompilationUnit::lookUpClassOrInterface(const eScopeExpr* scope, namespaceContext context,
                                                        eScopeSupport* current) {
  return reportNotFound(lookUpClassOrInterface_silent(scope, context, current), scope, u"class/interface");
}

bool eCompilationUnit::existsClassOrInterface(const eScopeExpr* scope, namespaceContext context) const {
  return !candidates<eClassDeclaration>(scope, context, &eScopeSupport::isClassDeclaration).empty() ||
         !candidates<eInterfaceDefinition>(scope, context, &eScopeSupport::isInterfaceDefinition).empty();
}

}  // namespace zrk::compiler::unit
