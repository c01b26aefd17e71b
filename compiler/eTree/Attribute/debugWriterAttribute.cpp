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

using Ctx = attribute::attributeContext;

void debugWriterAttribute::sem_linkAttributeArguments(const linkProcedure& link, eScope& scope) {
  sem_linkAttributeArgumentsEx(
      link, scope, static_cast<candidateFilter>(&debugWriterAttribute::maybeDebugWriterImplementationPredicate),
      static_cast<failureReport>(&debugWriterAttribute::error_undeclaredImplementationPredicate));
  if (errorFlag()) return;
  ePredicateInfo* writer = _mustGetImplementationPredicate()->as<eMemberDeclaration::predicate>()->info;
  writer->setUsed(eMemberInfo::isUsedState::usedState);
  if (eDomainInfo* domain = _tryGetAttribute_owner_domain()) domain->debugWriterOpt(writer);
}

bool debugWriterAttribute::maybeDebugWriterImplementationPredicate(const declSubst* candidate) {
  ePredicateInfo* predicate = predicateOf(candidate);
  if (!predicate) return false;
  const eTypeExpression* type = eTypeTools::_tryGetArrowTypeFromType(predicate->type());
  auto* arrow = type ? type->as<eTypeExpression::arrowType>() : nullptr;
  if (!arrow || !arrow->ellipsis->as<eEllipsisType::noEllipsis>() || !eTypeTools::is_StringType(arrow->result))
    return false;
  if (arrow->info->_tryGetMode() != predicateMode::pm_procedure) return false;
  auto arguments = arrow->arguments->_tryGetList();
  if (!arguments) return false;
  switch (attributeContextOf()) {
    case Ctx::aCtx_scopeDeclaration:
      return owner().interfaceDefinition && predicate->memberKind() == eMemberKind::objectMember &&
             &predicate->ownScope() == static_cast<eScope*>(owner().interfaceDefinition) && arguments->empty();
    case Ctx::aCtx_memberDeclaration: {
      if (!owner().domain || predicate->memberKind() != eMemberKind::classMember || arguments->size() != 1)
        return false;
      eDomainInfo* base = eTypeTools::_tryGetTypeBaseDomainInfo(arguments->front());
      return base && base == owner().domain->_getInfoOfBaseDomain() && eTools::isAllInFlow(arrow->flows);
    }
    default: return false;
  }
}

void debugWriterAttribute::error_undeclaredImplementationPredicate() {
  std::u16string extra =
      u" (predicate '" + eTools::term2Message(argumentTerm()) + u" : (" + ownerDomainText() + u") -> string' is expected)";
  errorAndContinue(eTools::getCursor_eTerm(argumentTerm()),
                   message(MessageKind::undeclaredImplementationPredicateForAttribute, {_toMessage(), extra}));
}

}  // namespace zrk::compiler
