// Named-term and anonymous-predicate information; flow and anyflow
// information with its instances.
#include <string>
#include <vector>

#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using M = eMemberDeclaration;

class namedTermTest : public eTreeTest {
 protected:
  const declSubst* candidate(const eMemberDeclaration* member, typeSubstitution* substitution = nullptr) {
    return make<declSubst>(ctx, member, substitution ? substitution : typeSubstitution::null(ctx));
  }
  template <class Info, class Alternative>
  const eMemberDeclaration* member(std::u16string_view name) {
    return make<Alternative>(ctx, newInfo<Info>(at(3, 1), name));
  }
  List<const declSubst*> candidates(std::initializer_list<const declSubst*> list) { return eTree::makeList(ctx, list); }
};

TEST_F(namedTermTest, AFactVariableCandidateShadowsProperties) {
  auto* factVariable = candidate(member<eFactInfo, M::factVariable>(u"v"));
  auto* property = candidate(member<ePropertyInfo, M::property>(u"v"));
  auto* predicate = candidate(member<ePredicateInfo, M::predicate>(u"v"));
  auto* info = eNamedTermInfo::_new(ctx, at(1, 1));
  info->declSubstList(candidates({factVariable, property, predicate}));
  EXPECT_EQ(std::vector<const declSubst*>(info->declSubstList().begin(), info->declSubstList().end()),
            (std::vector<const declSubst*>{factVariable, predicate}));
  info->declSubstList(candidates({property, predicate}));
  EXPECT_EQ(info->declSubstList().size(), 2u) << "without a fact variable properties stay";

  auto* instance = make<memberAndTypeInstance>(ctx, factVariable->member, integer(), List<const eTypeExpression*>(),
                                               typeSubstitution::null(ctx));
  auto* propertyInstance = make<memberAndTypeInstance>(ctx, property->member, integer(), List<const eTypeExpression*>(),
                                                       typeSubstitution::null(ctx));
  info->memberAndTypeInstanceList(eTree::makeList(ctx, {instance, propertyInstance}));
  ASSERT_EQ(info->declSubstList().size(), 1u);
  EXPECT_EQ(info->declSubstList().front()->member, factVariable->member);
  EXPECT_EQ(info->memberAndTypeInstanceList().size(), 2u);
}

// Each candidate's instance: its type at the occurrence instantiated by
// its substitution, keeping the instances of its type variables only when
// it declares some; a fact is not instantiated. The list is made once.
TEST_F(namedTermTest, TheInstancesOfTheCandidatesAreMadeOnce) {
  auto generic = [&](std::u16string_view name, bool declaresVariable) {
    auto* type = eTools::mk_arrowType(ctx, at(2, 1), eTree::makeList(ctx, {variableType(u"T")}),
                                      eTree::noTypeExpression(), predicateMode::pm_procedure,
                                      CallingConvention::cc_zarnik);
    auto* info = ePredicateInfo::_new(ctx, at(2, 1), 1, folded(name), name, testScope, type, eMemberKind::classMember);
    if (declaresVariable) info->typeVariables(eTree::makeList(ctx, {typeVariable(u"T")}));
    return make<M::predicate>(ctx, info);
  };
  const eMemberDeclaration* p = generic(u"p", true);
  const eMemberDeclaration* q = generic(u"q", false);
  auto* factInfo = eFactInfo::_new(ctx, at(2, 1), 1, folded(u"f"), u"f", testScope,
                                   eTools::getMemberInfo(p)->type(), predicateMode::pm_determ, eMemberKind::classMember);
  const eMemberDeclaration* f = make<M::fact>(ctx, factInfo);
  auto* info = eNamedTermInfo::_new(ctx, at(1, 1));
  info->declSubstList(candidates({candidate(p), candidate(q), candidate(f)}));

  List<const memberAndTypeInstance*> instances = info->memberAndTypeInstanceList();
  ASSERT_EQ(instances.size(), 3u);
  auto it = instances.begin();
  const memberAndTypeInstance* ofP = *it++;
  const memberAndTypeInstance* ofQ = *it++;
  const memberAndTypeInstance* ofF = *it;
  EXPECT_EQ(ofP->member, p);
  ASSERT_EQ(ofP->arguments.size(), 1u);
  EXPECT_EQ(ofP->arguments.front()->kind, T::Kind::typeMetaVariable);
  auto* instanceArrow = ofP->type->as<T::arrowType>();
  ASSERT_TRUE(instanceArrow);
  EXPECT_EQ(instanceArrow->arguments->list().front(), ofP->arguments.front());
  EXPECT_NE(ofQ->type, eTools::getMemberInfo(q)->type()) << "instantiated";
  EXPECT_TRUE(ofQ->arguments.empty()) << "q declares no type variables";
  EXPECT_EQ(ofF->type, factInfo->type()) << "a fact is not instantiated";
  EXPECT_TRUE(ofF->arguments.empty());
  EXPECT_EQ(info->memberAndTypeInstanceList().front(), ofP) << "cached";
}

