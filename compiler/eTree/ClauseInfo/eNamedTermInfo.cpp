#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/runTimeErrors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler {

// --- Named terms -------------------------------------------------------------

eNamedTermInfo* eNamedTermInfo::_new(eTreeContext& ctx, const syntax::cursor& c, const eTypeExpression* type,
                                     const eTypeExpression* contextType, const eMemberDeclaration* member) {
  auto* info = makeTyped<eNamedTermInfo>(ctx, c, type, contextType);
  info->setMemberDeclaration(member);
  return info;
}

eNamedTermInfo* eNamedTermInfo::_new_info(eTreeContext& ctx, const eNamedTermInfo& source) {
  auto* info = makeCopy<eNamedTermInfo>(ctx, source, true);
  source.set_eNamedTermInfo(*info);
  return info;
}

eNamedTermInfo* eNamedTermInfo::_copyWithoutTypeInfo(eTreeContext& ctx, const eNamedTermInfo& source) {
  auto* info = makeCopy<eNamedTermInfo>(ctx, source, false);
  source.set_eNamedTermInfo(*info);
  return info;
}

void eNamedTermInfo::set_eNamedTermInfo(eNamedTermInfo& target) const {
  if (member_) target.setMemberDeclaration(member_);
  target.declSubstList(candidates_);
  target.isFactVariableOrPropertyAssign(isFactVariableOrPropertyAssign_);
  target.isCalledViaThunk(isCalledViaThunk_);
  target.isAccessToFactSubTermWithoutFunctor(isAccessToFactSubTermWithoutFunctor_);
  target.variableTypes(variableTypes_);
  target.savedOriginalMemberDeclarationOpt(savedOriginalMember_);
  target.distributedPropertyContextTypeOpt(distributedPropertyContextType_);
}

void eNamedTermInfo::declSubstList(List<const declSubst*> candidates) {
  bool hasFactVariable = false;
  for (const declSubst* candidate : candidates)
    hasFactVariable = hasFactVariable || candidate->member->kind == eMemberDeclaration::Kind::factVariable;
  if (!hasFactVariable) {
    candidates_ = candidates;
    return;
  }
  ListBuilder kept(context().arena());
  for (const declSubst* candidate : candidates)
    if (candidate->member->kind != eMemberDeclaration::Kind::property) kept.append(candidate);
  candidates_ = kept.list<const declSubst*>();
}

List<const eMemberDeclaration*> eNamedTermInfo::_getMemberDeclarationList() const {
  ListBuilder members(context().arena());
  for (const declSubst* candidate : candidates_) members.append(candidate->member);
  return members.list<const eMemberDeclaration*>();
}

void eNamedTermInfo::memberAndTypeInstanceList(List<const memberAndTypeInstance*> instances) {
  instances_ = instances;
  ListBuilder candidates(context().arena());
  for (const memberAndTypeInstance* instance : instances)
    candidates.append(eTree::make<declSubst>(context(), instance->member, instance->substitution));
  declSubstList(candidates.list<const declSubst*>());
}

List<const memberAndTypeInstance*> eNamedTermInfo::memberAndTypeInstanceList() {
  if (instances_) return *instances_;
  ListBuilder instances(context().arena());
  for (const declSubst* candidate : candidates_) instances.append(instanceOf(*candidate));
  instances_ = instances.list<const memberAndTypeInstance*>();
  return *instances_;
}

namespace {

// The member has type variables whose instances the occurrence keeps.
bool keepsVariableTypes(const eMemberDeclaration* member) {
  using D = eMemberDeclaration;
  if (auto* property = member->as<D::property>()) {
    const eMemberDeclaration* declaration = property->info->_tryGetPredicateDeclaration();
    auto* predicate = declaration ? declaration->as<D::predicate>() : nullptr;
    return !property->info->typeVariables().empty() || !predicate || !predicate->info->typeVariables().empty();
  }
  if (auto* predicate = member->as<D::predicate>()) return !predicate->info->typeVariables().empty();
  if (auto* constructor = member->as<D::constructor>()) return !constructor->info->typeVariables().empty();
  return true;
}

}  // namespace

