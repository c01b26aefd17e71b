#include "compiler/eTree/DeclInfo/eMemberInfo.h"

#include "compiler/eTree/TypeInfo/eArrowTypeInfo.h"
#include "compiler/eTree/markAsUsed.h"
#include "compiler/eTree/memberTypeTools.h"

namespace zrk::compiler {

eMemberInfo::eMemberInfo(eTreeContext& ctx, const syntax::cursor& c, int32_t arity, Symbol name,
                         std::u16string_view originalName, eScope& ownScope, const eTypeExpression* type,
                         eMemberKind memberKind, List<attribute*> attributes)
    : eValidityInfo(ctx, c),
      name_(name),
      originalName_(ctx.keepText(originalName)),
      arity_(arity),
      ownScope_(&ownScope),
      type_(type),
      originalType_(type),
      isLocal_(ownScope._membersAreLocal()),
      attributeList_(attributes),
      memberKind_(memberKind) {}

eMemberInfo::eMemberInfo(eTreeContext& ctx, const eMemberInfo& source, const syntax::cursor& c)
    : eValidityInfo(ctx, c),
      name_(source.name()),
      originalName_(source.originalName()),
      arity_(source.arity()),
      ownScope_(&source.ownScope()),
      type_(source.type()),
      originalType_(source.originalType()),
      normalizedType_(source._tryGetNormalizedType()),
      isLocal_(source.isLocal()),
      attributeList_(source.attributeList()),
      isInternal_(source.isInternal()),
      browse_isOverloadedOrInternalName_(source.browse_isOverloadedOrInternalName()),
      sem_isLinked_(source.sem_isLinked()),
      memberKind_(source.memberKind()) {}

referedEntity* eMemberInfo::_gen_GetReferedEntity() {
  if (!referedEntity_)
    referedEntity_ = hasExternalName() ? referedEntity::_create_named(context(), _gen_GetExternalName())
                                       : referedEntity::_create_unnamed(context());
  return referedEntity_;
}

std::u16string eMemberInfo::_gen_GetExternalName() const {
  const eScope& scope = ownScope();
  return u"$" + std::u16string(originalName()) + u"$" + std::u16string(scope._message()) + u"_" +
         std::u16string(scope.kindString());
}

void eMemberInfo::setUsed(isUsedState state) {
  if (state == isUsedState::usedState) {
    if (usageState_ == isUsedState::usedState) return;
    usageState_ = state;
    eTools::markAsUsed_eTypeExpression(type());
    return;
  }
  usageState_ = state;
}

void eMemberInfo::onUse(const eMemberDeclaration* member, const eBaseInfo& useSite,
                        std::span<const attributeKind> ignored) {
  for (attribute* a : attributeList_) a->onUse(member, useSite, ignored);
  if (attribute* retired = ownScope()._isRetired()) retired->onUse(member, useSite, ignored);
  if (attribute* deprecated = ownScope()._isDeprecated()) deprecated->onUse(member, useSite, ignored);
}

attribute* eMemberInfo::_isDeprecated() const {
  if (attribute* own = attributes::tryGetAttribute_byKind(attributeKind::ak_Deprecated, attributeList_)) return own;
  return ownScope()._isDeprecated();
}

bool eMemberInfo::isRetired() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Retired, attributeList_) || ownScope()._isRetired();
}

bool eMemberInfo::isUsed_byAttribute() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_Used, attributeList_) != nullptr;
}

attribute* eMemberInfo::_hasImplicitProgramPointArgument() const {
  return attributes::tryGetAttribute_byKind(attributeKind::ak_ProgramPoint, attributeList_);
}

std::vector<attributeKind> eMemberInfo::ignoredAttributes_forOnUseCheck() const {
  if (isRetired() || ownScope()._isRetired()) return {attributeKind::ak_Retired, attributeKind::ak_Deprecated};
  if (_isDeprecated() || ownScope()._isDeprecated()) return {attributeKind::ak_Deprecated};
  return {};
}

void eMemberInfo::onGenerateUse(const eMemberDeclaration* member, const eTerm* usingTerm) {
  for (attribute* a : attributeList_) a->onGenerateUse(member, usingTerm);
  auto* call = usingTerm->as<eTerm::termApplication>();
  if (!call) return;
  const eTypeExpression* type = eTools::getMemberNormalizedType(member);
  if (auto* arrow = type->as<eTypeExpression::arrowType>()) arrow->info->onGenerateUse_Arguments(type, call->arguments);
}

void eMemberInfo::initialAttributesSemantic(const eMemberDeclaration* member) {
  for (attribute* a : attributeList_) a->initialSemanticMember(member);
  if (auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>())
    arrow->info->initialAttributesSemantic(member);
}

void eMemberInfo::attributesSemantic(const eMemberDeclaration* member, bool calculate) {
  if (calculate)
    for (attribute* a : attributeList_) a->onCalculate(member);
  if (auto* arrow = _getMayBeNormalizedType()->as<eTypeExpression::arrowType>())
    arrow->info->attributesSemantic(member, calculate);
}

void eMemberInfo::finish_compile1Source() {
  referedEntity_ = nullptr;
  localMemberFirstClause_ = nullptr;
}

}  // namespace zrk::compiler
