#include "compiler/eTree/DeclInfo/generatedPredicates.h"

#include <vector>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/Copy/clauseAndMemberCopy.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Copy/typeCopy.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/Unit/interfaceOfScope.h"
#include "compiler/eTree/Unit/typeVariableLocalisation.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler::generatedPredicates {

namespace {

using T = eTypeExpression;
using sp = basicTypes::specialPredicates;

const eTypeExpression* localCopy(eTreeContext& ctx, const eTypeExpression* type) {
  return eTools::makeTypeVariablesLocal(ctx, eTools::copyTypeExpression(ctx, type)).second;
}

const eFlow* inputFlow(eTreeContext& ctx, const syntax::cursor& at) {
  return eTree::make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at));
}

// The flows of the collection's type followed by one input flow.
const eFlowPattern* withInputFlow(eTreeContext& ctx, const eFlowPattern* flows, const syntax::cursor& at) {
  auto* pattern = flows->as<eFlowPattern::flowPattern>();
  if (!pattern) return flows;
  ListBuilder all(ctx.arena());
  all.appendAll(pattern->flows);
  all.append(inputFlow(ctx, at));
  return eTree::make<eFlowPattern::flowPattern>(ctx, all.list<const eFlow*>());
}

const eTerm* variable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name) {
  auto* location = eTree::make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), intern(name), name);
  return eTree::make<eTerm::location>(ctx, eTermInfo::_new(ctx, at), location);
}

// The presenter's arrow type with its two argument types; the internal
// error of an unexpected presenter type otherwise.
std::pair<const T::arrowType*, std::vector<const eTypeExpression*>> presenterArrow(eTreeContext& ctx,
                                                                                   const ePredicateInfo& presenter) {
  const eTypeExpression* type = eTypeTools::_tryGetArrowTypeFromType(presenter.type());
  auto* arrow = type ? type->as<T::arrowType>() : nullptr;
  if (arrow && arrow->ellipsis->as<eEllipsisType::noEllipsis>() && arrow->result->as<T::noTypeExpression>())
    if (auto arguments = arrow->arguments->_tryGetList(); arguments && arguments->size() == 2)
      return {arrow, std::vector<const eTypeExpression*>(arguments->begin(), arguments->end())};
  ctx.internalError(presenter.getCursor().where, u"Unexpected type '%s' for presenter '%s'",
                    {eTools::typeExpression2Message(presenter.type()), eTools::predicate2Message(presenter)});
}

}  // namespace

ePredicateInfo* _mk_operatorInSupportPredicateInfo(eTreeContext& ctx, const ePredicateInfo& collection,
                                                   basicTypes::specialPredicates kind, Symbol name,
                                                   eMemberKind memberKind) {
  const eTypeExpression* found = eTypeTools::_tryGetArrowTypeFromType(collection.type());
  auto* arrow = found ? found->as<T::arrowType>() : nullptr;
  if (!arrow)
    ctx.internalError(collection.getCursor().where, u"Arrow type is expected: '%s'",
                      {eTools::typeExpression2Message(collection.type())});
  int32_t arity = arrow->info->originalArity();
  const eTypeExpression* type = nullptr;
  if (memberKind == eMemberKind::classMember) {
    type = eTools::copyTypeExpression(ctx, arrow);
  } else {
    ++arity;
    const syntax::cursor& at = arrow->info->getCursor();
    auto* info = eArrowTypeInfo::_new(ctx, at, arrow->info->_getMode(), arrow->info->_getCallingConvention(), arity);
    auto& owner = dynamic_cast<eScopeSupport&>(collection.ownScope());
    const eTypeExpression* objectType = eTools::copyTypeExpression(
        ctx, eTools::getDomainInfo(ctx, eTools::mustGetInterfaceDomain(owner))->type());
    List<const eTypeExpression*> arguments;
    const eTypeExpression* result = arrow->result;
    if (kind == sp::inPredicate_test) {
      List<const eTypeExpression*> element = arrow->arguments->list();
      if (element.size() != 1)
        ctx.internalError(collection.getCursor().where, u"Match error: '%s'", {u"[ElementType]"});
      arguments = eTree::makeList(ctx, {localCopy(ctx, element.front()), objectType});
    } else {
      arguments = eTree::makeList(ctx, {objectType});
      result = localCopy(ctx, arrow->result);
    }
    type = eTree::make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments), arrow->ellipsis, result,
                                     withInputFlow(ctx, arrow->flows, at));
  }
  return ePredicateInfo::_new_specialPredicate(ctx, collection.getCursor(), arity, name, name.text(),
                                               collection.ownScope(), type, kind);
}

