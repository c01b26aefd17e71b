#include "compiler/eTree/Unit/interfaceOfScope.h"

#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler::eTools {

namespace {

eScopeSupport* constructionInterfaceOf(eScopeSupport* classDeclaration) {
  eScopeSupport* interface = classDeclaration ? classDeclaration->tryGetConstructionInterface() : nullptr;
  return interface ? interface->isInterfaceDefinition() : nullptr;
}

}  // namespace

eScopeSupport* tryGetInterface(eScopeSupport& scope) {
  if (eScopeSupport* interface = scope.isInterfaceDefinition()) return interface;
  if (eScopeSupport* classDeclaration = scope.isClassDeclaration()) return constructionInterfaceOf(classDeclaration);
  if (eScopeSupport* implementation = scope.isClassImplementation())
    return constructionInterfaceOf(implementation->tryGetClassDeclaration());
  return nullptr;
}

const eMemberDeclaration* tryGetInterfaceDomain(eScopeSupport& scope) {
  eScopeSupport* interface = tryGetInterface(scope);
  if (!interface) return nullptr;
  auto* unit = dynamic_cast<unit::eCompilationUnit*>(interface->compilationUnit());
  const eMemberDeclaration* domain = unit ? unit->tryGetInterfaceDomain(*interface) : nullptr;
  if (!domain) runTimeErrors::raiseSingleFactHasNoValue(u"interfaceDomain", u"eInterfaceDefinition");
  return domain;
}

const eMemberDeclaration* mustGetInterfaceDomain(eScopeSupport& scope) {
  if (const eMemberDeclaration* domain = tryGetInterfaceDomain(scope)) return domain;
  scope.context().internalError(scope.getCursor().where, u"Cannot receive interface domain from scope '%s'",
                                {scope2NameArity2(scope.eNamespace(), scope.originalName(), scope.arity())});
}

}  // namespace zrk::compiler::eTools
