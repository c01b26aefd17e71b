#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Attribute/nameReferenceAttributes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler {

namespace {

using sp = basicTypes::specialPredicates;
using Ctx = attribute::attributeContext;

const eTypeExpression::arrowType* arrowOf(const eTypeExpression* type) {
  const eTypeExpression* arrow = eTypeTools::_tryGetArrowTypeFromType(type);
  return arrow ? arrow->as<eTypeExpression::arrowType>() : nullptr;
}

}  // namespace

operatorInSupportAttribute::operatorInSupportAttribute(eTreeContext& ctx, const eTerm* term, attributeContext context,
                                                       bool isTest)
    : nameReferenceAttributeSupport(ctx, term, context),
      operatorInKind_(isTest ? sp::inPredicate_test : sp::inPredicate_iterate) {}

std::u16string operatorInSupportAttribute::name() const {
  return operatorInKind_ == sp::inPredicate_test ? u"in_test" : u"in_iterate";
}

std::optional<std::pair<basicTypes::specialPredicates, attribute::attributeContext>>
operatorInSupportAttribute::isSpecialPredicateInContext() const {
  return std::pair{operatorInKind_, attributeContextOf()};
}

void operatorInSupportAttribute::checkConfilictAndMaybeSetLinkToRelatedAttribute(attribute& other) {
  nameReferenceAttributeSupport::checkConfilictAndMaybeSetLinkToRelatedAttribute(other);
  if (errorFlag() || other.errorFlag() || related_) return;
  auto otherKind = other.isSpecialPredicateInContext();
  if (otherKind && otherKind->first != operatorInKind_) related_ = &other;
}

uint32_t operatorInSupportAttribute::expectedArity() const {
  uint32_t scopeContext = attributeContextOf() == Ctx::aCtx_scopeDeclaration ? 1 : 0;
  return (operatorInKind_ == sp::inPredicate_test ? 2 : 1) - scopeContext;
}

bool operatorInSupportAttribute::maybeOperatorInImplementationPredicate(const declSubst* candidate) {
  ePredicateInfo* predicate = predicateOf(candidate);
  if (!predicate) return false;
  if (attributeContextOf() == Ctx::aCtx_scopeDeclaration &&
      (predicate->memberKind() != eMemberKind::objectMember || !owner().interfaceDefinition ||
       &predicate->ownScope() != static_cast<eScope*>(owner().interfaceDefinition)))
    return false;
  auto* arrow = arrowOf(predicate->type());
  if (!arrow || !arrow->ellipsis->as<eEllipsisType::noEllipsis>()) return false;
  auto mode = arrow->info->_tryGetMode();
  auto arguments = arrow->arguments->_tryGetList();
  if (!eTools::isAllInFlow(arrow->flows) || !mode || !arguments) return false;
  bool isFunction = !arrow->result->as<eTypeExpression::noTypeExpression>();
  bool isTest = operatorInKind_ == sp::inPredicate_test;
  if (isFunction == isTest || *mode != (isTest ? predicateMode::pm_determ : predicateMode::pm_nondeterm) ||
      arguments->size() != expectedArity())
    return false;
  if (attributeContextOf() == Ctx::aCtx_memberDeclaration && owner().domain && !arguments->empty()) {
    const eTypeExpression* collection = nullptr;
    for (const eTypeExpression* argument : *arguments) collection = argument;
    if (eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(collection)) return base == owner().domain;
  }
  return true;
}

