// The implicit domain of an arrow type written without a named predicate
// domain. Arrow types of one scope that agree in calling convention,
// parameter size and declared arity share it: its name is made of exactly
// these (and the scope), and an existing domain of that name is reused.
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/parameterSizes.h"
#include "compiler/eTree/sourceCursors.h"
#include "foundation/format.h"

namespace zrk::compiler {

namespace {

// A function of the language's own convention passes its result through
// one more hidden address, which the name's size counts.
uint32_t resultAddressSize(eTreeContext& ctx, const eArrowTypeInfo& info, const eTypeExpression* type) {
  std::optional<CallingConvention> convention = info._tryGetCallingConvention();
  if (convention && *convention == CallingConvention::cc_zarnik && eTools::isReturnType_arrowType(type))
    return ctx.state().target().addressSizeInBytes();
  return 0;
}

}  // namespace

const eMemberDeclaration* eScopeSupport::addImplicitPredicateDomain(const eTypeExpression* type) {
  auto* arrow = type->as<eTypeExpression::arrowType>();
  if (!arrow)
    ctx().internalError(eTools::getCursor_eTypeExpression(type).where, u"%s: Arrow type expression is expected: '%s'",
                        {u"eScopeSupport::addImplicitPredicateDomain", eTools::typeExpression2Message(type)});
  eArrowTypeInfo& info = *arrow->info;
  uint32_t size = eTypeTools::_getParametersSize_byArrowType(ctx(), type) + resultAddressSize(ctx(), info, type);
  Symbol name = intern(format(u"$_arrowtype_%s_%u$%s$%u$domain$", eTools::callingConvention2Message(info), size,
                              message(), static_cast<uint32_t>(info.originalArity())));
  std::vector<const eMemberDeclaration*> existing =
      lookUp_inScopeOnly({name, 0, lookUpKind::domain(), reportError::none()});
  if (existing.size() == 1) return existing.front();

  auto* domainInfo = eDomainInfo::_new(ctx(), info.getCursor(), 0, name, name.text(), *this, type);
  const eMemberDeclaration* domain = eTree::make<eMemberDeclaration::domain>(ctx(), domainInfo, List<const eTypeVariable*>{});
  info.originalPredicateDomainOpt(domain);
  domainInfo->setUniqueType(type);
  domainInfo->setNormalizedType(type);
  domainInfo->setUsed(eMemberInfo::isUsedState::usedState);
  domainInfo->isInternal(true);
  addDomain(domain);
  return domain;
}

}  // namespace zrk::compiler
