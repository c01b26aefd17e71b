#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Attribute/nameReferenceAttributes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler {

namespace {

using Ctx = attribute::attributeContext;
using T = eTypeExpression;

// The interface "outputstream" as seen from the scope; null when the
// scope's unit has none. Looked up on each question, not kept: the
// interface is an object of one unit, and a run compiles several.
eInterfaceDefinition* _tryGetOutputStreamInterface(eTreeContext& ctx, eScope& from) {
  auto* scope = dynamic_cast<eScopeSupport*>(&from);
  auto* unit = scope ? dynamic_cast<unit::eCompilationUnit*>(scope->compilationUnit()) : nullptr;
  if (!unit) return nullptr;
  const syntax::cursor& at = *basicTypes::_createPredefinedCursor();
  const eScopeExpr* name = eTree::make<eScopeExpr>(
      ctx, eScopeInfo::_new(ctx, at), List<const eNamespaceName*>{}, intern(u"outputstream"), u"outputstream",
      List<const eTypeExpression*>{});
  const namespacePath root[] = {eTree::makeList(ctx, {eTools::mk_RootNamespaceName(ctx, at)})};
  return unit->lookUpInterface_silent(name, root, scope);
}

// A type variable the compiler made local: anonymous, or a name whose
// prefix mark is false.
bool isLocalTypeVariable(const eTypeExpression* type) {
  auto* variable = type->as<T::typeVariable>();
  if (!variable) return false;
  auto* named = variable->variable->as<eTypeVariable::name>();
  return !named || !named->prefixed;
}

}  // namespace

void presenterAttribute::sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) {
  sem_linkAttributeArgumentsEx(link, scope, static_cast<candidateFilter>(&presenterAttribute::maybePresenterPredicate),
                               static_cast<failureReport>(&presenterAttribute::error_undeclaredImplementationPredicate));
  if (errorFlag()) return;
  eDomainInfo* domain = _tryGetAttribute_owner_domain();
  const eMemberDeclaration* member = _tryGetImplementationPredicate();
  if (!domain || !member) return;
  ePredicateInfo* presenter = member->as<eMemberDeclaration::predicate>()->info;
  presenter->setUsed(eMemberInfo::isUsedState::usedState);
  domain->presenterOpt(presenter);
  if (presenter->memberKind() != eMemberKind::classMember || !owner().domain) return;
  auto* own = dynamic_cast<eScopeSupport*>(&presenter->ownScope());
  if (!own) return;
  std::vector<eDomainInfo*> wrapped = own->domainWithWrappedPresenterList();
  if (std::find(wrapped.begin(), wrapped.end(), domain) != wrapped.end()) return;
  wrapped.insert(wrapped.begin(), domain);
  own->domainWithWrappedPresenterList(std::move(wrapped));
}

bool presenterAttribute::maybePresenterPredicate(const declSubst* candidate) {
  ePredicateInfo* predicate = predicateOf(candidate);
  if (!predicate) return false;
  const eTypeExpression* type = eTypeTools::_tryGetArrowTypeFromType(predicate->type());
  auto* arrow = type ? type->as<T::arrowType>() : nullptr;
  if (!arrow || !arrow->result->as<T::noTypeExpression>() || !arrow->ellipsis->as<eEllipsisType::noEllipsis>())
    return false;
  auto arguments = arrow->arguments->_tryGetList();
  if (arrow->info->_tryGetMode() != predicateMode::pm_procedure || !eTools::isAllInFlow(arrow->flows) || !arguments)
    return false;
  return looksLikeDomainPresenter(*predicate, *arguments) || looksLikeInterfacePresenter(*predicate, *arguments);
}

bool presenterAttribute::looksLikeDomainPresenter(const ePredicateInfo& predicate,
                                                  List<const eTypeExpression*> arguments) {
  if (arguments.size() != 2 || attributeContextOf() != Ctx::aCtx_memberDeclaration || !owner().domain ||
      predicate.memberKind() != eMemberKind::classMember)
    return false;
  return isOutputStreamInterfaceCompatibleType(arguments.front(), predicate.ownScope()) &&
         isValidDomainTypeArgument(arguments.tail().front());
}

bool presenterAttribute::looksLikeInterfacePresenter(const ePredicateInfo& predicate,
                                                     List<const eTypeExpression*> arguments) {
  return arguments.size() == 1 && attributeContextOf() == Ctx::aCtx_scopeDeclaration && owner().interfaceDefinition &&
         &predicate.ownScope() == static_cast<eScope*>(owner().interfaceDefinition) &&
         predicate.memberKind() == eMemberKind::objectMember &&
         isOutputStreamInterfaceCompatibleType(arguments.front(), predicate.ownScope());
}

bool presenterAttribute::isValidDomainTypeArgument(const eTypeExpression* type) const {
  eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(type);
  if (!base || base != owner().domain->_getInfoOfBaseDomain()) return false;
  int32_t arity = base->arity();
  if (arity == 0) return true;
  auto* application = type->as<T::typeApplication>();
  if (!application || application->arguments.size() != static_cast<std::size_t>(arity)) return false;
  for (const eTypeExpression* argument : application->arguments)
    if (!isLocalTypeVariable(argument)) return false;
  return true;
}

bool presenterAttribute::isOutputStreamInterfaceCompatibleType(const eTypeExpression* type, eScope& from) {
  if (auto* named = type->as<T::formallyNamedType>()) return isOutputStreamInterfaceCompatibleType(named->type, from);
  if (auto* name = type->as<T::typeName>()) {
    if (!name->name->scope->as<eScopeExprOpt::noScope>() || !name->name->info->isDeclared()) return false;
    const eTypeExpression* declared = name->name->info->domainInfo()->type();
    auto* object = declared ? declared->as<T::objectType>() : nullptr;
    return object && object->arguments.empty() && isOutputStreamInterfaceOrSupportsIt(*object->scope, from);
  }
  if (auto* object = type->as<T::objectType>())
    return object->arguments.empty() && isOutputStreamInterfaceOrSupportsIt(*object->scope, from);
  return false;
}

bool presenterAttribute::isOutputStreamInterfaceOrSupportsIt(const eScope& scope, eScope& from) {
  auto* interface = dynamic_cast<eScopeSupport*>(const_cast<eScope*>(&scope));
  if (!scope.isInterface || !interface) return false;
  eInterfaceDefinition* outputStream = _tryGetOutputStreamInterface(context(), from);
  return outputStream && (interface == outputStream || interface->isSupportedInterface(*outputStream));
}

void presenterAttribute::error_undeclaredImplementationPredicate() {
  std::u16string arguments = u"outputstream";
  if (owner().domainDeclaration)
    arguments += u", " + eTools::domainWithPossibleTypeParameters2Message(owner().domainDeclaration);
  std::u16string extra = u" (predicate '" + eTools::term2Message(argumentTerm()) + u" : (" + arguments + u")' is expected)";
  errorAndContinue(eTools::getCursor_eTerm(argumentTerm()),
                   message(MessageKind::undeclaredImplementationPredicateForAttribute, {_toMessage(), extra}));
}

}  // namespace zrk::compiler
