// The qualifiers of a scope's header: the interfaces it supports, the
// classes an implementation inherits, the scopes it opens.
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Relations/relationsSupport.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"

namespace zrk::compiler::y2eTranslator {

namespace {

// Appends the reference to the relation's list unless it names the scope
// itself (c213) or one already recorded (c214); both leave it out.
template <class Recorded, class Append>
void addRelation_withCheck(translation& t, const eScopeSupport& scope, const eScopeExpr* reference,
                           const Recorded& recorded, const Append& append) {
  if (ifScopeRefsToItself(t, scope, reference)) return;
  for (const eScopeExpr* earlier : recorded) {
    if (!eTools::isEqual_eScopeExpr_byName(earlier, reference)) continue;
    t.c.messages.warning(eTools::getCursor_eScopeExpr(reference).where,
                         message(MessageKind::duplNameInScopesList, {eTools::scopeExpr2Message(reference)}));
    return;
  }
  append(reference);
}

void addSupportedInterface_withCheck(translation& t, eScopeSupport& scope, const eScopeExpr* reference) {
  addRelation_withCheck(t, scope, reference, scope.getSupportedInterface_nd(),
                        [&scope](const eScopeExpr* r) { scope.addSupportedInterface(r); });
}

void addInheritedClass_withCheck(translation& t, eClassImplementation& implementation, const eScopeExpr* reference) {
  addRelation_withCheck(t, implementation, reference, implementation.getInheritedClass_nd(),
                        [&implementation](const eScopeExpr* r) { implementation.addInheritedClass(r); });
}

// A reference named "\" opens a namespace; those are not in the list of
// opened scopes the duplicate test reads.
void addOpenedScope_withCheck(translation& t, eScopeSupport& scope, const eScopeExpr* reference) {
  addRelation_withCheck(t, scope, reference, scope.getOpenedScope_nd(),
                        [&scope](const eScopeExpr* r) { scope.addOpenedScope(r); });
}

}  // namespace

eScopeSupport& scopeObject(translation& t, eScope& scope) {
  if (eScopeSupport* object = eScopeSupport::scopeObject(&scope)) return *object;
  t.ctx.internalError(scope.cursor, u"Is not a scope object");
}

bool ifScopeRefsToItself(translation& t, const eScopeSupport& scope, const eScopeExpr* reference) {
  if (reference->symbol != scope.name() || reference->arguments.size() != scope.arity() ||
      !eTools::isEqual_eNamespace_inScopeExpr(reference->namespace_, scope.eNamespace()))
    return false;
  t.c.messages.warning(eTools::getCursor_eScopeExpr(reference).where,
                       message(MessageKind::scopeRefsToItself, {eTools::scopeExpr2Message(reference)}));
  return true;
}

void translateScopeQualifier(y2eRun& r, const yTree::yScopeQualifier* qualifier, eScope& scope) {
  using Q = yTree::yScopeQualifier;
  eScopeSupport& object = scopeObject(r, scope);
  if (auto* supports = qualifier->as<Q::supportedInterfaces>()) {
    for (const yTree::yScopeExpr* written : supports->scopes)
      addSupportedInterface_withCheck(r, object, translateScopeExpr(r, written));
  } else if (auto* inherits = qualifier->as<Q::inheritedClasses>()) {
    auto& implementation = static_cast<eClassImplementation&>(object.mustGetClassImplementation());
    for (const yTree::yScopeExpr* written : inherits->scopes)
      addInheritedClass_withCheck(r, implementation, translateScopeExpr(r, written));
  } else if (auto* opens = qualifier->as<Q::openedScopes>()) {
    for (const yTree::yScopeExpr* written : opens->scopes)
      addOpenedScope_withCheck(r, object, translateScopeExpr(r, written));
  }
}

}  // namespace zrk::compiler::y2eTranslator
