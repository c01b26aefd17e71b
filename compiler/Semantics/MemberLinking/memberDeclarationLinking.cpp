// The linking of one member declaration: the types in it, a constant's
// value term, and a predicate's link name (a string literal, a decoration
// keyword, or the name of a string constant).
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::semantics {

namespace {

using D = eMemberDeclaration;

// Unknown type names in a predicate with a native constructor or in a
// fact database's domain are not reported: they may name what the
// generated code declares later.
bool linksSilently(const eMemberDeclaration* member) {
  if (auto* predicate = member->as<D::predicate>()) return predicate->info->nativeConstructorOpt() != nullptr;
  if (auto* domain = member->as<D::domain>()) return domain->info->isFactDB();
  return false;
}

// The constant being linked for the life of the guard; the previous one
// comes back on every way out.
class currentConstantGuard {
 public:
  currentConstantGuard(scopeLinker& linker, eConstantInfo* constant)
      : linker_(linker), previous_(linker.currentConstantOpt) {
    linker_.currentConstantOpt = constant;
  }
  currentConstantGuard(const currentConstantGuard&) = delete;
  currentConstantGuard& operator=(const currentConstantGuard&) = delete;
  ~currentConstantGuard() { linker_.currentConstantOpt = previous_; }

 private:
  scopeLinker& linker_;
  std::optional<eConstantInfo*> previous_;
};

bool _predicateLinkNameTerm_setMemberDeclarationList(scopeLinker& linker, eNamedTermInfo& selector,
                                                     const declSubstList& candidates, std::u16string_view text,
                                                     bool ambiguityReported) {
  if (candidates.empty()) return false;
  ListBuilder list(linker.treeContext().arena());
  for (const declSubst* candidate : candidates) list.append(candidate);
  selector.declSubstList(list.list<const declSubst*>());
  if (candidates.size() == 1) {
    selector.setMemberDeclaration_withCheck(candidates.front()->member);
    return true;
  }
  if (!ambiguityReported)
    linker.messages().errorAndContinue(selector.getCursor().where,
                                       message(MessageKind::usingAmbiguousName, {std::u16string(text)}));
  return false;
}

}  // namespace

void link_eMemberDeclaration_withCurrentScope(scopeLinker& linker, const eMemberDeclaration* member,
                                              eScopeSupport& scope) {
  currentScopeGuard current(linker, &scope);
  link_eMemberDeclaration(linker, member);
}

void link_eMemberDeclaration(scopeLinker& linker, const eMemberDeclaration* member) {
  silentMember silent(linker, linksSilently(member));
  if (!eTools::getMemberInfo(member)->sem_isLinked()) link_eMemberDeclaration1(linker, member);
}

void link_eMemberDeclaration1(scopeLinker& linker, const eMemberDeclaration* member) {
  switch (member->kind) {
    case D::Kind::constant: {
      eConstantInfo* constant = member->as<D::constant>()->info;
      const eTerm* linked;
      {
        currentConstantGuard current(linker, constant);
        link_eMemberInfo(linker, *constant, {});
        linked = _visitMaybeComplexExpression(linker, constant->_getValueTerm(), false);
      }
      constant->setValueTerm(linked);
      return;
    }
    case D::Kind::predicate:
    case D::Kind::constructor: {
      ePredicateInfo* predicate = eTools::tryGetPredicateInfo(member);
      link_eMemberInfo(linker, *predicate, {});
      link_PredicateLinkName(linker, *predicate);
      return;
    }
    case D::Kind::functor: {
      eFunctorInfo* functor = member->as<D::functor>()->info;
      link_eMemberInfo(linker, *functor, functor->ignoredAttributes_forOnUseCheck());
      return;
    }
    case D::Kind::domain: {
      eDomainInfo* domain = member->as<D::domain>()->info;
      domain->type(_link_eTypeExpression_inDomain(linker, domain->type(), domain->ignoredAttributes_forOnUseCheck()));
      return;
    }
    default: link_eMemberInfo(linker, *eTools::getMemberInfo(member), {});
  }
}

void link_eMemberInfo(scopeLinker& linker, eMemberInfo& member, const ignoredAttributes& extra) {
  ignoredAttributes ignored = member.ignoredAttributes_forOnUseCheck();
  ignored.insert(ignored.end(), extra.begin(), extra.end());
  link_eTypeExpression(linker, member.type(), true, ignored);
}

void link_PredicateLinkName(scopeLinker& linker, ePredicateInfo& predicate) {
  const eTerm* linkName = predicate._tryGetLinkName();
  if (!linkName) return;
  if (_link_PredicateLinkName1(linker, linkName, predicate.ignoredAttributes_forOnUseCheck()))
    predicate.checkLinkName();
}

bool _link_PredicateLinkName1(scopeLinker& linker, const eTerm* linkName, const ignoredAttributes& ignored) {
  if (auto* constant = linkName->as<eTerm::constant>())
    if (constant->literal->as<eLiteral::string>()) return true;
  if (ePredicateInfo::isDecoratedNamedTerm(linkName)) return true;
  if (auto* named = linkName->as<eTerm::namedTerm>()) {
    const syntax::cursor& at = named->info->getCursor();
    link_eScopeExprOpt_toClassOrInteface(linker, named->scope, at, true, ignored);
    lookUpIdent key{named->selector->symbol, 0, lookUpKind::constant(),
                    reportError::at(at, std::u16string(named->selector->string))};
    const uint32_t errors = linker.messages().errorCount();
    declSubstList candidates = _getDeclList_ByIdent(linker, named->scope, key);
    // A look-up that reported the ambiguity itself (with its see-alsos) is
    // not reported a second time.
    const bool reported = linker.messages().errorCount() != errors;
    return _predicateLinkNameTerm_setMemberDeclarationList(linker, *named->selector->info, candidates,
                                                           named->selector->string, reported);
  }
  linker.messages().errorAndContinue(eTools::getCursor_eTerm(linkName).where,
                                     message(MessageKind::stringLiteralOrConstantExpected));
  return false;
}

}  // namespace zrk::compiler::semantics
