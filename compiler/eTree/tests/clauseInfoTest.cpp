// Clause information, variable information and occurrences, the variable
// environment and the postponed clause warnings.
#include <string>
#include <vector>

#include "compiler/eTree/Attribute/attribute.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/variableEnvironment.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;
using transition = eVariableInfo::bindingTransition;

class clauseInfoTest : public eTreeTest {
 protected:
  eVariableInfo* occurrence(uint32_t line = 1, uint32_t column = 1) {
    return eVariableInfo::_new(ctx, at(line, column));
  }
  const eTypeExpression* intType = integer();
  const eBindingState* freeState() { return make<eBindingState::freeBS>(ctx); }
  const eBindingState* bound() { return make<eBindingState::boundBS>(ctx); }
  const eBindingState* mixed() { return make<eBindingState::mixedBS>(ctx); }
  const eFunctor* functor(std::u16string_view name) {
    return make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(name), name);
  }
  const eBindingState* compound(std::u16string_view name, std::initializer_list<const eBindingState*> components) {
    return make<eBindingState::compoundBS>(ctx, functor(name), eTree::makeList(ctx, components));
  }
  const eMemberDeclaration* predicate(std::u16string_view name) {
    return make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(8, 1), name));
  }
  // Messages reported so far.
  const std::vector<Msg>& collected() {
    messages.flush();
    return messages.collected();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const Msg& m : collected()) result.push_back(std::to_string(m.code) + " " + text(m.text));
    return result;
  }
};

// --- Clause information ------------------------------------------------------

TEST_F(clauseInfoTest, AnArgumentHasOneSharedVariablePerClause) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* first = occurrence(2, 1);
  auto* second = occurrence(3, 1);
  auto* a = clause->_mk_argument(intType, first, 1);
  auto* b = clause->_mk_argument(intType, second, 1);
  EXPECT_EQ(a->as<eLocation::argument>()->index, 1);
  ASSERT_EQ(first->_getVariableInfo(), second->_getVariableInfo());
  variableInfo* shared = first->_getVariableInfo();
  EXPECT_EQ(shared->originalName(), u"@1");
  EXPECT_EQ(shared->kind(), variableInfo::variableKind::vk_Internal);
  EXPECT_EQ(shared->_tryGetType(), intType);
  EXPECT_EQ(clause->_getVariableInfo_nd(), std::vector<variableInfo*>{shared});
  EXPECT_NE(b, a) << "each occurrence has its own location";

  auto* result = occurrence();
  clause->_mk_resultLocation(intType, result);
  EXPECT_EQ(result->_getVariableInfo()->originalName(), u"@@");
  auto* other = occurrence();
  clause->_mk_argument(intType, other, 2);
  EXPECT_EQ(other->_getVariableInfo()->originalName(), u"@2");
  EXPECT_EQ(clause->_getVariableInfo_nd().size(), 3u);
}

TEST_F(clauseInfoTest, ClonesBelongToTheFirstRootAndCountThere) {
  auto* root = eClauseInfo::_new(ctx, at(1, 1));
  auto* clone = eClauseInfo::_new_clone(ctx, *root);
  auto* cloneOfClone = eClauseInfo::_new_clone(ctx, *clone);
  EXPECT_EQ(clone->cloneFamilyNumber(), 1u);
  EXPECT_EQ(cloneOfClone->cloneFamilyNumber(), 2u);
  EXPECT_EQ(cloneOfClone->cloneRoot(), root);
  EXPECT_EQ(root->totalClones(), 2u);
  EXPECT_EQ(root->_getClone_nd().size(), 2u);
  EXPECT_FALSE(clone->isNotCloned());

  auto* replacement = eClauseInfo::_new_info(ctx, *clone);
  EXPECT_EQ(replacement->cloneFamilyNumber(), 1u) << "a plain copy keeps the generation";
  root->replaceClone(clone, replacement);
  EXPECT_EQ(root->totalClones(), 3u);
  EXPECT_EQ(root->_getClone_nd().size(), 2u);
  root->addClone(replacement);
  EXPECT_EQ(root->totalClones(), 3u) << "a clone held already is not counted again";
  EXPECT_TRUE(eClauseInfo::_new(ctx, at(1, 1))->isNotCloned());
}

