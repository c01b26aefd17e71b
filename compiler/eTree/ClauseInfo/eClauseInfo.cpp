#include "compiler/eTree/ClauseInfo/eClauseInfo.h"

#include <algorithm>
#include <string>

#include "compiler/Support/messageMgr.h"
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/DebugInfo/eAddressRange.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/locationTools.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

namespace {

// The information of a value-producing term; null for the others.
const eTermInfo* termInfoOf(const eTerm* term) {
  return eTree::visit(term, [](auto* node) -> const eTermInfo* {
    if constexpr (requires { node->info; }) {
      using Info = std::remove_pointer_t<decltype(node->info)>;
      if constexpr (std::is_base_of_v<eTermInfo, Info>)
        return node->info;
      else if constexpr (std::is_base_of_v<Info, eTermInfo>)
        return dynamic_cast<const eTermInfo*>(node->info);
    }
    return nullptr;
  });
}

// One more; past 4294967295 the run time's integral overflow.
uint32_t incremented(uint32_t count) {
  if (count == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return count + 1;
}

}  // namespace

eClauseInfo::eClauseInfo(eTreeContext& ctx, const syntax::cursor& c)
    : eValidityInfo(ctx, c),
      typeSubstitution_(typeSubstitution::null(ctx)),
      reducedCodes_(std::make_shared<reducedCodes>()),
      cloneRoot_(this) {}

eAddressRange* eClauseInfo::deb_AddressRange() {
  if (!addressRange_) addressRange_ = eAddressRange::_new(context(), u"eClauseInfo");
  return addressRange_;
}

void eClauseInfo::copyData(const eClauseInfo& source) {
  propertyImplementationAsFact_ = source.propertyImplementationAsFact_;
  isDelegate_ = source.isDelegate_;
  entryGuard_ = source.entryGuard_;
  stackFrame_ = source.stackFrame_;
  firstGeneratedUserClauseIndex_ = source.firstGeneratedUserClauseIndex_;
  implicitlyAddedConstructorCalls_ = source.implicitlyAddedConstructorCalls_;
  factInitializer_ = source.factInitializer_;
  reducedCodes_ = source.reducedCodes_;
  totalClones_ = source.totalClones_;
}

eClauseInfo* eClauseInfo::_new_info(eTreeContext& ctx, const eClauseInfo& source) {
  auto* info = _new(ctx, source.getCursor());
  info->cloneFamilyNumber_ = source.cloneFamilyNumber_;
  info->cloneRoot_ = source.cloneRoot_;
  info->copyData(source);
  return info;
}

eClauseInfo* eClauseInfo::_new_clone(eTreeContext& ctx, const eClauseInfo& source) {
  auto* clone = _new(ctx, source.getCursor());
  clone->cloneFamilyNumber_ = incremented(source.cloneFamilyNumber_);
  clone->cloneRoot_ = source.cloneRoot_;
  clone->copyData(source);
  source.cloneRoot_->addClone(clone);
  return clone;
}

eClauseInfo* eClauseInfo::_new_merge(eTreeContext& ctx, eClauseInfo& first, const std::vector<eClauseInfo*>& rest) {
  if (rest.empty())
    ctx.internalError(first.getCursor().where, u"Unexpected empty clause family for '%s'",
                      {first.member_ ? eTools::member2Message(first.member_) : std::u16string()});
  syntax::cursor from = first.getCursor();
  syntax::cursor to = rest.back()->getCursor();
  auto* merged = _new(ctx, *basicTypes::_fromToCursor(ctx.arena(), &from, &to));
  merged->cloneFamilyNumber_ = first.cloneFamilyNumber_;
  if (first.member_) merged->setMemberDeclaration(first.member_);
  if (first.isObjectMember()) merged->thisVariable_ = first.thisVariable_;
  auto carryUserVariables = [&](const eClauseInfo& clause, uint32_t clauseIndex) {
    for (variableInfo* variable : clause.variables_) {
      if (variable->kind() != variableInfo::variableKind::vk_UserDefined || variable->originalName() == u"_") continue;
      merged->addVariableInfo(variable);
      if (auto* debug = variable->_needs2DebugInfo()) debug->ownUserClauseIndex(clauseIndex);
    }
  };
  carryUserVariables(first, 0);
  for (std::size_t i = 0; i < rest.size(); ++i) carryUserVariables(*rest[i], static_cast<uint32_t>(i + 1));
  // The merged clause takes the first's place in its clone family.
  if (first.isNotCloned()) return merged;
  if (first.cloneRoot_ == &first) {
    merged->cloneRoot_ = merged;
    for (auto& [serial, clone] : first.cloneStore_) merged->addClone(clone);
    first.cloneStore_.clear();
  } else {
    merged->cloneRoot_ = first.cloneRoot_;
    first.cloneRoot_->replaceClone(&first, merged);
  }
  return merged;
}

// --- Member declaration ------------------------------------------------------

void eClauseInfo::check_MemberCanHaveClause(const eMemberDeclaration* member) {
  eMemberInfo* info = eTools::getMemberInfo(member);
  if (!info->isRetired()) return;
  context().messages().errorAndContinue(
      info->getCursor().where, message(MessageKind::implementationForRetiredEntity, {eTools::member2Message(member)}));
  context().messages().seeAlso(getCursor().where);
}

void eClauseInfo::setMemberDeclaration(const eMemberDeclaration* member) {
  if (member_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"memberDeclaration_fact", u"eClauseInfo");
  member_ = member;
  check_MemberCanHaveClause(member);
}

void eClauseInfo::resetMemberDeclaration(const eMemberDeclaration* member) {
  member_ = member;
  check_MemberCanHaveClause(member);
}

const eMemberDeclaration* eClauseInfo::_getMemberDeclaration() const {
  if (!member_) context().internalError(getCursor().where, u"Declaration not set");
  return member_;
}

bool eClauseInfo::isObjectMember() const {
  return member_ && eTools::getMemberInfo(member_)->memberKind() == eMemberKind::objectMember;
}

bool eClauseInfo::isFact() const { return member_ && member_->kind == eMemberDeclaration::Kind::fact; }

bool eClauseInfo::isAnonymous() const {
  auto* predicate = member_ ? member_->as<eMemberDeclaration::predicate>() : nullptr;
  return predicate && predicate->info->isAnonymous();
}

// --- Variables ---------------------------------------------------------------

void eClauseInfo::addVariableInfo(variableInfo* variable) {
  if (!isClauseVariable(variable)) variables_.push_back(variable);
}

void eClauseInfo::removeVariableInfo(variableInfo* variable) {
  auto found = std::find(variables_.begin(), variables_.end(), variable);
  if (found == variables_.end())
    context().internalError(getCursor().where, u"Variable '%s' is not in eClauseInfo",
                            {std::u16string(variable->originalName())});
  variables_.erase(found);
}

bool eClauseInfo::isClauseVariable(const variableInfo* variable) const {
  return std::find(variables_.begin(), variables_.end(), variable) != variables_.end();
}

void eClauseInfo::saveAndResetVariableInfo() {
  if (context().state().isDebugFull())
    for (variableInfo* variable : variables_) allVariables_.emplace(variable->serial(), variable);
  variables_.clear();
}

// --- The clause's own locations ---------------------------------------------

void eClauseInfo::setVariableSharedInfo(std::u16string_view name, const eLocation* location, eVariableInfo* occurrence,
                                        const eTypeExpression* type) {
  uint32_t depth = eTools::locationDepth(location);
  for (const internalLocation& known : internalLocations_) {
    if (known.depth == depth && eTools::isEqual_eLocation(known.location, location)) {
      occurrence->setVariableInfo(known.variable);
      return;
    }
  }
  auto* variable = variableInfo::_new(context(), occurrence->getCursor(), intern(name), name, *this);
  variable->setType(type);
  occurrence->setVariableInfo(variable);
  internalLocations_.push_back({location, depth, variable});
}

const eLocation* eClauseInfo::_mk_resultLocation(const eTypeExpression* type, eVariableInfo* occurrence) {
  auto* location = eTree::make<eLocation::resultLocation>(context(), occurrence);
  setVariableSharedInfo(u"@@", location, occurrence, type);
  return location;
}

const eLocation* eClauseInfo::_mk_argument(const eTypeExpression* type, eVariableInfo* occurrence, int32_t index) {
  auto* location = eTree::make<eLocation::argument>(context(), occurrence, index);
  std::string digits = std::to_string(index);
  setVariableSharedInfo(u"@" + std::u16string(digits.begin(), digits.end()), location, occurrence, type);
  return location;
}

const eLocation* eClauseInfo::_mk_functorComponent(const eTypeExpression* type, eVariableInfo* occurrence,
                                                   const eLocation* base, const eFunctor* functor, uint32_t index) {
  eTools::getEVariableInfo(base)->_getVariableInfo()->isConverted2FunctorComponent(true);
  auto* location = eTree::make<eLocation::functorComponent>(context(), occurrence, base, functor, index);
  setVariableSharedInfo(eTools::location2Message(location), location, occurrence, type);
  return location;
}

// --- Type variables, local subroutines, reduced codes ------------------------

const eTerm* eClauseInfo::_tryGetTermByTypeVar(const eTypeVariable* variable) const {
  auto* named = variable->as<eTypeVariable::name>();
  auto* anonymous = variable->as<eTypeVariable::anonymous>();
  for (auto& [known, term] : typeVar2Term_) {
    if (auto* knownNamed = known->as<eTypeVariable::name>()) {
      if (named && knownNamed->symbol == named->symbol && knownNamed->prefixed == named->prefixed) return term;
    } else if (anonymous && known->as<eTypeVariable::anonymous>()->info == anonymous->info) {
      return term;
    }
  }
  return nullptr;
}

void eClauseInfo::registerLocalSubroutine(eTermReferenceInfo* subroutine) {
  if (std::find(localSubroutines_.begin(), localSubroutines_.end(), subroutine) == localSubroutines_.end())
    localSubroutines_.push_back(subroutine);
}

void eClauseInfo::addReducedCodes(const eTerm* term) {
  if (auto* info = termInfoOf(term)) reducedCodes_->emplace(info->serial(), term);
}

// --- "This" ------------------------------------------------------------------

bool eClauseInfo::isThisVariable_eLocation(const eLocation* location) const {
  return isThisVariable(eTools::getEVariableInfo(location)->_isVariableInfoSet());
}

bool eClauseInfo::isThisVariable_eTerm(const eTerm* term) const {
  auto* location = term->as<eTerm::location>();
  return location && isThisVariable_eLocation(location->value);
}

variableInfo* eClauseInfo::_deb_tryGetImplicitThisArgumentInfo() const {
  if (!thisVariable_) return nullptr;
  auto* sameAs = thisVariable_->_tryGetSameAsLocation();
  auto* argument = sameAs ? sameAs->as<eLocation::argument>() : nullptr;
  if (!argument || argument->index != 0) return nullptr;
  return argument->info->_isVariableInfoSet();
}

// --- Clones --------------------------------------------------------------------

void eClauseInfo::addClone(eClauseInfo* clone) {
  clone->cloneRoot_ = this;
  if (cloneStore_.contains(clone->serial())) return;
  totalClones_ = incremented(totalClones_);
  cloneStore_.emplace(clone->serial(), clone);
}

void eClauseInfo::replaceClone(eClauseInfo* old, eClauseInfo* clone) {
  cloneStore_.erase(old->serial());
  addClone(clone);
}

bool eClauseInfo::isNotCloned() const {
  switch (cloneRoot_->totalClones_) {
    case 0:
      return true;
    case 1:
      return isSingleAnyFlowClone();
    default:
      return false;
  }
}

bool eClauseInfo::isSingleAnyFlowClone() const {
  if (cloneRoot_->cloneStore_.empty()) return false;
  const eClauseInfo* first = cloneRoot_->cloneStore_.begin()->second;
  auto* predicate = first->member_ ? first->member_->as<eMemberDeclaration::predicate>() : nullptr;
  eAnyflowInfo* anyflow = predicate ? predicate->info->isClonedViaAnyFlow() : nullptr;
  return anyflow && anyflow->totalClones() == 1;
}

}  // namespace zrk::compiler
