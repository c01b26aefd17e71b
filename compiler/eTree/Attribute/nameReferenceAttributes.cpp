#include "compiler/eTree/Attribute/nameReferenceAttributes.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

// The single argument of name(Argument) when it is a name, qualified or
// not; null for any other term.
const eTerm* nameArgument(const eTerm* term) {
  auto* application = term->as<eTerm::termApplication>();
  if (!application || application->arguments.size() != 1) return nullptr;
  auto* function = application->function->as<eTerm::namedTerm>();
  if (!function || !function->scope->as<eScopeExprOpt::noScope>()) return nullptr;
  const eTerm* argument = application->arguments.front();
  return argument->as<eTerm::namedTerm>() ? argument : nullptr;
}

}  // namespace

nameReferenceAttributeSupport::nameReferenceAttributeSupport(eTreeContext& ctx, const eTerm* term,
                                                             attributeContext context)
    : attribute(ctx, term), context_(context), argumentTerm_(nameArgument(term)) {
  if (argumentTerm_) return;
  argumentTerm_ = eTree::noTerm();
  reportUnsupportedAttribute();
}

std::u16string nameReferenceAttributeSupport::_toMessage() const { return eTools::term2Message(attributeTerm()); }

void nameReferenceAttributeSupport::initialSemanticMember(const eMemberDeclaration* member) {
  if (context_ != attributeContext::aCtx_memberDeclaration) return;
  if (isLegalMemberAttribute(member)) {
    owner_.domain = eTools::getDomainInfo(context(), member);
    owner_.domainDeclaration = member->as<eMemberDeclaration::domain>();
  } else
    reportUnsupportedAttribute();
  stopCalculation();
}

void nameReferenceAttributeSupport::initialSemanticScope(eScope& scope) {
  if (context_ != attributeContext::aCtx_scopeDeclaration) return;
  if (isLegalScopeAttribute(scope))
    owner_.interfaceDefinition = static_cast<eInterfaceDefinition*>(&scope);
  else
    reportUnsupportedAttribute();
  stopCalculation();
}

bool nameReferenceAttributeSupport::isLegalMemberAttribute(const eMemberDeclaration* member) const {
  return member->as<eMemberDeclaration::domain>() != nullptr;
}

bool nameReferenceAttributeSupport::isLegalScopeAttribute(const eScope& scope) const {
  return scope.isInterface && dynamic_cast<const eInterfaceDefinition*>(&scope);
}

const eMemberDeclaration* nameReferenceAttributeSupport::_tryGetImplementationPredicate() const {
  const eSelector* selector = eTools::tryGetSelector_eTerm(argumentTerm_);
  if (!selector || selector->info->declSubstList().empty()) return nullptr;
  const eMemberDeclaration* member = selector->info->declSubstList().front()->member;
  return member->as<eMemberDeclaration::predicate>() ? member : nullptr;
}

const eMemberDeclaration* nameReferenceAttributeSupport::_mustGetImplementationPredicate() const {
  if (const eMemberDeclaration* member = _tryGetImplementationPredicate()) return member;
  context().internalError(eTools::getCursor_eTerm(argumentTerm_).where, u"Implementation predicate is not set");
}

void nameReferenceAttributeSupport::sem_linkAttributeArgumentsEx(const linkProcedure& link, eScope& scope,
                                                                 candidateFilter filter, failureReport report) {
  if (argumentTerm_->as<eTerm::noTerm>() || errorFlag() || _tryGetImplementationPredicate()) return;
  attribute::sem_linkAttributeArguments(link, scope);
  if (errorFlag()) return;
  if (context_ == attributeContext::aCtx_memberDeclaration && owner_.domain && owner_.domain->_tryGetSynonymType()) {
    errorAndContinue(getCursor(), message(MessageKind::attributeIsDefinedForSynonymType,
                                          {_toMessage(), eTools::domain2Message(*owner_.domain)}));
    return;
  }
  const eTerm* linked = link(argumentTerm_, scope);
  if (!linked) {
    errorFlag(true);
    return;
  }
  argumentTerm_ = linked;
  eNamedTermInfo* info = eTools::mustGetGetSelector_eTerm(context(), linked)->info;
  List<const declSubst*> candidates = info->declSubstList();
  if (candidates.empty()) {
    errorFlag(true);
    return;
  }
  ListBuilder kept(context().arena());
  for (const declSubst* candidate : candidates)
    if ((this->*filter)(candidate)) kept.append(candidate);
  List<const declSubst*> accepted = kept.list<const declSubst*>();
  info->declSubstList(accepted);
  auto& messages = context().messages();
  auto seeAlsoAt = [&](List<const declSubst*> list) {
    for (const declSubst* each : list) messages.seeAlso(eTools::getCursor_eMemberDeclaration(each->member).where);
  };
  if (accepted.empty()) {
    errorFlag(true);
    (this->*report)();
    seeAlsoAt(candidates);
  } else if (accepted.size() > 1) {
    errorAndContinue(eTools::getCursor_eTerm(linked),
                     message(MessageKind::usingAmbiguousName, {eTools::term2Message(linked)}));
    seeAlsoAt(accepted);
  }
}

ePredicateInfo* nameReferenceAttributeSupport::predicateOf(const declSubst* candidate) {
  auto* predicate = candidate->member->as<eMemberDeclaration::predicate>();
  return predicate ? predicate->info : nullptr;
}

eDomainInfo* nameReferenceAttributeSupport::_tryGetAttribute_owner_domain() const {
  if (owner_.domain) return owner_.domain;
  if (owner_.interfaceDefinition)
    return eTools::getDomainInfo(context(), owner_.interfaceDefinition->getInterfaceDomain());
  return nullptr;
}

std::u16string nameReferenceAttributeSupport::ownerDomainText() const {
  return owner_.domain ? eTools::domain2Message(*owner_.domain) : std::u16string();
}

}  // namespace zrk::compiler