TEST_F(clauseInfoTest, AMergedFamilyNumbersTheUserVariablesOfItsClauses) {
  useOptions(u"/DEBUG:FULL");
  auto* member = predicate(u"p");
  std::vector<eClauseInfo*> clauses;
  std::vector<variableInfo*> users;
  for (uint32_t i = 0; i < 3; ++i) {
    auto* clause = eClauseInfo::_new(ctx, at(10 + i, 1, 20));
    clause->setMemberDeclaration(member);
    users.push_back(variableInfo::_newUserVariable(ctx, at(10 + i, 3), intern(u"x"), u"X", *clause));
    variableInfo::_newUserVariable(ctx, at(10 + i, 5), intern(u"_"), u"_", *clause);
    variableInfo::_new(ctx, at(10 + i, 7), intern(u"@1"), u"@1", *clause);
    clauses.push_back(clause);
  }
  auto* first = eClauseInfo::_new_clone(ctx, *clauses[0]);
  (void)first;
  auto* merged = eClauseInfo::_new_merge(ctx, *clauses[0], {clauses[1], clauses[2]});
  EXPECT_EQ(merged->_getVariableInfo_nd(), users) << "user variables only, not \"_\" nor compiler-made ones";
  EXPECT_EQ(users[0]->_needs2DebugInfo()->ownUserClauseIndex(), 0u);
  EXPECT_EQ(users[1]->_needs2DebugInfo()->ownUserClauseIndex(), 1u);
  EXPECT_EQ(users[2]->_needs2DebugInfo()->ownUserClauseIndex(), 2u);
  EXPECT_EQ(merged->_getMemberDeclaration(), member);
  EXPECT_EQ(merged->getCursor().where.start, at(10, 1).where.start);
  EXPECT_EQ(merged->getCursor().where.end, at(12, 1, 20).where.end);
  EXPECT_EQ(merged->cloneRoot(), merged) << "the first clause was a root: its clones move";
  EXPECT_EQ(merged->_getClone_nd().size(), 1u);
  EXPECT_TRUE(clauses[0]->_getClone_nd().empty());

  EXPECT_EQ(internalErrorOf([&] { eClauseInfo::_new_merge(ctx, *clauses[0], {}); }),
            u"Internal error: Unexpected empty clause family for '" + eTools::member2Message(member) + u"'");
}

TEST_F(clauseInfoTest, TheVariableRegistry) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* x = variableInfo::_newUserVariable(ctx, at(2, 1), intern(u"x"), u"X", *clause);
  clause->addVariableInfo(x);
  EXPECT_EQ(clause->_getVariableInfo_nd().size(), 1u);
  clause->removeVariableInfo(x);
  EXPECT_FALSE(clause->isClauseVariable(x));
  EXPECT_EQ(internalErrorOf([&] { clause->removeVariableInfo(x); }),
            u"Internal error: Variable 'X' is not in eClauseInfo");
  EXPECT_EQ(internalErrorOf([&] { clause->_getMemberDeclaration(); }), u"Internal error: Declaration not set");

  clause->addVariableInfo(x);
  clause->saveAndResetVariableInfo();
  EXPECT_TRUE(clause->_getVariableInfo_nd().empty());
  EXPECT_TRUE(clause->allVariables().empty()) << "kept only under full debug information";
  useOptions(u"/DEBUG:FULL");
  clause->addVariableInfo(x);
  clause->saveAndResetVariableInfo();
  EXPECT_EQ(clause->allVariables().size(), 1u);
}

