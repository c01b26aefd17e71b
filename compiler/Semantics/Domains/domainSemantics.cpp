// The domain semantics driver: each domain's semantic runs once, a domain
// met again while its semantic runs is a recursion (compound domains
// excepted: they may name themselves), and the semantic dispatches on the
// domain's type expression.
#include "compiler/Semantics/Domains/domainCalculation.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler {

void semanticCalculate::domainSemantic(calculate& evaluator, eDomainInfo& domain) {
  domainCalculation(*this, evaluator).domainSemantic(domain);
}

void semanticCalculate::domainSemantic_eCompilationUnit(const scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    for (const eMemberDeclaration* member : scope->getDomain_nd())
      domainSemantic(evaluator_, *member->as<eMemberDeclaration::domain>()->info);
}

void domainCalculation::domainSemantic(eDomainInfo& domain) {
  if (domain.isSemanticDone()) return;
  if (domain.isSemanticStarted()) {
    if (domain.type()->as<eTypeExpression::compoundType>()) return;
    domain.errorAndContinue(domain.getCursor(), message(MessageKind::recursiveDeclaration,
                                                        {std::u16string(domain.originalName())}));
    return;
  }
  domain.isSemanticStarted(true);
  domainSemantic1(domain);
  domain.isSemanticDone(true);
}

void domainCalculation::domainSemantic1(eDomainInfo& domain) {
  const eTypeExpression* type = domain.type();
  if (type->as<eTypeExpression::compoundType>()) {
    // The components of a functorless union first, in order. The layout of
    // compound domains is not calculated here yet.
    if (domain.isFunctorlessUnion())
      for (eDomainInfo* component : domain.unionComponents()) domainSemantic(*component);
  } else if (auto* integral = type->as<eTypeExpression::integralType>()) {
    processIntegralTypeDomain(domain, integral->base, integral->range, integral->size);
    eDomainInfo* parent = integral->base ? _tryGetBaseDomainInfo(*integral->base) : nullptr;
    auto* parentType = parent ? parent->type()->as<eTypeExpression::integralType>() : nullptr;
    if (parentType) integral->info->isPlatformDependent(parentType->info->isPlatformDependent());
  } else if (auto* real = type->as<eTypeExpression::floatType>()) {
    real->info->sizeInBytes(_processFloatTypeDomain(domain, real->base, real->range, real->digits));
  }
}

void domainCalculation::processCalculateOnBaseDomainIfNeed(eDomainInfo& parent) {
  if (!parent._tryGetNumericProperties()) domainSemantic(parent);
}

eDomainInfo* domainCalculation::_tryGetBaseDomainInfo(const eTypeName* parent) {
  if (!parent->info->isDeclared()) return nullptr;
  return parent->info->domainInfo()->_getInfoOfBaseDomain();
}

std::u16string domainCalculation::parentText(const eTypeName* parent) {
  return eTools::typeExpression2Message(eTree::make<eTypeExpression::typeName>(ctx_, parent));
}

syntax::shortCursor domainCalculation::parentCursor(const eTypeName* parent) {
  return eTools::getCursor_eTypeExpression(eTree::make<eTypeExpression::typeName>(ctx_, parent)).where;
}

void domainCalculation::unknownBaseTypeName(eDomainInfo& domain, const eTypeName* parent) {
  domain.errorFlag(true);
  ctx_.messages().errorAndContinue(parentCursor(parent),
                                   message(MessageKind::domainNotFound, {parentText(parent)}));
}

std::optional<const eLiteral*> domainCalculation::_boundValue2eLiteralOpt(const termValue& value,
                                                                         const eTerm* boundTerm) {
  auto notNumeric = [&] {
    ctx_.messages().errorAndContinue(eTools::getCursor_eTerm(boundTerm).where,
                                     message(MessageKind::notNumericExpression));
    return std::nullopt;
  };
  switch (value.kind()) {
    case termValue::Kind::noCalculate:
      if (value.term()->as<eTerm::noTerm>() || semanticCalculate::isNotCalculatedSilently(value.term()))
        return std::nullopt;
      return notNumeric();
    case termValue::Kind::value:
      if (auto* literal = value.term()->as<eTerm::constant>()) return literal->literal;
      return notNumeric();
    default:
      return std::nullopt;
  }
}

}  // namespace zrk::compiler
