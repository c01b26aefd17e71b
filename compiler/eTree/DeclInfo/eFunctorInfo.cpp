#include "compiler/eTree/DeclInfo/eFunctorInfo.h"

#include <string>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/markAsUsed.h"

namespace zrk::compiler {

namespace {

// Values of the language's own convention are boxed in terms on x86.
bool boxingRequired(eTreeContext& ctx, const eTypeExpression* type) {
  auto* arrow = type->as<eTypeExpression::arrowType>();
  return ctx.state().isTargetMachine_X86() && arrow &&
         eTools::isCallingConventionRequireBoxing(arrow->info->actualCallingConvention());
}

}  // namespace

eFunctorInfo::eFunctorInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                           std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                           eMemberKind memberKind, eFactInfo* fact)
    : eMemberInfo(ctx, c, arity, name, originalName, ownScope, type, memberKind),
      fact_(fact),
      isBoxingRequired_(boxingRequired(ctx, type)),
      argumentMaxAlignment_(ctx.state().target().alignMemoryDefault()) {}

bool eFunctorInfo::domainTellsFunctorsApart() const {
  return domain_ && !domain_->isFunctorlessOrUnion() && (domain_->isFactDB() || domain_->functorArity() > 1);
}

std::optional<eFunctorInfo::functorValue> eFunctorInfo::_hasFunctor() const {
  if (!domainTellsFunctorsApart()) return std::nullopt;
  return isPackedRepresentation() ? encodedFunctorValue_ : functorValue_;
}

std::optional<eFunctorInfo::functorValue> eFunctorInfo::_termContainsFunctor() const {
  if (isPackedRepresentation()) return termHasFunctor_ ? std::optional(encodedFunctorValue_) : std::nullopt;
  if (!domainTellsFunctorsApart() || domain_->isEnumeric()) return std::nullopt;
  return functorValue_;
}

std::optional<eFunctorInfo::functorValue> eFunctorInfo::_isMaskedTermAddress() const {
  if (!isPackedRepresentation() || isEnumerant() || encodedFunctorValue_ == 0) return std::nullopt;
  if (!termHasFunctor_) return encodedFunctorValue_;
  return context().state().target().maxFunctorlessCompoundIndex();
}

std::optional<eFunctorInfo::functorValue> eFunctorInfo::_tryGetEnumericOrEnumerantTermValue() const {
  if (domain_ && domain_->isEnumeric()) return functorValue_;
  if (isPackedRepresentation() && isEnumerant()) return encodedFunctorValue_;
  return std::nullopt;
}

void eFunctorInfo::setDomain(eDomainInfo& domain) {
  if (domain_)
    context().internalError(getCursor().where, u"Domain reference already asserted: '%s'",
                            {std::u16string(domain_->originalName())});
  domain_ = &domain;
}

eDomainInfo& eFunctorInfo::_getDomain() const {
  if (!domain_) context().internalError(getCursor().where, u"Domain reference not asserted");
  return *domain_;
}

const List<const eMemberDeclaration*>* eFunctorInfo::_tryGetFunctorList() const {
  if (!domain_) return nullptr;
  auto* compound = domain_->type()->as<eTypeExpression::compoundType>();
  return compound ? &compound->functors : nullptr;
}

eFactInfo& eFunctorInfo::_getFactInfo() const {
  if (!fact_)
    context().internalError(getCursor().where, u"%s: Not a database functor", {std::u16string(u"getFactInfo")});
  return *fact_;
}

List<const eTypeExpression*> eFunctorInfo::_getArgumentTypes() const {
  auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow)
    context().internalError(getCursor().where, u"Match failed: %",
                            {std::u16string(u"arrowType(_, ArgumentTypes, _, _, _)")});
  return arrow->arguments->list();
}

void eFunctorInfo::sem_startFunctor() {
  auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow)
    context().internalError(getCursor().where, u"Match failed: %",
                            {std::u16string(u"arrowType(AT_info, AT_list, _, _, _)")});
  uint32_t number = 0;
  for (const eTypeExpression* argument : arrow->arguments->list()) {
    ++number;
    auto size = arrow->info->_tryGetArgumentInlineSizeOpt(number);
    if (!size) continue;
    if (eDomainInfo* domain = eTypeTools::_tryGetTypeBaseDomainInfo(argument))
      inlineArgumentMap_.insert_or_assign(number, inlineArgument{domain, *size});
  }
  hasInlineArguments_ = !inlineArgumentMap_.empty();
}

bool eFunctorInfo::sem_isInlineArgument(const eDomainInfo& domain) const {
  for (const auto& [number, argument] : inlineArgumentMap_)
    if (eDomainInfo::isInlineArgument(*argument.domain, domain)) return true;
  return false;
}

void eFunctorInfo::sem_unionComponentUpdate(const eTypeExpression* type) {
  eMemberInfo::type(type);
  isBoxingRequired_ = false;
  isUnionComponent_ = true;
}

void eFunctorInfo::sem_updateTypeWithInlineArguments(List<const eTypeExpression*> arguments) {
  auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>();
  if (!arrow)
    context().internalError(getCursor().where, u"Match failed: %",
                            {std::u16string(u"arrowType(AT_info, _, EllipsisType, ReturnType, FlowPattern)")});
  eMemberInfo::type(eTree::make<eTypeExpression::arrowType>(context(), arrow->info,
                                                            eTypeExpressionList::_fixed(context(), arguments),
                                                            arrow->ellipsis, arrow->result, arrow->flows));
  arrow->info->resetCallingConvention(CallingConvention::cc_c);
  isBoxingRequired_ = false;
}

std::u16string eFunctorInfo::_gen_GetExternalName() const { return eMemberInfo::_gen_GetExternalName() + u"$functor$"; }

void eFunctorInfo::setUsed(isUsedState state) {
  auto* arrow = type()->as<eTypeExpression::arrowType>();
  auto arguments = arrow ? arrow->arguments->_tryGetList() : std::nullopt;
  if (state != isUsedState::usedState || _getUsed() == isUsedState::usedState || fact_ || !arguments)
    return eMemberInfo::setUsed(state);
  resetUsed(state);
  if (domain_) domain_->resetUsed(state);
  for (const eTypeExpression* argument : *arguments) eTools::markAsUsed_eTypeExpression(argument);
}

void eFunctorInfo::onUse(const eMemberDeclaration* member, const eBaseInfo& useSite,
                         std::span<const attributeKind> ignored) {
  eMemberInfo::onUse(member, useSite, ignored);
  if (domain_ && !domain_->attributeList().empty()) domain_->onUse(member, useSite, ignored);
}

bool eFunctorInfo::isRetired() const { return eMemberInfo::isRetired() || (domain_ && domain_->isRetired()); }

attribute* eFunctorInfo::_isDeprecated() const {
  if (attribute* own = eMemberInfo::_isDeprecated()) return own;
  return domain_ ? domain_->_isDeprecated() : nullptr;
}

std::vector<attributeKind> eFunctorInfo::ignoredAttributes_forOnUseCheck() const {
  std::vector<attributeKind> kinds = eMemberInfo::ignoredAttributes_forOnUseCheck();
  if (domain_) {
    std::vector<attributeKind> ofDomain = domain_->ignoredAttributes_forOnUseCheck();
    kinds.insert(kinds.end(), ofDomain.begin(), ofDomain.end());
  }
  return kinds;
}

}  // namespace zrk::compiler