TEST_F(clauseInfoTest, ARetiredMemberIsReportedOncePerImplementation) {
  auto* gone = predicate(u"gone");
  auto* retired = retiredAttribute();
  eTools::getMemberInfo(gone)->attributeList(eTree::makeList(ctx, {retired}));
  eClauseInfo::_new(ctx, at(20, 1))->setMemberDeclaration(gone);
  eClauseInfo::_new(ctx, at(21, 1))->setMemberDeclaration(predicate(u"fine"));
  eClauseInfo::_new(ctx, at(22, 1))->resetMemberDeclaration(gone);
  std::string report = "305 Retired entity '" + text(eTools::member2Message(gone)) + "' has implementation";
  ASSERT_EQ(texts(), (std::vector<std::string>{report, report}));
  EXPECT_EQ(collected()[0].seeAlso, std::vector<syntax::shortCursor>{at(20, 1).where});
}

TEST_F(clauseInfoTest, TermsOfTypeVariablesAndReducedCodes) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  clause->addTypeVar2term(typeVariable(u"A"), integral(1));
  auto* two = integral(2);
  clause->addTypeVar2term(typeVariable(u"A", true), two);
  EXPECT_EQ(clause->_tryGetTermByTypeVar(typeVariable(u"A", true)), two);
  EXPECT_EQ(clause->_tryGetTermByTypeVar(typeVariable(u"B")), nullptr);
  auto* copy = eClauseInfo::_new_info(ctx, *clause);
  clause->addReducedCodes(two);
  clause->addReducedCodes(make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(1, 1))));
  EXPECT_EQ(copy->allReducedCodes().size(), 1u) << "a copy shares the reduced codes";
}

// --- Variables and occurrences -------------------------------------------------

TEST_F(clauseInfoTest, VariableInformation) {
  useOptions(u"/DEBUG:FULL");
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* anonymous = variableInfo::_newUserVariable(ctx, at(2, 1), intern(u"_"), u"_", *clause);
  EXPECT_EQ(anonymous->_needs2DebugInfo(), nullptr);
  auto* x = variableInfo::_newUserVariable(ctx, at(5, 10), intern(u"x"), u"X", *clause);
  ASSERT_NE(x->_needs2DebugInfo(), nullptr);
  EXPECT_EQ(x->_getType(), x->_getType()) << "one meta-variable";
  EXPECT_NE(internalErrorOf([&] { x->setType(intType); }), u"");

  x->addUsage(occurrence(6, 1));
  EXPECT_EQ(x->sourceCursor().where.start, at(5, 10).where.start);
  x->addUsage(occurrence(4, 2));
  EXPECT_EQ(x->sourceCursor().where.start, at(4, 2).where.start);
  EXPECT_EQ(x->sourceCursor().where.end, at(5, 10).where.end);

  auto* first = make<eLocation::argument>(ctx, occurrence(), 0);
  x->setSameAsLocation(first);
  x->setSameAsLocation(make<eLocation::argument>(ctx, occurrence(), 1));
  EXPECT_EQ(x->_tryGetSameAsLocation(), first);
  x->isLocationBoundToArgument(true);
  x->breakSameAsLocationLink_IfAny();
  EXPECT_EQ(x->_tryGetSameAsLocation(), nullptr);
  EXPECT_FALSE(x->isLocationBoundToArgument());

  x->setPlace(placeKeeper::register_{3});
  EXPECT_FALSE(x->_getDebugInfo()->stackOffset());
  x->setPlace(placeKeeper::stack{-1, -8});
  EXPECT_EQ(x->_getDebugInfo()->stackOffset(), -8);
}

TEST_F(clauseInfoTest, AnOccurrenceCopyKeepsAllButItsShiftedCursor) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* source = eVariableInfo::_new(ctx, at(3, 1), freeState(), bound());
  source->setVariableInfo(variableInfo::_new(ctx, at(3, 1), intern(u"@1"), u"@1", *clause));
  source->setBindingTransition(transition::beingBound);
  source->shiftedBindCursorOpt(at(9, 9));
  auto* copy = eVariableInfo::_new_info(ctx, *source);
  EXPECT_EQ(copy->_getVariableInfo(), source->_getVariableInfo());
  EXPECT_EQ(copy->_getBindingTransition(), transition::beingBound);
  EXPECT_EQ(copy->_getBindingStateBefore(), freeState());
  EXPECT_EQ(copy->_getBindingStateAfter(), bound());
  EXPECT_FALSE(copy->shiftedBindCursorOpt());

  source->resetBindingStateBefore(bound());
  EXPECT_EQ(source->_getBindingStateBefore(), bound());
  EXPECT_TRUE(runTimeErrorOf([&] { source->setBindingStateBefore(freeState()); }));
  EXPECT_TRUE(runTimeErrorOf([&] { occurrence()->_getType(); }));
}