TEST_F(namedTermTest, TheTypeSubstitutionOfTheCandidates) {
  auto* p = member<ePredicateInfo, M::predicate>(u"p");
  auto* q = member<ePredicateInfo, M::predicate>(u"q");
  auto* own = ctx.create<typeSubstitution>(ctx);
  auto* info = eNamedTermInfo::_new(ctx, at(1, 1));
  info->declSubstList(candidates({candidate(p, own)}));
  EXPECT_EQ(info->_getTypeSubstitution(), own);
  info->declSubstList(candidates({candidate(p, own), candidate(q, own)}));
  EXPECT_EQ(internalErrorOf([&] { info->_getTypeSubstitution(); }), u"Internal error: Not a unique typeSubst");
  info->setMemberDeclaration(q);
  EXPECT_EQ(info->_getTypeSubstitution(), typeSubstitution::null(ctx));
  EXPECT_TRUE(runTimeErrorOf([&] { info->setMemberDeclaration(p); }));
}

TEST_F(namedTermTest, UndoingAChosenDeclaration) {
  auto* p = member<ePredicateInfo, M::predicate>(u"p");
  auto* q = member<ePredicateInfo, M::predicate>(u"q");
  auto* info = eNamedTermInfo::_new(ctx, at(1, 1));
  info->setMemberDeclaration(p);
  actionEventSource undo;
  info->resetMemberDeclaration(undo, q);
  info->variableTypes(eTree::makeList(ctx, {integer()}));
  EXPECT_EQ(info->_tryGetMemberDeclaration(), q);
  undo.sendAction();
  EXPECT_EQ(info->_tryGetMemberDeclaration(), nullptr);
  EXPECT_TRUE(info->variableTypes().empty());
  EXPECT_EQ(internalErrorOf([&] { info->_getMemberDeclaration(); }),
            u"Internal error: MemberDeclaration hasn't been set");
}

TEST_F(namedTermTest, CopiesOfAnAnonymousPredicate) {
  auto* info = eAnonymousPredicateTermInfo::_new(ctx, at(1, 1), u"anonymous_1");
  EXPECT_EQ(&info->captureVariableEnvironment().owner(), &info->clauseInfo());
  EXPECT_TRUE(runTimeErrorOf([&] { info->predicateDeclaration(); }));
  info->addCaptured(integral(1));
  auto* plain = eAnonymousPredicateTermInfo::_new_info(ctx, *info);
  EXPECT_TRUE(plain->capturedTerms().empty()) << "not a closure: nothing of it copied";
  EXPECT_NE(&plain->clauseInfo(), &info->clauseInfo());
  EXPECT_EQ(plain->predicateName(), intern(u"anonymous_1"));

  info->predicateDeclaration(member<ePredicateInfo, M::predicate>(u"anonymous_1"));
  auto* closure = eAnonymousPredicateTermInfo::_copyWithoutTypeInfo(ctx, *info);
  EXPECT_TRUE(closure->isClosure());
  EXPECT_EQ(closure->capturedTerms().size(), 1u);
}

// --- Flows -------------------------------------------------------------------------