void operatorInSupportAttribute::error_undeclaredImplementationPredicate() {
  std::u16string image = eTools::term2Message(argumentTerm()) + u"/" + std::u16string(1, u'0' + expectedArity()) +
                         (operatorInKind_ == sp::inPredicate_test ? u" determ" : u"-> nondeterm");
  std::u16string collection;
  std::optional<syntax::shortCursor> collectionAt;
  if (attributeContextOf() == Ctx::aCtx_memberDeclaration && owner().domain) {
    collection = ownerDomainText();
    collectionAt = owner().domain->getCursor().where;
  } else if (attributeContextOf() == Ctx::aCtx_scopeDeclaration && owner().interfaceDefinition) {
    collection = std::u16string(owner().interfaceDefinition->_message());
    collectionAt = owner().interfaceDefinition->cursor;
  }
  std::u16string extra = collection.empty()
                             ? u" (predicate '" + image + u"' is expected)"
                             : u" (predicate '" + image + u"' for collection of type '" + collection + u"' is expected)";
  errorAndContinue(eTools::getCursor_eTerm(argumentTerm()),
                   message(MessageKind::undeclaredImplementationPredicateForAttribute, {_toMessage(), extra}));
  if (collectionAt && !basicTypes::isPredefinedCursor(*collectionAt)) context().messages().seeAlso(*collectionAt);
}

void operatorInSupportAttribute::sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) {
  sem_linkAttributeArgumentsEx(
      link, scope,
      static_cast<candidateFilter>(&operatorInSupportAttribute::maybeOperatorInImplementationPredicate),
      static_cast<failureReport>(&operatorInSupportAttribute::error_undeclaredImplementationPredicate));
  if (errorFlag()) return;
  if (auto* support = dynamic_cast<eScopeSupport*>(&scope))
    support->registerOperatorInImplementationPredicate(operatorInKind_, _mustGetImplementationPredicate());
}

void operatorInSupportAttribute::sem_checkRelatedAttribute() {
  if (errorFlag() || !related_) return;
  if (const eMemberDeclaration* predicate = _tryGetImplementationPredicate()) related_->postSemantic(predicate, this);
}

void operatorInSupportAttribute::postSemantic(const eMemberDeclaration* member, attribute* related) {
  if (errorFlag() || !related) return;
  auto* predicateA = member->as<eMemberDeclaration::predicate>();
  auto kindA = related->isSpecialPredicateInContext();
  const eMemberDeclaration* own = _tryGetImplementationPredicate();
  if (!predicateA || !kindA || !own) return;
  const ePredicateInfo& predicateR = *own->as<eMemberDeclaration::predicate>()->info;
  const eTypeExpression* typeA = attributes::_tryGetCollectionElementType(*predicateA->info, kindA->first, kindA->second);
  const eTypeExpression* typeR =
      attributes::_tryGetCollectionElementType(predicateR, operatorInKind_, attributeContextOf());
  if (!typeA || !typeR || eTypeTools::isEqual_eTypeExpression(typeA, typeR)) return;
  errorAndContinue(eTools::getCursor_eTypeExpression(typeA),
                   message(MessageKind::differentElementTypesForOperatorIn,
                           {eTools::predicate2Message(*predicateA->info), eTools::typeExpression2Message(typeA),
                            eTools::predicate2Message(predicateR), eTools::typeExpression2Message(typeR)}));
  auto& messages = context().messages();
  messages.seeAlso(eTools::getCursor_eTypeExpression(typeR).where);
  messages.seeAlso(related->getCursor().where);
  messages.seeAlso(getCursor().where);
}

namespace attributes {

const eTypeExpression* _tryGetCollectionElementType(const ePredicateInfo& predicate, basicTypes::specialPredicates kind,
                                                    attribute::attributeContext context) {
  auto* arrow = arrowOf(predicate._getMayBeNormalizedType());
  if (!arrow) return nullptr;
  auto arguments = arrow->arguments->_tryGetList();
  if (!arguments) return nullptr;
  std::vector<const eTypeExpression*> list(arguments->begin(), arguments->end());
  if (kind == sp::inPredicate_test) {
    if (predicate.memberKind() == eMemberKind::classMember || context == Ctx::aCtx_memberDeclaration)
      return list.size() >= 2 ? list[list.size() - 2] : nullptr;
    return list.empty() ? nullptr : list.back();
  }
  if (predicate.isFunctionToPredicate()) return list.empty() ? nullptr : list.back();
  return arrow->result->as<eTypeExpression::noTypeExpression>() ? nullptr : arrow->result;
}

}  // namespace attributes
}  // namespace zrk::compiler
