#include "compiler/Semantics/TypeLinking/typeNameLinking.h"

#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::semantics {

namespace {

reportError _eTypeName2reportError(const scopeLinker& linker, const eTypeName* name) {
  if (linker.beSilent) return reportError::none();
  return reportError::at(name->info->getCursor(), eTools::typeName2Message(name));
}

// The scope a use of the declaration depends on: the declaring scope,
// except that an interface used as a type (an interface domain of the
// global class) is a use of the interface, whose type arguments are then
// linked too.
eScopeSupport* dependencyTarget(scopeLinker& linker, const eMemberDeclaration* member, bool mandatory,
                                const ignoredAttributes& ignored) {
  eMemberInfo* info = eTools::getMemberInfo(member);
  eScopeSupport* owner = eScopeSupport::scopeObject(&info->ownScope());
  if (!owner || !linker.unit().isGlobalClassDeclaration(*owner)) return owner;
  const auto* object = info->type()->as<eTypeExpression::objectType>();
  if (!object) return owner;
  link_eTypeExpression_list(linker, object->arguments, mandatory, ignored);
  return eScopeSupport::scopeObject(object->scope);
}

// The scope's own type parameters, in order, as the type arguments.
bool argumentsAreOwnParameters(List<const eTypeExpression*> arguments, List<const eTypeVariable*> parameters) {
  if (arguments.size() != parameters.size()) return false;
  auto parameter = parameters.begin();
  for (const eTypeExpression* argument : arguments) {
    const auto* variable = argument->as<eTypeExpression::typeVariable>();
    if (!variable || !eTools::isEqual_eTypeVariable(variable->variable, *parameter)) return false;
    ++parameter;
  }
  return true;
}

}  // namespace

void link_eTypeName(scopeLinker& linker, const eTypeName* typeName, uint32_t arity, bool mandatory,
                    const ignoredAttributes& ignored) {
  const auto* name = typeName;
  link_eScopeExprOpt_toClassOrInteface(linker, name->scope, std::nullopt, mandatory, ignored);
  if (name->info->isDeclared()) return;
  const lookUpIdent key{name->symbol, static_cast<int32_t>(arity), lookUpKind::domain(),
                        _eTypeName2reportError(linker, name)};
  const std::optional<declSubstList> found = _trylink_eTypeName(linker, key, typeName, mandatory, ignored);
  if (found && found->size() == 1) {
    const declSubst* declaration = found->front();
    name->info->setDeclaration(declaration->member);
    name->info->setTypeSubstitution(declaration->substitution);
    eTools::getMemberInfo(declaration->member)->onUse(declaration->member, *name->info, ignored);
    if (linker.tryGetCurrentScope())
      if (eScopeSupport* target = dependencyTarget(linker, declaration->member, mandatory, ignored))
        addCurrentScopeDependency_Scope(linker, *target, name->info->getCursor());
    return;
  }
  const eMemberDeclaration* fallback = _getVeryWellDomain(linker);
  name->info->setDeclaration(fallback);
  eTools::getMemberInfo(fallback)->onUse(fallback, *name->info, ignored);
  if (linker.currentConstantOpt) (*linker.currentConstantOpt)->errorFlag(true);
}

void link_eTypeNameOpt(scopeLinker& linker, std::optional<const eTypeName*> name, const ignoredAttributes& ignored) {
  if (name) link_eTypeName(linker, *name, 0, true, ignored);
}

std::optional<declSubstList> _trylink_eTypeName(scopeLinker& linker, const lookUpIdent& key, const eTypeName* typeName,
                                                bool mandatory, const ignoredAttributes& ignored) {
  const auto* name = typeName;
  typeSubstitution& none = *linker.treeContext().nullSubstitution();
  eScopeSupport& current = linker.currentScope();
  const auto* qualified = name->scope->as<eScopeExprOpt::scope>();
  if (!qualified) return current.lookUpDS(none, key);
  const auto* expression = qualified->value;
  if (isEqualToCurrentScopeName(linker, qualified->value)) {
    if (!expression->info->tryGetScope()) expression->info->setScope_withCheck(current, ignored);
    return current.lookUpDS_qualified(none, key);
  }
  link_eScopeExpr_toClassOrInteface(linker, qualified->value, std::nullopt, mandatory, ignored);
  eScopeSupport* scope = expression->info->tryGetScope();
  if (!scope) return std::nullopt;
  typeSubstitution& substitution = scope->errorFlag() ? none : *scope->getTypeSubstitution(expression->arguments);
  return scope->lookUpDS_qualified(substitution, key);
}

bool isEqualToCurrentScopeName(scopeLinker& linker, const eScopeExpr* scopeExpression) {
  const auto* expression = scopeExpression;
  eScopeSupport& current = linker.currentScope();
  if (expression->symbol != current.name()) return false;
  const bool sameArityAndNamespace =
      expression->arguments.size() == current.arity() &&
      eTools::isEqual_eNamespace_inScopeExpr(expression->namespace_, current.eNamespace());
  if (sameArityAndNamespace) return true;
  return expression->namespace_.empty() && argumentsAreOwnParameters(expression->arguments, current.parameterList());
}

const eMemberDeclaration* _getVeryWellDomain(scopeLinker& linker) {
  if (linker.veryWellDomain) return linker.veryWellDomain;
  std::vector<const eMemberDeclaration*> found;
  if (eScopeSupport* builtin = linker.unit().tryGetBuiltinClassDeclaration())
    found = builtin->getDomain_nd(intern(u"unsigned"), 0);
  if (found.size() != 1) {
    const eScopeSupport* current = linker.tryGetCurrentScope();
    const syntax::shortCursor at = current ? current->getCursor().where : basicTypes::predefinedShortCursor;
    linker.treeContext().internalError(at, u"%s: Unsigned not found", {u"scopeLinker::getVeryWellDomain"});
  }
  linker.veryWellDomain = found.front();
  return linker.veryWellDomain;
}

}  // namespace zrk::compiler::semantics