class anyflowTest : public eTreeTest {
 protected:
  const eFlow* flow(char kind) {
    if (kind == 'i') return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
    return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  }
  List<const eFlow*> flows(std::string kinds) {
    ListBuilder b(ctx.arena());
    for (char k : kinds) b.append(flow(k));
    return b.list<const eFlow*>();
  }
  // An anyflow predicate of two arguments with one clause.
  eAnyflowInfo* anyflowPredicate() {
    auto* anyflow = eAnyflowInfo::_new(ctx, at(2, 1));
    auto arguments = eTree::makeList(ctx, {integer(), integer()});
    auto* type = make<T::arrowType>(
        ctx, eArrowTypeInfo::_new(ctx, at(2, 1), predicateMode::pm_procedure, CallingConvention::cc_zarnik, 2),
        eTypeExpressionList::_fixed(ctx, arguments), make<eEllipsisType::noEllipsis>(ctx), eTree::noTypeExpression(),
        make<eFlowPattern::anyFlowPattern>(ctx, anyflow));
    auto* info = ePredicateInfo::_new(ctx, at(2, 1), 2, intern(u"p"), u"p", testScope, type, eMemberKind::classMember);
    declaration = make<M::predicate>(ctx, info);
    auto* clause = make<eClause>(ctx, eClauseInfo::_new(ctx, at(3, 1)),
                                 make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(3, 1)), intern(u"p"), u"p"),
                                 List<const eTerm*>(), eTree::noTerm(), eTree::noTerm());
    anyflow->setClauseFamily(implementation, declaration, eTree::makeList(ctx, {clause}));
    return anyflow;
  }
  const eMemberDeclaration* instance(eAnyflowInfo* anyflow, std::string kinds) {
    return anyflow->_getFlowInstance(
        *call, flows(kinds), [&](eScope&, List<const eClause*> clauses) { analysed.push_back(clauses.size()); },
        [&](List<const eClause*> clauses) { made.push_back(clauses.front()); });
  }
  std::u16string flowPatternOf(const eMemberDeclaration* member) {
    return eTree::text(eTools::getMemberInfo(member)->type()->as<T::arrowType>()->flows);
  }

  eScope implementation = scopeNamed(u"impl");
  const eMemberDeclaration* declaration = nullptr;
  eNamedTermInfo* call = eNamedTermInfo::_new(ctx, at(9, 4));
  std::vector<std::size_t> analysed;
  std::vector<const eClause*> made;
};

TEST_F(anyflowTest, OneInstancePerDistinctFlow) {
  auto* anyflow = anyflowPredicate();
  auto* io = instance(anyflow, "io");
  EXPECT_EQ(instance(anyflow, "io"), io) << "other flow objects, the same flow";
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(analysed, std::vector<std::size_t>{1});
  auto* oi = instance(anyflow, "oi");
  EXPECT_NE(oi, io);
  EXPECT_EQ(anyflow->totalClones(), 2u);
  EXPECT_EQ(testScope.addedMembers, (std::vector<const eMemberDeclaration*>{io, oi}));
  auto* copy = eTools::getMemberInfo(io);
  EXPECT_EQ(static_cast<ePredicateInfo*>(copy)->isClonedViaAnyFlow(), anyflow);
  EXPECT_TRUE(eTools::getMemberInfo(declaration)->browse_isOverloadedOrInternalName());
  EXPECT_EQ(made.front()->info->_getMemberDeclaration(), io);
  EXPECT_EQ(made.front()->info->cloneFamilyNumber(), 1u);
  EXPECT_NE(flowPatternOf(io), flowPatternOf(oi));
}

TEST_F(anyflowTest, AtTheLimitExistingFlowsAreFoundAndNewOnesReported) {
  auto* anyflow = anyflowPredicate();
  std::vector<std::string> keys;
  // 1000 distinct flows of 10 arguments: the binary digits of 0 .. 999.
  for (int n = 0; n < 1000; ++n) {
    std::string kinds;
    for (int bit = 9; bit >= 0; --bit) kinds += (n >> bit) & 1 ? 'o' : 'i';
    keys.push_back(kinds);
  }
  const eMemberDeclaration* smallest = nullptr;
  for (const std::string& k : keys) {
    auto* made = instance(anyflow, k);
    if (k == "iiiiiiiiii") smallest = made;
  }
  EXPECT_EQ(anyflow->totalClones(), 1000u);
  messages.flush();
  EXPECT_TRUE(messages.collected().empty());
  EXPECT_NE(instance(anyflow, keys[500]), smallest) << "an existing flow is still found";
  EXPECT_EQ(instance(anyflow, "oooooooooo"), smallest);
  EXPECT_EQ(instance(anyflow, "oooooooooo"), smallest);
  messages.flush();
  ASSERT_EQ(messages.collected().size(), 2u) << "once per request";
  EXPECT_EQ(text(messages.collected().front().text),
            "Internal error: Maximum number of anyflow variants (1000) exceeded.");
  EXPECT_EQ(messages.collected().front().cursor, at(9, 4).where);
  EXPECT_EQ(anyflow->totalClones(), 1000u);
}

}  // namespace
}  // namespace zrk::compiler::testing
