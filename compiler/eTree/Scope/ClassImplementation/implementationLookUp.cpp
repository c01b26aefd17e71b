// The member look-up of a class implementation: its own members after the
// declaration's, and inside it the construction interface, its own
// supports, the inherited classes and the opened scopes, without the
// interface predicates that a renaming resolution hides behind the
// inherited member they are resolved to.
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/eTreeEquality.h"

namespace zrk::compiler {

namespace {

// The members of the scope an expression names and of what it supports,
// under the expression's arguments; nothing for an unusable expression.
void appendScopeExprSupports(const eScopeExpr* expression, typeSubstitution& subst, const lookUpIdent& ident,
                             declSubstList& found) {
  if (auto reached = eScopeSupport::tryGetScopeAndComposeSubst(expression, subst))
    for (const declSubst* ds : reached->second->lookUpDS_inscope_and_supports_nd(*reached->first, ident))
      found.push_back(ds);
}

declSubstList filterOffObjectFacts(const declSubstList& found) {
  declSubstList kept;
  for (const declSubst* ds : found)
    if (eTools::isNotObjectFact(ds->member)) kept.push_back(ds);
  return kept;
}

}  // namespace

declSubstList eClassImplementation::lookUpDS_constructionInterface(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  if (declaration_)
    if (auto* written = declaration_->constructionInterface()->as<eScopeExprOpt::scope>())
      appendScopeExprSupports(written->value, subst, ident, found);
  return found;
}

declSubstList eClassImplementation::lookUpDS_inheritedScope(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  for (const eScopeExpr* inherited : inheritedClass_db_) appendScopeExprSupports(inherited, subst, ident, found);
  return found;
}

bool eClassImplementation::isRenamedFromOneOfList(const declSubst* found, const declSubstList& all) const {
  for (const declSubst* other : all)
    if (!eTree::equalValues(other->member, found->member) && isRenamedFrom(found->member, other->member)) return true;
  return false;
}

declSubstList eClassImplementation::filterOffHomonymousRenameResolutionAmbiguity(const declSubstList& found,
                                                                                 const declSubstList& all) const {
  declSubstList kept;
  for (const declSubst* ds : found)
    if (!ds->member->as<eMemberDeclaration::predicate>() || !isRenamedFromOneOfList(ds, all)) kept.push_back(ds);
  return kept;
}

declSubstList eClassImplementation::lookUpDS_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList all = lookUpDS_constructionInterface(subst, ident);
  for (const declSubstList& more :
       {lookUpDS_supports(subst, ident), lookUpDS_inheritedScope(subst, ident), lookUpDS_openedScope(subst, ident)})
    all.insert(all.end(), more.begin(), more.end());
  declSubstList distinct = toSetDS(all);
  return filterOffHomonymousRenameResolutionAmbiguity(distinct, distinct);
}

declSubstList eClassImplementation::lookUpDS_qualified_internal(typeSubstitution& subst, const lookUpIdent& ident) {
  eClassDeclaration& declaration = getClassDeclaration();
  return unionDS(filterOffObjectFacts(lookUpDS_inScopeOnly(subst, ident)),
                 declaration.lookUpDS_qualified_internal(subst, ident));
}

declSubstList eClassImplementation::lookUpDS_inScopeOnly_nd(typeSubstitution& subst, const lookUpIdent& ident) {
  declSubstList found;
  if (declaration_) found = declaration_->lookUpDS_inScopeOnly_nd(subst, ident);
  for (const declSubst* ds : lookUpDS_inScopeOnly_nd_base(subst, ident)) found.push_back(ds);
  return found;
}

declSubstList eClassImplementation::lookUpDS_inscope_and_supports_nd(typeSubstitution& subst,
                                                                     const lookUpIdent& ident) {
  declSubstList found = lookUpDS_inScopeOnly_nd_base(subst, ident);
  for (const declSubst* ds : lookUpDS_supports_nd(subst, ident)) found.push_back(ds);
  if (declaration_)
    for (const declSubst* ds : declaration_->lookUpDS_inscope_and_supports_nd(subst, ident)) found.push_back(ds);
  return found;
}

}  // namespace zrk::compiler
