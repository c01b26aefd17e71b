#include "compiler/eTree/DebugInfo/variableInfo_deb.h"

#include <limits>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {

namespace {

uint32_t checkedSum(uint32_t a, uint32_t b) {
  uint32_t sum;
  if (__builtin_add_overflow(a, b, &sum)) runTimeErrors::raiseIntegralOverflow();
  return sum;
}

// The variable of the occurrence at the location; null while none is set.
variableInfo* variableAt(const eLocation* location) {
  return eTools::getEVariableInfo(location)->_isVariableInfoSet();
}

// The occurrence has a variable and it is not an output argument.
bool isInputArgument(const eVariableInfo* occurrence) {
  auto* variable = occurrence ? occurrence->_isVariableInfoSet() : nullptr;
  return variable && !variable->isOutputArgument();
}

}  // namespace

std::vector<int32_t> variableInfo_deb::_getIntegerOffsets(uint32_t extra) const {
  if (extra > uint32_t(std::numeric_limits<int32_t>::max())) runTimeErrors::raiseIntegralOverflow();
  uint32_t entries = checkedSum(checkedSum(uint32_t(offsetsFromFunctor_.size()), 1), extra);
  uint32_t bytes;
  if (__builtin_mul_overflow(entries, uint32_t(sizeof(int32_t)), &bytes)) runTimeErrors::raiseIntegralOverflow();
  std::vector<int32_t> binary(entries, 0);
  binary[0] = stackOffset_.value_or(0);
  fillBinary(binary, 1, offsetsFromFunctor_);
  return binary;
}

void variableInfo_deb::fillBinary(std::span<int32_t> binary, size_t index, std::span<const int32_t> offsets) {
  for (int32_t offset : offsets) binary[index++] = offset;
}

void variableInfo_deb::addDeletedVariableInfo(deletedVariableInfo value) {
  if (value.at) value.at = context().keepCursor(*value.at);
  deleted_.insert(deleted_.begin(), value);
}

void variableInfo_deb::maybeSetFunctorComponentInfo_onBinding(const eLocation* location, variableInfo* variable) {
  auto* component = location->as<eLocation::functorComponent>();
  auto* argument = _tryGetBaseArgumentInfoForCompoundSubterm(location, subTermKind::sbt_any);
  if (!component) {
    if (argument) functorComponent_ = functorComponentInfo{location, argument->_isVariableInfoSet()};
    return;
  }
  variableInfo* base = variableAt(component->base);
  eFunctorInfo* pure = _isPureFunctor(component->functor);
  if (argument) {
    functorComponent_ = functorComponentInfo{location, argument->_isVariableInfoSet()};
    if (pure && base) registerFunctorComponentField(*base, pure, variable);
    return;
  }
  if (auto* inner = component->base->as<eLocation::functorComponent>(); inner && !_isPureFunctor(inner->functor))
    return;
  variableInfo* root = variableAt(eTools::getBaseLocation_functorComponent(context(), component->base));
  if (!base || base->isRemovedByOptimization() || (root && root->isRemovedByOptimization()) || !pure) return;
  functorComponent_ = functorComponentInfo{location, nullptr};
  registerFunctorComponentField(*base, pure, variable);
}

bool variableInfo_deb::isRemovedCompoundSubterm(const eLocation* location) const {
  return location->as<eLocation::functorComponent>() &&
         _tryGetBaseArgumentInfoForCompoundSubterm(location, subTermKind::sbt_withFunctor);
}

bool variableInfo_deb::canBeShownInClauseHead(const variableInfo& variable) const {
  if (auto* sameAs = variable._tryGetSameAsLocation())
    if (auto* argument = sameAs->as<eLocation::argument>(); argument && isInputArgument(argument->info)) return true;
  auto headPart = [](const eLocation* location) {
    return isInputArgument(_tryGetBaseArgumentInfoForCompoundSubterm(location, subTermKind::sbt_anyNotUnionSubterm));
  };
  if (auto* value = variable._tryGetValue())
    if (auto* at = value->as<eTerm::location>(); at && headPart(at->value)) return true;
  return functorComponent_ && headPart(functorComponent_->location);
}

void variableInfo_deb::registerFunctorComponentField(variableInfo& base, eFunctorInfo* functor,
                                                     variableInfo* variable) {
  auto& fields = base._getDebugInfo()->fields_;
  fields.insert(fields.begin(), {variable, functor});
}

eFunctorInfo* variableInfo_deb::_isPureFunctor(const eFunctor* functor) {
  auto* member = functor->info->_tryGetMemberDeclaration();
  auto* declared = member ? member->as<eMemberDeclaration::functor>() : nullptr;
  if (!declared || declared->info->_tryGet_FactInfo()) return nullptr;
  return declared->info;
}

eVariableInfo* variableInfo_deb::_tryGetBaseArgumentInfoForCompoundSubterm(const eLocation* location,
                                                                           subTermKind kind) {
  // One step per component level, from the location down to its argument.
  while (true) {
    if (auto* argument = location->as<eLocation::argument>()) return argument->info;
    auto* component = location->as<eLocation::functorComponent>();
    if (!component) return nullptr;
    auto* member = component->functor->info->_tryGetMemberDeclaration();
    auto* declared = member ? member->as<eMemberDeclaration::functor>() : nullptr;
    if (!declared || !isSubtermKindForFunctor(kind, *declared->info, component->base)) return nullptr;
    location = component->base;
  }
}

bool variableInfo_deb::isSubtermKindForFunctor(subTermKind kind, const eFunctorInfo& functor,
                                               const eLocation* base) {
  switch (kind) {
    case subTermKind::sbt_any:
      return true;
    case subTermKind::sbt_withFunctor:
      return functor._hasFunctor().has_value();
    case subTermKind::sbt_anyNotUnionSubterm:
      if (functor._hasFunctor() && base->as<eLocation::argument>()) return true;
      return !functor.isUnionComponent();
  }
  return false;
}

}  // namespace zrk::compiler