// --- Environment -------------------------------------------------------------------

TEST_F(clauseInfoTest, EnteringANameTwiceBindsThenFindsItBound) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto env = variableEnvironment::_empty(*clause);
  auto* first = occurrence(2, 1);
  auto* second = occurrence(3, 1);
  Symbol x = intern(u"x");
  auto once = env._insert(first, x, u"X");
  auto twice = once._insert(second, x, u"X");
  EXPECT_EQ(first->_getBindingTransition(), transition::beingBound);
  EXPECT_EQ(first->_getBindingStateBefore(), freeState());
  EXPECT_EQ(first->_getBindingStateAfter(), bound());
  EXPECT_EQ(second->_getBindingTransition(), transition::boundToBound);
  EXPECT_EQ(second->_getBindingStateBefore(), bound());
  EXPECT_EQ(first->_getVariableInfo(), second->_getVariableInfo());
  EXPECT_EQ(first->_getVariableInfo()->kind(), variableInfo::variableKind::vk_UserDefined);
  EXPECT_FALSE(env.isSeen(x)) << "environments are values";
  EXPECT_TRUE(twice.isBound(x));
  EXPECT_TRUE(env.isFree(x));

  auto internal = env._insert(occurrence(), intern(u"@2"), u"@2");
  EXPECT_EQ(internal.env().begin()->second.second.variable->kind(), variableInfo::variableKind::vk_Internal);
  auto [withThis, self] = env._mk_this();
  EXPECT_EQ(self->originalName(), u"This");
  EXPECT_TRUE(withThis.isBound(intern(u"this")));
}

TEST_F(clauseInfoTest, MergingBranches) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto env = variableEnvironment::_empty(*clause);
  Symbol x = intern(u"x");
  auto* inFirst = occurrence(2, 1);
  auto* inSecond = occurrence(3, 1);
  auto bindsX = env._insert(inFirst, x, u"X");
  EXPECT_EQ(bindsX._merge(env)._tryGetBindingState(x), mixed());
  EXPECT_EQ(env._merge(bindsX)._tryGetBindingState(x), mixed());

  auto alsoBindsX = env._insert(inSecond, x, u"X");
  ASSERT_NE(inFirst->_getVariableInfo(), inSecond->_getVariableInfo());
  variableInfo* dropped = inSecond->_getVariableInfo();
  auto merged = bindsX._merge(alsoBindsX);
  EXPECT_EQ(merged._tryGetBindingState(x), bound());
  EXPECT_EQ(inSecond->_getVariableInfo(), inFirst->_getVariableInfo());
  EXPECT_EQ(inFirst->_getVariableInfo()->usagesOldestFirst().size(), 2u);
  EXPECT_FALSE(clause->isClauseVariable(dropped));
  EXPECT_TRUE(collected().empty());
}

