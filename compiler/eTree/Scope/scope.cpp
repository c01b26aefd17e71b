#include "compiler/eTree/Scope/scope.h"

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler::scope {

void checkUsingAmbiguousName(eTreeContext& ctx, eScopeUnit* unit, const lookUpIdent& ident,
                             std::span<const eMemberDeclaration* const> members, const scopeGetter& scopeOf) {
  if (ident.isSilent()) return;
  std::vector<const eMemberDeclaration*> ambiguous = getAmbigousList(unit, members, scopeOf);
  if (ambiguous.empty()) return;
  ctx.messages().errorAndContinue(ident.report.cursor.where, message(MessageKind::usingAmbiguousName, {ident.report.text}));
  for (const eMemberDeclaration* member : ambiguous)
    ctx.messages().seeAlso(eTools::getMemberInfo(member)->getCursor().where);
}

std::vector<const eMemberDeclaration*> getAmbigousList(eScopeUnit* unit, std::span<const eMemberDeclaration* const> members,
                                                       const scopeGetter& scopeOf) {
  std::vector<const eMemberDeclaration*> ambiguous;
  for (size_t i = 0; i < members.size(); ++i)
    for (size_t j = i + 1; j < members.size(); ++j)
      if (isAmbigous(unit, members[j], members[i], scopeOf)) {
        ambiguous.push_back(members[i]);
        break;
      }
  return ambiguous;
}

bool isAmbigous(eScopeUnit* unit, const eMemberDeclaration* a, const eMemberDeclaration* b, const scopeGetter& scopeOf) {
  const eScope* first = scopeOf(*eTools::getMemberInfo(a));
  const eScope* second = scopeOf(*eTools::getMemberInfo(b));
  if (isSameScope(unit, first, second)) return false;
  auto* p1 = a->as<eMemberDeclaration::property>();
  auto* p2 = b->as<eMemberDeclaration::property>();
  if (p1 && p2 && p1->info->isReadOnly() != p2->info->isReadOnly() && areRelatedInterfaces(first, second))
    return false;
  return true;
}

bool areRelatedInterfaces(const eScope* a, const eScope* b) {
  eScopeSupport* first = eScopeSupport::scopeObject(a);
  eScopeSupport* second = eScopeSupport::scopeObject(b);
  if (!first || !second) return false;
  eScopeSupport* i1 = first->isInterfaceDefinition();
  eScopeSupport* i2 = second->isInterfaceDefinition();
  if (!i1 || !i2) return false;
  return i1->isSupportedInterface(*i2) || i2->isSupportedInterface(*i1);
}

const eScope* getEffectiveScope(const eMemberInfo& info) {
  const eMemberInfo* current = &info;
  while (auto* predicate = dynamic_cast<const ePredicateInfo*>(current)) {
    ePredicateInfo* original = predicate->_tryGetPredicatesFromOriginalInfo();
    if (!original) break;
    current = original;
  }
  return &current->ownScope();
}

bool isSameScope(eScopeUnit* unit, const eScope* a, const eScope* b) {
  eScopeSupport* first = eScopeSupport::scopeObject(a);
  eScopeSupport* second = eScopeSupport::scopeObject(b);
  if (a == b) return !(unit && first && unit->isGlobalClassDeclaration(*first));
  if (!first || !second) return false;
  bool homonymous = first->name() == second->name() && eTools::isEqual_eNamespace(first->eNamespace(), second->eNamespace());
  return homonymous && !isScopeOfSameKind(*first, *second);
}

bool isScopeOfSameKind(const eScopeSupport& a, const eScopeSupport& b) {
  if (a.isImplement()) return b.isImplement();
  if (a.isClass()) return b.isClass();
  return b.isInterface();
}

}  // namespace zrk::compiler::scope
