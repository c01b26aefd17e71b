#include "compiler/eTree/Scope/scope.h"

#include <algorithm>
#include <optional>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/lookUpErrorReport.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/sourceCursors.h"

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
  return isHomonymousScopes(*first, *second) && !isScopeOfSameKind(*first, *second);
}

bool isHomonymousScopes(const eScopeSupport& a, const eScopeSupport& b) {
  return a.name() == b.name() && eTools::isEqual_eNamespace(a.eNamespace(), b.eNamespace());
}

bool isScopeOfSameKind(const eScopeSupport& a, const eScopeSupport& b) {
  if (a.isImplement()) return b.isImplement();
  if (a.isClass()) return b.isClass();
  return b.isInterface();
}

namespace {

using types_t = std::span<const eTypeExpression* const>;

lookUpIdent mk_lookUpIdent_silent(const eSelector* selector, int32_t arity, isObjectKind kind) {
  return {selector->symbol, arity,
          lookUpKind::nodomain(returnKind::noMatterReturnKind, parenthesesKind::noMatterParenthesKind, kind), {}};
}

lookUpIdent mk_lookUpIdent_withReport(const eSelector* selector, int32_t arity, bool returnsVoid, isObjectKind kind) {
  returnKind returns = returnsVoid ? returnKind::returnsVoid : returnKind::returnsValue;
  return {selector->symbol, arity, lookUpKind::nodomain(returns, parenthesesKind::noMatterParenthesKind, kind),
          reportError::at(selector->info->getCursor(), std::u16string(selector->string))};
}

// Equal as terms: the same alternative around the same information.
bool sameDeclaration(const eMemberDeclaration* a, const eMemberDeclaration* b) {
  return a->kind == b->kind && eTools::getMemberInfo(a) == eTools::getMemberInfo(b);
}

declSubstList lookUpInObjectType(eTreeContext& ctx, bool secondPass, const eTypeExpression* type,
                                 const lookUpIdent& request) {
  auto* object = type->as<eTypeExpression::objectType>();
  eScopeSupport* scope = object ? eScopeSupport::scopeObject(object->scope) : nullptr;
  if (!scope)
    ctx.internalError(eTools::getCursor_eTypeExpression(type).where, u"scope::lookUpInObjectType: Expected object type: %s",
                      {eTools::typeExpression2Message(type)});
  typeSubstitution* subst = scope->getTypeSubstitution(object->arguments);
  return secondPass ? scope->lookUpDS_supports(*subst, request) : scope->lookUpDS(*subst, request);
}

std::vector<declSubstL> lookUpInObjectTypes2(eTreeContext& ctx, bool secondPass, types_t types,
                                             const lookUpIdent& request) {
  if (types.empty()) return {};
  std::vector<declSubstL> result;
  declSubstList first = lookUpInObjectType(ctx, secondPass, types.front(), request);
  if (types.size() == 1) {
    for (const declSubst* ds : first) result.push_back({ds->member, {ds->substitution}});
    return result;
  }
  std::vector<declSubstL> rest = lookUpInObjectTypes2(ctx, secondPass, types.subspan(1), request);
  for (const declSubst* ds : first)
    for (const declSubstL& partner : rest)
      if (sameDeclaration(ds->member, partner.member)) {
        declSubstL merged{ds->member, {ds->substitution}};
        merged.substitutions.insert(merged.substitutions.end(), partner.substitutions.begin(),
                                    partner.substitutions.end());
        result.push_back(std::move(merged));
        break;
      }
  return result;
}

std::optional<std::vector<declSubstL>> lookUpDS_CheckResult(eTreeContext& ctx, eScopeUnit* unit, bool secondPass,
                                                             const lookUpIdent& request,
                                                             const std::vector<declSubstL>& found) {
  if (secondPass) return found;
  if (found.empty()) return std::nullopt;
  std::vector<declSubstL> current;
  for (const declSubstL& d : found)
    if (!eTools::getMemberInfo(d.member)->isRetired()) current.push_back(d);
  if (current.empty()) return found;
  std::vector<const eMemberDeclaration*> members;
  for (const declSubstL& d : current) members.push_back(d.member);
  checkUsingAmbiguousName(ctx, unit, request, members, getEffectiveScope);
  return current;
}

bool isObjectSelectable(const eNamedTermInfo& info, const eMemberDeclaration* member) {
  if (auto* predicate = member->as<eMemberDeclaration::predicate>())
    return predicate->info->memberKind() == eMemberKind::objectMember;
  if (member->as<eMemberDeclaration::constructor>()) return true;
  auto* property = member->as<eMemberDeclaration::property>();
  return property && property->info->memberKind() == eMemberKind::objectMember &&
         property->info->isPropertyForSelector(info);
}

std::vector<declSubstL> filterObjectSelectable(const std::vector<declSubstL>& found, const eSelector* selector) {
  std::vector<declSubstL> kept;
  for (const declSubstL& d : found)
    if (isObjectSelectable(*selector->info, d.member)) kept.push_back(d);
  return kept;
}

void reportNotObjectSelectable(eTreeContext& ctx, const eMemberDeclaration* member, const eSelector* selector) {
  ctx.messages().errorAndContinue(selector->info->getCursor().where,
                                  eTools::getNotObjectSelectableMesssage(member, selector->string));
  ctx.messages().seeAlso(eTools::getMemberInfo(member)->getCursor().where);
}

void checkObjectSelectable(eTreeContext& ctx, const std::vector<declSubstL>& selectable, const eSelector* selector,
                           const std::vector<declSubstL>& found) {
  if (!selectable.empty() || found.empty()) return;
  reportNotObjectSelectable(ctx, found.front().member, selector);
}

std::vector<declSubstL> lookUpInObjectTypes1(eTreeContext& ctx, eScopeUnit* unit, bool secondPass, types_t types,
                                             const eSelector* selector, int32_t arity, bool returnsVoid) {
  auto objects = lookUpInObjectTypes2(ctx, secondPass, types, mk_lookUpIdent_silent(selector, arity, isObjectKind::objectKind));
  if (auto r = lookUpDS_CheckResult(ctx, unit, secondPass,
                                    mk_lookUpIdent_withReport(selector, arity, returnsVoid, isObjectKind::objectKind), objects))
    return *r;
  auto classes = lookUpInObjectTypes2(ctx, secondPass, types, mk_lookUpIdent_silent(selector, arity, isObjectKind::classKind));
  auto r = lookUpDS_CheckResult(ctx, unit, secondPass,
                                mk_lookUpIdent_withReport(selector, arity, returnsVoid, isObjectKind::classKind), classes);
  if (r && !r->empty()) {
    reportNotObjectSelectable(ctx, r->front().member, selector);
    return {};
  }
  lookUpErrorReports::lookUpErrorReport(ctx, unit, mk_lookUpIdent_withReport(selector, arity, returnsVoid, isObjectKind::objectKind),
                                        nullptr, {});
  return {};
}

}  // namespace

std::vector<declSubstL> lookUpInObjectTypes(eTreeContext& ctx, eScopeUnit* unit, types_t types,
                                            const eSelector* selector, int32_t arity, bool returnsVoid) {
  std::vector<declSubstL> first = lookUpInObjectTypes1(ctx, unit, false, types, selector, arity, returnsVoid);
  std::vector<declSubstL> selectable = filterObjectSelectable(first, selector);
  bool objectProperty = std::any_of(first.begin(), first.end(), [](const declSubstL& d) {
    auto* property = d.member->as<eMemberDeclaration::property>();
    return property && property->info->memberKind() == eMemberKind::objectMember;
  });
  if (selectable.empty() && objectProperty) {
    std::vector<declSubstL> second = lookUpInObjectTypes1(ctx, unit, true, types, selector, arity, returnsVoid);
    std::vector<declSubstL> selectableSecond = filterObjectSelectable(second, selector);
    checkObjectSelectable(ctx, selectableSecond, selector, selectableSecond.empty() ? first : second);
    return selectableSecond;
  }
  checkObjectSelectable(ctx, selectable, selector, first);
  return selectable;
}

}  // namespace zrk::compiler::scope