const eMemberDeclaration* _getOperatorInSupportPredicateTemplate(eTreeContext& ctx, ePredicateInfo& collection,
                                                                  basicTypes::specialPredicates kind,
                                                                  const eMemberDeclaration* implementing) {
  if (const eMemberDeclaration* made = collection.operatorInSupportPredicateTemplate()) return made;
  auto* predicate = implementing->as<eMemberDeclaration::predicate>();
  if (!predicate)
    ctx.internalError(eTools::getMemberInfo(implementing)->getCursor().where, u"Match error: '%s'",
                      {u"predicate(ThisPI)"});
  Symbol name = intern(kind == sp::inPredicate_test ? u"in_test$" : u"in_iterate$");
  ePredicateInfo* support =
      _mk_operatorInSupportPredicateInfo(ctx, collection, kind, name, predicate->info->memberKind());
  support->operatorInImplementationPredicate_opt(implementing);
  support->typeVariables({});
  const eMemberDeclaration* made = eTree::make<eMemberDeclaration::predicate>(ctx, support);
  collection.operatorInSupportPredicateTemplate(made);
  return made;
}

const declSubst* _getScopeInstanceOfOperatorInSupportPredicateDS(eTreeContext& ctx, ePredicateInfo& collection,
                                                                 basicTypes::specialPredicates kind,
                                                                 const eMemberDeclaration* implementing,
                                                                 eScope& scope) {
  const eMemberDeclaration* made = _getOperatorInSupportPredicateTemplate(ctx, collection, kind, implementing);
  auto& owner = dynamic_cast<eScopeSupport&>(scope);
  const eMemberDeclaration* instance = eTools::copyMember_withCursor(ctx, made, owner.getCursor());
  eTools::getMemberInfo(instance)->ownScope(scope);
  return eTree::make<declSubst>(ctx, instance, ctx.nullSubstitution());
}

bool isOperatorInSupportPredicate_listIterate(const ePredicateInfo& predicate) {
  if (predicate.speciallyHandledPredicateOpt() != sp::inPredicate_iterate ||
      !embeddedScopesBuilder::isBuiltInClassDeclaration(predicate.ownScope()))
    return false;
  auto* arrow = predicate.originalType() ? predicate.originalType()->as<T::arrowType>() : nullptr;
  auto arguments = arrow ? arrow->arguments->_tryGetList() : std::nullopt;
  if (!arguments || arguments->size() != 1) return false;
  auto* application = arguments->front()->as<T::typeApplication>();
  return application && eTypeTools::is_ListTypeName(application->name);
}

void createWrapPresenter(eTreeContext& ctx, ePredicateInfo& presenter, eDomainInfo& domain,
                         eClassImplementation& implementation, const linkingCallback& link) {
  const eMemberDeclaration* wrap = _mk_wrapPresenterDeclaration(ctx, presenter, domain, implementation);
  implementation.addMember(wrap);
  implementation.addClauseFamily({_mk_wrapPresenterClause(ctx, presenter, wrap, domain, implementation, link)});
}

