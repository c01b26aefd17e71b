#include "compiler/eTree/Tools/memberKinds.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {
using D = eMemberDeclaration;
}

eMemberKind getMemberKind(const eMemberDeclaration* member) { return getMemberInfo(member)->memberKind(); }

bool is_ObjectMember(const eMemberDeclaration* member) { return getMemberKind(member) == eMemberKind::objectMember; }

bool is_ClassMember(const eMemberDeclaration* member) { return getMemberKind(member) == eMemberKind::classMember; }

bool is_Constructor(const eMemberDeclaration* member) { return member->as<D::constructor>(); }

bool is_PredicateOrConstructor(const eMemberDeclaration* member) {
  return member->as<D::predicate>() || member->as<D::constructor>();
}

const eMemberDeclaration* is_WrapConstructor(const eMemberDeclaration* member) {
  auto* predicate = member->as<D::predicate>();
  if (!predicate || predicate->info->memberKind() != eMemberKind::classMember) return nullptr;
  return predicate->info->nativeConstructorOpt();
}

std::vector<std::pair<const eMemberDeclaration*, const eMemberDeclaration*>> pair_nd(
    List<const eMemberDeclaration*> members) {
  std::vector<std::pair<const eMemberDeclaration*, const eMemberDeclaration*>> pairs;
  for (auto rest = members; !rest.empty(); rest = rest.tail())
    for (auto* second : rest.tail()) pairs.emplace_back(rest.front(), second);
  return pairs;
}

eFunctorInfo* isFunctorName(eTreeContext& ctx, const eTerm* term) {
  auto* named = term->as<eTerm::namedTerm>();
  if (!named) return nullptr;
  eNamedTermInfo* info = named->selector->info;
  if (auto* member = info->_tryGetMemberDeclaration())
    if (auto* functor = member->as<D::functor>()) return functor->info;
  auto candidates = info->_getMemberDeclarationList();
  if (candidates.empty()) ctx.internalError(info->getCursor().where, u"Unexpected empty declaration list");
  auto* first = candidates.front()->as<D::functor>();
  return first ? first->info : nullptr;
}

eFunctorInfo* isFunctorApplication(eTreeContext& ctx, const eTerm* term) {
  auto* application = term->as<eTerm::termApplication>();
  return application ? isFunctorName(ctx, application->function) : nullptr;
}

eFunctorInfo* isNullaryFunctorApplication(eTreeContext& ctx, const eTerm* term) {
  auto* application = term->as<eTerm::termApplication>();
  return application && application->arguments.empty() ? isFunctorName(ctx, application->function) : nullptr;
}

bool is_SamePredicateByInfo(const ePredicateInfo& a, const ePredicateInfo& b) {
  return &a.originalPredicateInfo() == &b.originalPredicateInfo();
}

ePredicateInfo* getOriginalPredicateFrom(ePredicateInfo& info) {
  ePredicateInfo* end = &info;
  while (auto* original = end->_tryGetPredicatesFromOriginalInfo()) end = original;
  return end;
}

ePredicateInfo* getPredicatesFromOriginalInfo(ePredicateInfo& info) { return getOriginalPredicateFrom(info); }

namespace {
bool isClone(const ePredicateInfo& info) { return info._tryGetPredicatesFromOriginalInfo() != nullptr; }
}  // namespace

bool arePredicatesFromClones_PredInfo(ePredicateInfo& a, ePredicateInfo& b) {
  return (isClone(a) || isClone(b)) && getOriginalPredicateFrom(a) == getOriginalPredicateFrom(b);
}

bool isSamePredicatesFromOriginalScope_PredInfo(ePredicateInfo& a, ePredicateInfo& b) {
  return (isClone(a) || isClone(b)) && &getOriginalPredicateFrom(a)->ownScope() == &getOriginalPredicateFrom(b)->ownScope();
}

bool arePredicatesFromClones(const eMemberDeclaration* a, const eMemberDeclaration* b) {
  auto* infoA = tryGetPredicateOrPropertyPredicateInfo(a);
  auto* infoB = tryGetPredicateOrPropertyPredicateInfo(b);
  return infoA && infoB && arePredicatesFromClones_PredInfo(*infoA, *infoB);
}

bool isSamePredicatesFromOriginalScope(const eMemberDeclaration* a, const eMemberDeclaration* b) {
  auto* infoA = tryGetPredicateInfo(a);
  auto* infoB = tryGetPredicateInfo(b);
  return infoA && infoB && isSamePredicatesFromOriginalScope_PredInfo(*infoA, *infoB);
}

eMemberInfo* getPFOriginalInfo(const eMemberDeclaration* member) {
  if (auto* predicate = member->as<D::predicate>()) return getOriginalPredicateFrom(*predicate->info);
  if (auto* property = member->as<D::property>()) return getOriginalPredicateFrom(*property->info);
  return getMemberInfo(member);
}

bool isEqOrPredFrom(const eMemberDeclaration* a, const eMemberDeclaration* b) {
  return eTree::equalValues(a, b) || arePredicatesFromClones(a, b);
}

std::strong_ordering compareFrom_info(ePredicateInfo& a, ePredicateInfo& b) {
  return arePredicatesFromClones_PredInfo(a, b) ? std::strong_ordering::equal : std::strong_ordering::less;
}

std::strong_ordering compareFrom_member(const eMemberDeclaration* a, const eMemberDeclaration* b) {
  auto* infoA = tryGetPredicateOrPropertyPredicateInfo(a);
  auto* infoB = tryGetPredicateOrPropertyPredicateInfo(b);
  return infoA && infoB ? compareFrom_info(*infoA, *infoB) : std::strong_ordering::less;
}

std::strong_ordering compareFrom_declSubst(const declSubst* a, const declSubst* b) {
  return compareFrom_member(a->member, b->member);
}

List<const declSubst*> cutOffPredicatesFrom(eTreeContext& ctx, List<const declSubst*> candidates) {
  ListBuilder kept(ctx.arena());
  std::vector<const declSubst*> keptSoFar;
  for (auto* candidate : candidates) {
    bool copy = false;
    for (auto* earlier : keptSoFar)
      if (compareFrom_declSubst(candidate, earlier) == std::strong_ordering::equal) copy = true;
    if (copy) continue;
    keptSoFar.push_back(candidate);
    kept.append(candidate);
  }
  return kept.list<const declSubst*>();
}

}  // namespace zrk::compiler::eTools