const memberAndTypeInstance* eNamedTermInfo::instanceOf(const declSubst& candidate) {
  eTreeContext& ctx = context();
  const eMemberDeclaration* member = candidate.member;
  const eTypeExpression* type = eTools::getMemberType_forInstance(this, member);
  List<const eTypeExpression*> variableTypes;
  if (member->kind != eMemberDeclaration::Kind::fact && member->kind != eMemberDeclaration::Kind::factVariable) {
    type = candidate.substitution->instance(type, variableTypes);
    if (!keepsVariableTypes(member)) variableTypes = {};
  }
  return eTree::make<memberAndTypeInstance>(ctx, member, type, variableTypes, candidate.substitution);
}

typeSubstitution* eNamedTermInfo::_getTypeSubstitution() const {
  if (!candidates_.empty() && candidates_.tail().empty()) return candidates_.front()->substitution;
  if (member_) return typeSubstitution::null(context());
  context().internalError(getCursor().where, u"Not a unique typeSubst");
}

const eMemberDeclaration* eNamedTermInfo::_getMemberDeclaration() const {
  if (!member_) context().internalError(getCursor().where, u"MemberDeclaration hasn't been set");
  return member_;
}

void eNamedTermInfo::setMemberDeclaration(const eMemberDeclaration* member) {
  if (member_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"memberDeclaration", u"eNamedTermInfo");
  member_ = member;
}

void eNamedTermInfo::setMemberDeclaration_withCheck(const eMemberDeclaration* member) {
  setMemberDeclaration(member);
  eTools::getMemberInfo(member)->onUse(member, *this, {});
}

void eNamedTermInfo::resetMemberDeclaration_withCheck(const eMemberDeclaration* member) {
  member_ = nullptr;
  setMemberDeclaration_withCheck(member);
}

void eNamedTermInfo::resetMemberDeclaration(actionEventSource& undo, const eMemberDeclaration* member) {
  member_ = member;
  undo.addListener({&unbindListener, this});
}

void eNamedTermInfo::unbindListener(void* object, actionEventSource&) {
  auto* self = static_cast<eNamedTermInfo*>(object);
  self->member_ = nullptr;
  self->variableTypes_ = {};
}

// --- Anonymous predicates ------------------------------------------------------

eAnonymousPredicateTermInfo::eAnonymousPredicateTermInfo(eTreeContext& ctx, const syntax::cursor& c,
                                                         std::u16string_view name)
    : eNamedTermInfo(ctx, c),
      predicateName_(intern(name)),
      clauseInfo_(eClauseInfo::_new(ctx, c)),
      environment_(variableEnvironment::_empty(*clauseInfo_)) {}

eAnonymousPredicateTermInfo::eAnonymousPredicateTermInfo(eTreeContext& ctx, const eAnonymousPredicateTermInfo& source,
                                                         bool withTypes)
    : eNamedTermInfo(ctx, source.getCursor()),
      predicateName_(source.predicateName_),
      clauseInfo_(eClauseInfo::_new_info(ctx, *source.clauseInfo_)),
      environment_(variableEnvironment::_empty(*clauseInfo_)) {
  copyData(source, withTypes);
  source.set_eNamedTermInfo(*this);
  if (!source.isClosure()) return;
  predicateDeclaration_ = source.predicateDeclaration_;
  thisVariable_ = source.thisVariable_;
  captured_ = source.captured_;
}

eAnonymousPredicateTermInfo* eAnonymousPredicateTermInfo::_new_info(eTreeContext& ctx,
                                                                    const eAnonymousPredicateTermInfo& source) {
  return ctx.create<eAnonymousPredicateTermInfo>(ctx, source, true);
}

eAnonymousPredicateTermInfo* eAnonymousPredicateTermInfo::_copyWithoutTypeInfo(
    eTreeContext& ctx, const eAnonymousPredicateTermInfo& source) {
  return ctx.create<eAnonymousPredicateTermInfo>(ctx, source, false);
}

const eMemberDeclaration* eAnonymousPredicateTermInfo::predicateDeclaration() const {
  if (!predicateDeclaration_)
    runTimeErrors::raiseSingleFactHasNoValue(u"predicateDeclaration", u"eAnonymousPredicateTermInfo");
  return predicateDeclaration_;
}

void eAnonymousPredicateTermInfo::addCaptured(const eTerm* term) {
  captured_ = concat(context().arena(), captured_, eTree::makeList(context(), {term}));
}

void eAnonymousPredicateTermInfo::setThisVarInfo(variableInfo* variable) {
  if (thisVariable_)
    runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"thisVarInfo_fact", u"eAnonymousPredicateTermInfo");
  thisVariable_ = variable;
}

}  // namespace zrk::compiler