TEST_F(clauseInfoTest, ASequenceReportsMixedBindingAndAContextReportsRebinding) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto env = variableEnvironment::_empty(*clause);
  Symbol x = intern(u"x");
  auto* before = occurrence(2, 1);
  auto* after = occurrence(3, 1);
  auto first = env._insert(before, x, u"X");
  auto second = env._insert(after, x, u"X");
  first._sequence(second);
  EXPECT_EQ(after->_getBindingTransition(), transition::beingReBound);
  EXPECT_EQ(after->_getBindingStateBefore(), bound());
  EXPECT_TRUE(clause->errorFlag());
  EXPECT_EQ(texts(), std::vector<std::string>{"998 The variable 'X' can be both free and bound"});

  auto* other = eClauseInfo::_new(ctx, at(1, 1));
  auto inner = variableEnvironment::_empty(*other)._insert(occurrence(5, 1), intern(u"y"), u"Y");
  auto context = variableEnvironment::_empty(*other)._insert(occurrence(4, 1), intern(u"y"), u"Y");
  inner._contextMerge(context);
  EXPECT_EQ(texts().back(), "611 The parameter 'Y' is bound in the context");
  EXPECT_EQ(collected().back().seeAlso, std::vector<syntax::shortCursor>{at(4, 1).where});
  EXPECT_TRUE(other->errorFlag());
}

TEST_F(clauseInfoTest, BestBinding) {
  struct row {
    const char* what;
    const eBindingState* old;
    const eBindingState* next;
    std::u16string expected;
  };
  const row rows[] = {
      {"free then bound", freeState(), bound(), u"boundBS"},
      {"bound then free", bound(), freeState(), u"boundBS"},
      {"mixed then free", mixed(), freeState(), u"mixedBS"},
      {"bound then compound", bound(), compound(u"f", {freeState()}), u"compoundBS(functor(<>, #f, \"f\"), [boundBS])"},
      {"compound then mixed", compound(u"f", {freeState()}), mixed(), u"mixedBS"},
      {"compounds of one functor", compound(u"f", {freeState(), bound()}), compound(u"f", {bound(), freeState()}),
       u"compoundBS(functor(<>, #f, \"f\"), [boundBS, boundBS])"},
      {"compounds of different lengths", compound(u"f", {freeState()}), compound(u"f", {bound(), freeState()}),
       u"compoundBS(functor(<>, #f, \"f\"), [boundBS, freeBS])"},
  };
  for (const row& r : rows) {
    std::u16string result = eTree::text(eTools::bestBinding(ctx, r.old, r.next));
    // Serials of the functors' information differ from row to row.
    for (std::size_t open = result.find(u'<'); open != std::u16string::npos; open = result.find(u'<', open + 2))
      result.erase(open + 1, result.find(u'>', open) - open - 1);
    EXPECT_EQ(text(result), text(r.expected)) << r.what;
  }
}

// --- Postponed warnings ------------------------------------------------------------

TEST_F(clauseInfoTest, WarningsOfClonedClausesWaitForEveryClone) {
  auto warn = [&](eClauseInfo* clause, uint32_t line, std::u16string_view name) {
    eClauseInfo::produceOrStoreWarningForClause(*clause, at(line, 1),
                                                message(MessageKind::variableWithMixedBinding, {std::u16string(name)}));
  };
  auto* alone = eClauseInfo::_new(ctx, at(1, 1));
  warn(alone, 1, u"A");
  EXPECT_EQ(collected().size(), 1u) << "no clones: at once";

  auto* root = eClauseInfo::_new(ctx, at(2, 1));
  auto* clone1 = eClauseInfo::_new_clone(ctx, *root);
  auto* clone2 = eClauseInfo::_new_clone(ctx, *root);
  warn(root, 10, u"Partial");
  warn(clone1, 10, u"Partial");
  warn(root, 11, u"Root");
  warn(root, 11, u"Second at the same place");
  warn(clone1, 11, u"Clone1");
  warn(clone2, 11, u"Clone2");
  EXPECT_EQ(collected().size(), 1u) << "held back";
  eClauseInfo::checkPostponedWarningsOnAnalysisEnd(ctx);
  ASSERT_EQ(collected().size(), 2u);
  EXPECT_EQ(text(collected().back().text), "The variable 'Root' can be both free and bound");
  EXPECT_EQ(collected().back().cursor, at(11, 1).where);
  eClauseInfo::checkPostponedWarningsOnAnalysisEnd(ctx);
  EXPECT_EQ(collected().size(), 2u) << "the store was emptied";
}

}  // namespace
}  // namespace zrk::compiler::testing
