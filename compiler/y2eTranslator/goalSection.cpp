// The goal section: a class predicate of the global class with one clause
// in the global class implementation. One goal per compilation.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Terms/y2eTerms.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

using namespace eTree;
namespace {

constexpr std::u16string_view goalName = u"_ZARNIK_Goal";
// The key of the goal predicate and of its clause: like every key, the
// name folded to lower case (the unit's goal look-up asks for it).
constexpr std::u16string_view goalKey = u"_zarnik_goal";
constexpr std::u16string_view goalText = u"goal";

// The goal's one clause: no head arguments, no result, the body.
List<const eClause*> mk_GoalClause(y2eRun& r, const syntax::cursor& at, const yTree::yTerm* body,
                                   const yTree::yEndClause* end) {
  const eTerm* translated = noTerm2succeed(r, &at, translateTerm_inContext(r, body, termContext::tc_Clause));
  auto* name = make<eClauseName>(r.ctx, eBaseInfo::_new(r.ctx, at), intern(goalKey), goalText);
  const eClause* clause = make<eClause>(r.ctx, eClauseInfo::_new(r.ctx, mk_ClauseCursor(r, &at, end)), name,
                                        List<const eTerm*>{}, noTerm(), translated);
  return makeList(r.ctx.arena(), {clause});
}

}  // namespace

Symbol getZarnikGoalLinkName(const Compilation& c) { return intern(c.state.checkExternalName_ifX64(goalName)); }

const eMemberDeclaration* mk_GoalDeclaration(y2eRun& r, const syntax::cursor& at, eClassDeclaration& globalClass) {
  auto mode = static_cast<predicateMode>(static_cast<int>(r.state.options().getGoalMode()) + 1);
  const eTypeExpression* type = eTools::mk_arrowType(r.ctx, at, {}, noTypeExpression(), mode, CallingConvention::cc_c);
  ePredicateInfo* info =
      ePredicateInfo::_new(r.ctx, at, 0, intern(goalKey), goalText, globalClass, type, eMemberKind::classMember);
  info->setLinkName(eTools::mk_LinkName(r.ctx, at, getZarnikGoalLinkName(r.c).text()));
  return make<eMemberDeclaration::predicate>(r.ctx, info);
}

void add_goal(y2eRun& r, const syntax::cursor* at, const yTree::yTerm* body, const yTree::yEndClause* end) {
  if (r.state.goalCursor) {
    r.c.messages.errorAndContinue(basicTypes::_getShortCursor(at), message(MessageKind::duplicatedGoal));
    r.c.messages.seeAlso(r.state.goalCursor->where);
    return;
  }
  r.state.goalCursor = *at;
  List<const eNamespaceName*> saved = r.state.currentNamespace;
  embeddedScopesBuilder& builder = embeddedScopesBuilder::_ofRun(r.ctx);
  r.state.currentNamespace = builder.rootNamespace();
  const syntax::cursor& bodyCursor = body->as<yTree::yTerm::noTerm>() ? *at : *yTree::yTools::_getCursor_yTerm(body);

  eClassDeclaration& globalClass = r.unit.getGlobalClassDeclaration();
  globalClass.addMember(mk_GoalDeclaration(r, bodyCursor, globalClass));
  List<const eClause*> clauses = mk_GoalClause(r, bodyCursor, body, end);
  eClassImplementation& implementation = builder.mk_GlobalClassImplementation(bodyCursor);
  implementation.addClauseFamily(eClassImplementation::clauseFamily(clauses.begin(), clauses.end()));
  if (!eTools::isRootNamespace(saved)) implementation.addOpenedNamespace(saved);
  r.unit.addClassImplementation(implementation);
  r.unit.addClassImplementation(builder.mk_BuiltinClassImplementation().scope);
  r.state.currentNamespace = saved;
}

}  // namespace zrk::compiler::y2eTranslator
