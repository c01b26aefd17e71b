#include "compiler/eTree/Scope/namesTable.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/conflictCheckerStandIn.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler {

bool namesTable::ifMemberShouldBeDelayed(const eMemberDeclaration* declaration) {
  if (!declaration->as<eMemberDeclaration::predicate>() && !declaration->as<eMemberDeclaration::factVariable>())
    return false;
  return !eTools::getMemberInfo(declaration)->type()->as<eTypeExpression::arrowType>();
}

int32_t namesTable::calcArity(const eTypeExpression* type) {
  if (auto* arrow = type->as<eTypeExpression::arrowType>()) return static_cast<int32_t>(arrow->arguments->_getArity());
  return -1;
}

void namesTable::addMember(const eMemberDeclaration* declaration) {
  eMemberInfo* info = eTools::getMemberInfo(declaration);
  if (ifMemberShouldBeDelayed(declaration)) {
    info->isDelayed(true);
    delayedMember_.push_back(declaration);
  } else if (declaration->as<eMemberDeclaration::domain>()) {
    domainsTree_.insert(info->name(), info->arity(), declaration);
  } else {
    declarationsTree_.insert(info->name(), info->arity(), declaration);
  }
}

void namesTable::addDomain(const eMemberDeclaration* declaration) {
  if (!declaration->as<eMemberDeclaration::domain>())
    ctx_.internalError(eTools::getMemberInfo(declaration)->getCursor().where, u"Domain declaration is expected: '%s'",
                       {eTools::member2Message(declaration)});
  eMemberInfo* info = eTools::getMemberInfo(declaration);
  domainsTree_.insert(info->name(), info->arity(), declaration);
}

void namesTable::predicateDomainExpectedError(eMemberInfo& info) {
  if (!eTools::unfoldSynonymType(ctx_, info.type())->as<eTypeExpression::arrowType>())
    ctx_.messages().errorAndContinue(eTools::getCursor_eTypeExpression(info.type()).where,
                                     message(MessageKind::predicateDomainExpected));
}

int32_t namesTable::updateTypeAndArity(eMemberInfo& info, bool isPredicate) {
  if (auto* name = info.type()->as<eTypeExpression::typeName>()) {
    const eMemberDeclaration* named = eTools::_tryGetMemberDeclaration_eTypeName(name->name);
    if (auto* domain = named ? named->as<eMemberDeclaration::domain>() : nullptr) {
      if (!isPredicate || !info.isLocal()) domain->info->setUsed(eMemberInfo::isUsedState::usedState);
      attribute* programPoint = domain->info->_hasImplicitProgramPointArgument();
      if (isPredicate && programPoint && !info._hasImplicitProgramPointArgument()) {
        ListBuilder withIt(ctx_.arena());
        withIt.append(programPoint);
        withIt.appendAll(info.attributeList());
        info.attributeList(withIt.list<attribute*>());
      }
    }
  }
  info.type(eTools::unfoldSynonymType(ctx_, info.type()));
  if (info.type()->as<eTypeExpression::arrowType>()) info.arity(calcArity(info.type()));
  return info.arity();
}

template <class Alternative>
std::vector<const eMemberDeclaration*> namesTable::takeOutDelayed() {
  std::vector<const eMemberDeclaration*> taken;
  std::erase_if(delayedMember_, [&](const eMemberDeclaration* d) {
    if (!d->as<Alternative>()) return false;
    taken.push_back(d);
    return true;
  });
  return taken;
}

std::vector<const eMemberDeclaration*> namesTable::addDelayedPredicates() {
  std::vector<const eMemberDeclaration*> added;
  for (const eMemberDeclaration* predicate : takeOutDelayed<eMemberDeclaration::predicate>()) {
    eMemberInfo& info = *eTools::getMemberInfo(predicate);
    predicateDomainExpectedError(info);
    int32_t arity = updateTypeAndArity(info, true);
    if (!conflictCheckerStandIn::checkConflicts(*this, predicate)) continue;
    declarationsTree_.insert(info.name(), arity, predicate);
    added.insert(added.begin(), predicate);
  }
  return added;
}

void namesTable::addDelayedFacts() {
  for (const eMemberDeclaration* fact : takeOutDelayed<eMemberDeclaration::factVariable>()) {
    eMemberInfo& info = *eTools::getMemberInfo(fact);
    int32_t arity0 = info.arity();
    updateTypeAndArity(info, false);
    declarationsTree_.insert(info.name(), arity0, fact);
  }
  if (!delayedMember_.empty())
    ctx_.internalError(eTools::getMemberInfo(delayedMember_.front())->getCursor().where,
                       u"All delayed should be added by now");
}

void namesTable::delayedOfName(Symbol name, std::optional<int32_t> arity,
                               std::vector<const eMemberDeclaration*>& out) const {
  for (const eMemberDeclaration* d : delayedMember_)
    if (eTools::getMemberNameName(d) == name && (!arity || matchArity(eTools::getMemberInfo(d)->arity(), *arity)))
      out.push_back(d);
}

std::vector<const eMemberDeclaration*> namesTable::getMemberDeclaration_nd() const {
  std::vector<const eMemberDeclaration*> all = declarationsTree_.get_data_nd();
  for (const eMemberDeclaration* d : domainsTree_.get_data_nd()) all.push_back(d);
  all.insert(all.end(), delayedMember_.begin(), delayedMember_.end());
  return all;
}

std::vector<const eMemberDeclaration*> namesTable::getMemberDeclaration_nd(Symbol name, int32_t arity) const {
  std::vector<const eMemberDeclaration*> found = declarationsTree_.find_nd(name, arity);
  for (const eMemberDeclaration* d : domainsTree_.find_nd(name, arity)) found.push_back(d);
  delayedOfName(name, arity, found);
  return found;
}

std::vector<const eMemberDeclaration*> namesTable::getNonDomain_nd() const {
  std::vector<const eMemberDeclaration*> all = declarationsTree_.get_data_nd();
  all.insert(all.end(), delayedMember_.begin(), delayedMember_.end());
  return all;
}

std::vector<const eMemberDeclaration*> namesTable::getNonDomain_nd(Symbol name) const {
  std::vector<const eMemberDeclaration*> found = declarationsTree_.find_nd(name);
  delayedOfName(name, std::nullopt, found);
  return found;
}

std::vector<const eMemberDeclaration*> namesTable::getNonDomain_nd(Symbol name, int32_t arity) const {
  std::vector<const eMemberDeclaration*> found = declarationsTree_.find_nd(name, arity);
  delayedOfName(name, arity, found);
  return found;
}

}  // namespace zrk::compiler
