#include "compiler/eTree/Unit/scopeNameConflicts.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/scope.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"

namespace zrk::compiler::conflictChecker {

namespace {

// The cursor of the first scope of the list homonymous with the scope and
// passing the test.
template <class Scope, class Test>
std::optional<syntax::cursor> firstHomonymous(const eScopeSupport& scope, const std::vector<Scope*>& scopes, Test test) {
  for (const Scope* other : scopes)
    if (scope::isHomonymousScopes(*other, scope) && test(*other)) return other->getCursor();
  return std::nullopt;
}

bool always(const eScopeSupport&) { return true; }
// The class names no construction interface.
bool constructsNoObjects(const eClassDeclaration& classDeclaration) {
  return classDeclaration.constructionInterface()->as<eScopeExprOpt::noScope>() != nullptr;
}

bool reportIfAny(eScopeSupport& scope, std::optional<syntax::cursor> other) {
  if (!other) return true;
  reportScopeNameConflict(scope, *other);
  return false;
}

}  // namespace

bool checkClassUnitNamesConflict(eClassDeclaration& classDeclaration, const unit::eCompilationUnit& unit) {
  Symbol name = classDeclaration.name();
  std::optional<syntax::cursor> other =
      firstHomonymous(classDeclaration, unit._getNamedClassDeclaration_nd(name), always);
  if (!other && constructsNoObjects(classDeclaration))
    other = firstHomonymous(classDeclaration, unit._getNamedInterfaceDefinition_nd(name), always);
  if (!other) other = _ifScopeUnitNamespaceConflict(classDeclaration, unit);
  return reportIfAny(classDeclaration, other);
}

bool checkInterfaceUnitNamesConflict(eInterfaceDefinition& interface, const unit::eCompilationUnit& unit) {
  std::optional<syntax::cursor> other =
      firstHomonymous(interface, unit._getNamedClassDeclaration_nd(interface.name()), constructsNoObjects);
  if (!other) other = firstHomonymous(interface, unit._getNamedInterfaceDefinition_nd(interface.name()), always);
  if (!other) other = _ifScopeUnitNamespaceConflict(interface, unit);
  return reportIfAny(interface, other);
}

bool checkImplementUnitNamesConflict(eClassImplementation& implementation, const unit::eCompilationUnit& unit) {
  return reportIfAny(implementation, firstHomonymous(implementation, unit._getDelayedClassImplementation_nd(), always));
}

void checkClassAndInterfaceConflicts(eClassDeclaration& classDeclaration, const eInterfaceDefinition& interface,
                                     const unit::eCompilationUnit& unit) {
  for (const eScopeSupport* other : unit._getInterfaceDefinition_nd())
    if (other != &interface && scope::isHomonymousScopes(*other, classDeclaration))
      reportScopeNameConflict(classDeclaration, other->getCursor());
}

void reportScopeNameConflict(eScopeSupport& scope, const syntax::cursor& other) {
  MessageManager& messages = scope.context().messages();
  messages.errorAndContinue(scope.getCursor().where,
                            message(MessageKind::duplicatedScopeOrNamespace, {scope.nameWithNamespace()}));
  messages.seeAlso(other.where);
}

std::optional<syntax::cursor> _ifScopeUnitNamespaceConflict(const eScopeSupport& scope, const unit::eCompilationUnit& unit) {
  namespacePath path = scope.eNamespace();
  if (eTools::startsFromRootNamespaceName(path)) path = path.tail();
  if (path.empty()) return std::nullopt;
  for (namespacePath known : unit._getNamespace_nd()) {
    if (eTools::startsFromRootNamespaceName(known)) known = known.tail();
    std::optional<namespacePath> rest = _isNamespacePrefix(path, known);
    if (rest && !rest->empty() && rest->front()->symbol == scope.name()) return rest->front()->cursor;
  }
  return std::nullopt;
}

std::optional<namespacePath> _isNamespacePrefix(namespacePath prefix, namespacePath path) {
  for (const eNamespaceName* name : prefix) {
    if (path.empty() || !eTools::isEqual_eNamespaceName(name, path.front())) return std::nullopt;
    path = path.tail();
  }
  return path;
}

}  // namespace zrk::compiler::conflictChecker
