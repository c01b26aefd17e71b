#include "compiler/eTree/Scope/eScopeSupport/lookUpErrorReport.h"

#include <functional>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/treeAccessors.h"
#include "foundation/format.h"

namespace zrk::compiler::lookUpErrorReports {

namespace {

using filter = std::function<bool(const eMemberDeclaration*)>;

struct similarIdentifiers {
  std::u16string text;
  std::vector<syntax::shortCursor> cursors;
};

syntax::shortCursor cursorOf(const eMemberDeclaration* member) { return eTools::getMemberInfo(member)->getCursor().where; }

void report(eTreeContext& ctx, const lookUpIdent& ident, const Message& m) {
  ctx.messages().errorAndContinue(ident.report.cursor.where, m);
}

bool isFactMember(const eMemberDeclaration* member) {
  if (member->as<eMemberDeclaration::fact>()) return true;
  auto* functor = member->as<eMemberDeclaration::functor>();
  return functor && functor->info->_tryGet_FactInfo();
}

std::vector<const eMemberDeclaration*> filterOffFacts(std::vector<const eMemberDeclaration*> members) {
  std::erase_if(members, isFactMember);
  return members;
}

bool looksLikeWrapDefaultConstructor(const eMemberDeclaration* member) {
  auto* predicate = member->as<eMemberDeclaration::predicate>();
  return predicate && predicate->info->name() == intern(u"new") &&
         (predicate->info->nativeConstructorOpt() || predicate->info->arity() == 0);
}

bool tryLookUp_negativeObjectKind(eTreeContext& ctx, const lookUpIdent& ident, eScopeSupport& scope) {
  const lookUpKind& k = ident.kind;
  if (!k.isNodomain() || k.object != isObjectKind::classKind || ident.isSilent()) return false;
  auto found = scope.lookUp(ident.silentWith(ident.arity, lookUpKind::nodomain(k.returns, k.parentheses, isObjectKind::objectKind)));
  if (found.empty()) return false;
  report(ctx, ident, compiler::message(MessageKind::usingNotClassMember1, {lookUpIdent2Name(k, ident.report.text, ident.arity)}));
  ctx.messages().seeAlso(cursorOf(found.front()));
  return true;
}

bool tryLookUp_negativeReturnKind(eTreeContext& ctx, const lookUpIdent& ident, eScopeSupport& scope, bool filterFacts) {
  const lookUpKind& k = ident.kind;
  if (!k.isNodomain() || k.returns == returnKind::noMatterReturnKind || ident.isSilent()) return false;
  if (k.returns == returnKind::returnsVoid) {
    auto found =
        scope.lookUp(ident.silentWith(ident.arity, lookUpKind::nodomain(returnKind::returnsValue, k.parentheses, k.object)));
    if (filterFacts) found = filterOffFacts(found);
    if (found.empty()) return false;
    report(ctx, ident, compiler::message(MessageKind::exprInsteadOfFormula));
    if (!looksLikeWrapDefaultConstructor(found.front())) ctx.messages().seeAlso(cursorOf(found.front()));
    return true;
  }
  auto found =
      scope.lookUp(ident.silentWith(ident.arity, lookUpKind::nodomain(returnKind::returnsVoid, k.parentheses, k.object)));
  if (found.empty()) return false;
  report(ctx, ident, compiler::message(MessageKind::formulaInsteadOfExpr));
  ctx.messages().seeAlso(cursorOf(found.front()));
  return true;
}

bool tryLookUp_negativeFactVariable(eTreeContext& ctx, const lookUpIdent& ident, eScopeSupport& scope) {
  if (ident.arity != 1 || ident.isSilent() || ident.kind.kind != lookUpKind::Kind::factDBfunctor ||
      ident.kind.fact != factDBFunctorKind::factVarOnly)
    return false;
  auto found = scope.lookUp(ident.silentWith(0, lookUpKind::nodomain(returnKind::noMatterReturnKind,
                                                                    parenthesesKind::noMatterParenthesKind,
                                                                    isObjectKind::noMatterIsObject)));
  if (found.empty()) return false;
  const eMemberDeclaration* member = found.front();
  report(ctx, ident, compiler::message(MessageKind::factVariableExpected_ex,
                             {eTools::member2Message(member), std::u16string(eTools::memberVariant2message(member))}));
  ctx.messages().seeAlso(cursorOf(member));
  return true;
}

filter getFilter_extraSearchOnError(std::u16string_view prefix, const lookUpKind& kind) {
  if (!prefix.empty() && kind.isNodomain()) {
    if (kind.returns == returnKind::returnsVoid)
      return [](const eMemberDeclaration* d) { return eTools::isNotObjectFact(d) && !eTools::is_WrapConstructor(d); };
    return [](const eMemberDeclaration* d) { return eTools::isNotObjectFact(d) && !eTools::is_Constructor(d); };
  }
  return [](const eMemberDeclaration* d) { return eTools::isNotObjectFact(d); };
}

similarIdentifiers mk_SimiliarIdentifiersInfo(eScopeUnit* unit, const std::vector<const eMemberDeclaration*>& members) {
  if (members.empty()) return {};
  if (members.size() == 1) return {similiarIdentifier2message(unit, members[0]), {cursorOf(members[0])}};
  return {zrk::format(u"%s, %s%s", similiarIdentifier2message(unit, members[0]), similiarIdentifier2message(unit, members[1]),
                               std::u16string(members.size() > 2 ? u", ..." : u"")),
          {cursorOf(members[0]), cursorOf(members[1])}};
}

similarIdentifiers getSimiliarIdentifiersInfo(eScopeUnit* unit, const lookUpIdent& ident, eScopeSupport* usage,
                                              const filter& accept,
                                              std::span<const eMemberDeclaration* const> candidates) {
  std::vector<const eMemberDeclaration*> found(candidates.begin(), candidates.end());
  if (!usage || !candidates.empty()) {
    if (found.empty()) return {};
  } else {
    if (ident.arity == -1) return {};
    found = usage->lookUp(ident.silentWith(-1, ident.kind));
    const lookUpKind& k = ident.kind;
    if (k.isNodomain() && found.empty() && k.returns != returnKind::noMatterReturnKind) {
      returnKind other = k.returns == returnKind::returnsVoid ? returnKind::returnsValue : returnKind::returnsVoid;
      found = usage->lookUp(ident.silentWith(-1, lookUpKind::nodomain(other, k.parentheses, k.object)));
    }
  }
  std::erase_if(found, [&](const eMemberDeclaration* d) { return !accept(d); });
  return mk_SimiliarIdentifiersInfo(unit, found);
}

Message lookUpIdent2Message(const lookUpKind& kind, std::u16string_view name, int32_t arity) {
  std::u16string shown = lookUpIdent2Name(kind, name, arity);
  switch (kind.kind) {
    case lookUpKind::Kind::constant:
      return compiler::message(MessageKind::undeclaredConstant, {std::u16string(name)});
    case lookUpKind::Kind::domain:
      return compiler::message(MessageKind::domainNotFound, {std::u16string(name)});
    case lookUpKind::Kind::nodomain:
      return compiler::message(MessageKind::undeclaredIdentifier, {shown});
    case lookUpKind::Kind::factDBfunctor:
      break;
  }
  return message(kind.fact == factDBFunctorKind::usualFact ? MessageKind::undeclaredFact
                                                            : MessageKind::undeclaredFactVariable,
                 {shown});
}

void lookUpErrorReport_internal(eTreeContext& ctx, eScopeUnit* unit, const lookUpIdent& ident, eScopeSupport* usage,
                                const std::u16string& prefix, std::span<const eMemberDeclaration* const> candidates) {
  if (ident.isSilent()) return;
  similarIdentifiers similar =
      getSimiliarIdentifiersInfo(unit, ident, usage, getFilter_extraSearchOnError(prefix, ident.kind), candidates);
  std::u16string qualified = prefix.empty() ? std::u16string() : zrk::format(u"%s::%s", prefix, getNameFromIdent(ident));
  if (similar.text.empty()) {
    report(ctx, ident,
           prefix.empty() ? lookUpIdent2Message(ident.kind, ident.report.text, ident.arity)
                          : compiler::message(MessageKind::undeclaredIdentifier, {qualified}));
    return;
  }
  std::u16string shown = prefix.empty() ? lookUpIdent2Name(ident.kind, ident.report.text, ident.arity) : qualified;
  report(ctx, ident, compiler::message(MessageKind::undeclaredIdentifierEx, {shown, similar.text}));
  for (const syntax::shortCursor& at : similar.cursors) ctx.messages().seeAlso(at);
}

}  // namespace

std::u16string lookUpIdent2Name(const lookUpKind& kind, std::u16string_view name, int32_t arity) {
  if (arity == -1) return std::u16string(name);
  if (kind.kind == lookUpKind::Kind::factDBfunctor && kind.fact == factDBFunctorKind::factVarOnly)
    return std::u16string(name);
  if (kind.isNodomain() && kind.returns == returnKind::returnsValue)
    return zrk::format(u"%s/%d->", std::u16string(name), arity);
  return zrk::format(u"%s/%d", std::u16string(name), arity);
}

std::u16string getNameFromIdent(const lookUpIdent& ident) {
  std::u16string base = ident.isSilent() ? std::u16string(ident.name.text()) : ident.report.text;
  if (ident.arity == -1) return base;
  if (ident.kind.isNodomain() && ident.kind.returns == returnKind::returnsValue)
    return zrk::format(u"%s/%d%s", base, ident.arity, std::u16string(u"->"));
  return zrk::format(u"%s/%d", base, ident.arity);
}

std::u16string similiarIdentifier2message(eScopeUnit* unit, const eMemberDeclaration* member) {
  std::u16string text = eTools::member2Message_withoutScope(member, false);
  const eScope& owner = eTools::getMemberInfo(member)->ownScope();
  eScopeSupport* scope = eScopeSupport::scopeObject(&owner);
  if (scope && unit && unit->isEmbeddedScope(*scope)) return zrk::format(u"'%s'", text);
  std::u16string kind(scope ? scope->kindString() : owner.kindString());
  std::u16string scopeText = scope ? scope->message() : std::u16string(owner._message());
  return zrk::format(u"'%s' in the %s '%s'", text, kind, scopeText);
}

void lookUpErrorReport(eTreeContext& ctx, eScopeUnit* unit, const lookUpIdent& ident, eScopeSupport* usage,
                       std::span<const eMemberDeclaration* const> candidates) {
  if (ident.isSilent()) return;
  if (usage && (tryLookUp_negativeObjectKind(ctx, ident, *usage) ||
                tryLookUp_negativeReturnKind(ctx, ident, *usage, false) ||
                tryLookUp_negativeFactVariable(ctx, ident, *usage)))
    return;
  lookUpErrorReport_internal(ctx, unit, ident, usage, {}, candidates);
}

void lookUpErrorReport_qualified(eScopeSupport& qualifying, const lookUpIdent& ident) {
  if (ident.isSilent()) return;
  eTreeContext& ctx = qualifying.context();
  if (ident.kind.kind == lookUpKind::Kind::domain) {
    report(ctx, ident, compiler::message(MessageKind::domainNotFound, {ident.report.text}));
    return;
  }
  if (tryLookUp_negativeReturnKind(ctx, ident, qualifying, true) || tryLookUp_negativeFactVariable(ctx, ident, qualifying))
    return;
  lookUpErrorReport_internal(ctx, qualifying.compilationUnit(), ident, &qualifying, qualifying.message(), {});
}

}  // namespace zrk::compiler::lookUpErrorReports
