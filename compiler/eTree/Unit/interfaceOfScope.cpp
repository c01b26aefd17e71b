#include "compiler/eTree/Unit/interfaceOfScope.h"

#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Texts/typeTexts.h"

namespace zrk::compiler::eTools {

namespace {

eInterfaceDefinition* constructionInterfaceOf(eScopeSupport* scope) {
  auto* classDeclaration = static_cast<eClassDeclaration*>(scope);
  const eTypeExpression* type = classDeclaration ? classDeclaration->tryGetFormalConstructionType() : nullptr;
  auto* object = type ? type->as<eTypeExpression::objectType>() : nullptr;
  eScopeSupport* interface = object ? eScopeSupport::scopeObject(object->scope) : nullptr;
  return interface ? static_cast<eInterfaceDefinition*>(interface->isInterfaceDefinition()) : nullptr;
}

}  // namespace

eInterfaceDefinition* tryGetInterface(eScopeSupport& scope) {
  if (eScopeSupport* interface = scope.isInterfaceDefinition()) return static_cast<eInterfaceDefinition*>(interface);
  if (eScopeSupport* classDeclaration = scope.isClassDeclaration()) return constructionInterfaceOf(classDeclaration);
  if (eScopeSupport* implementation = scope.isClassImplementation())
    return constructionInterfaceOf(implementation->tryGetClassDeclaration());
  return nullptr;
}

const eMemberDeclaration* tryGetInterfaceDomain(eScopeSupport& scope) {
  eInterfaceDefinition* interface = tryGetInterface(scope);
  return interface ? interface->getInterfaceDomain() : nullptr;
}

const eMemberDeclaration* mustGetInterfaceDomain(eScopeSupport& scope) {
  if (const eMemberDeclaration* domain = tryGetInterfaceDomain(scope)) return domain;
  scope.context().internalError(scope.getCursor().where, u"Cannot receive interface domain from scope '%s'",
                                {scope2NameArity2(scope.eNamespace(), scope.originalName(), scope.arity())});
}

}  // namespace zrk::compiler::eTools