const eMemberDeclaration* _mk_wrapPresenterDeclaration(eTreeContext& ctx, ePredicateInfo& presenter,
                                                       eDomainInfo& domain, eClassImplementation& implementation) {
  auto [arrow, arguments] = presenterArrow(ctx, presenter);
  const syntax::cursor& at = arrow->info->getCursor();
  auto* info = eArrowTypeInfo::_new(ctx, at, predicateMode::pm_procedure, CallingConvention::cc_stdcall, 2);
  const eTypeExpression* second =
      domain.arity() != 0
          ? eTools::copyTypeExpression(ctx, arguments[1])
          : eTree::make<T::typeVariable>(
                ctx, eTools::makeLocalTypeVariable(ctx, eTools::getCursor_eTypeExpression(arguments[1]), u"A"));
  const syntax::cursor& flowsAt = presenter.getCursor();
  const eTypeExpression* type = eTree::make<T::arrowType>(
      ctx, info, eTypeExpressionList::_fixed(ctx, eTree::makeList(ctx, {eTools::copyTypeExpression(ctx, arguments[0]), second})),
      eTree::make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
      eTree::make<eFlowPattern::flowPattern>(ctx, eTree::makeList(ctx, {inputFlow(ctx, flowsAt), inputFlow(ctx, flowsAt)})));
  std::u16string name = u"wrap$" + std::u16string(presenter.name().text());
  std::u16string originalName = u"wrap$" + std::u16string(presenter.originalName());
  auto* wrap = ePredicateInfo::_new(ctx, presenter.getCursor(), 2, intern(name), ctx.keepText(originalName),
                                    implementation, type, eMemberKind::classMember);
  wrap->setUsed(eMemberInfo::isUsedState::usedState);
  domain.presenterOpt(wrap);
  return eTree::make<eMemberDeclaration::predicate>(ctx, wrap);
}

const eTypeExpression* _mk_domainType(eTreeContext& ctx, const ePredicateInfo& presenter) {
  return eTools::copyTypeExpression(ctx, presenterArrow(ctx, presenter).second[1]);
}

const eClause* _mk_wrapPresenterClause(eTreeContext& ctx, ePredicateInfo& presenter, const eMemberDeclaration* wrap,
                                       eDomainInfo& domain, eClassImplementation& implementation,
                                       const linkingCallback& link) {
  eClauseInfo* first = eTools::tryLookupPredicateFirstClauseInfo(presenter.name(), 2, eEllipsis::noEllipsis,
                                                                  implementation);
  syntax::cursor at = first ? first->getCursor() : implementation.getCursor();
  ePredicateInfo& wrapInfo = *wrap->as<eMemberDeclaration::predicate>()->info;
  auto* name = eTree::make<eClauseName>(ctx, eBaseInfo::_new(ctx, at), wrapInfo.name(),
                                                     wrapInfo.originalName());
  List<const eTerm*> head = eTree::makeList(ctx, {variable(ctx, at, u"Stream"), variable(ctx, at, u"Term")});
  auto* selector = eTree::make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), presenter.name(), presenter.originalName());
  const eTerm* called = eTree::make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), eTree::make<eScopeExprOpt::noScope>(ctx),
                                                       selector);
  auto call = [&](std::u16string_view second) {
    return link(eTree::make<eTerm::termApplication>(
        ctx, eApplicationInfo::_new(ctx, at), called,
        eTree::makeList(ctx, {variable(ctx, at, u"Stream"), variable(ctx, at, second)})));
  };
  const eTerm* body = nullptr;
  if (domain.arity() != 0) {
    body = call(u"Term");
  } else {
    auto* conversionInfo = eConversionInfo::_new_UncheckedConvert(ctx, at);
    conversionInfo->isExplicitConversion(true);
    const eTerm* converted = eTree::make<eTerm::conversionOperation>(ctx, conversionInfo, _mk_domainType(ctx, presenter),
                                                                     variable(ctx, at, u"Term"));
    auto* domainTerm = eTree::make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), intern(u"DomainTerm"),
                                                            u"DomainTerm");
    const eTerm* bind = eTree::make<eTerm::bind>(ctx, eBaseInfo::_new(ctx, at), domainTerm, converted);
    body = eTools::mk_andTerm(ctx, bind, call(u"DomainTerm"));
  }
  auto* clauseInfo = eClauseInfo::_new(ctx, at);
  clauseInfo->setMemberDeclaration(wrap);
  wrapInfo.localMemberFirstClauseOpt(clauseInfo);
  return eTree::make<eClause>(ctx, clauseInfo, name, head, eTree::noTerm(), body);
}

}  // namespace zrk::compiler::generatedPredicates
