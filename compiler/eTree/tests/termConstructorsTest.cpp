// Constructors of terms, functors and variables.
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

class termConstructorsTest : public eToolsTest {
 protected:
  // A functor of a compound domain with the given number of alternatives.
  const eMemberDeclaration* functorOf(int alternatives) {
    std::vector<const eMemberDeclaration*> functors;
    for (int i = 0; i < alternatives; ++i)
      functors.push_back(make<M::functor>(
          ctx, eFunctorInfo::_new(ctx, at(9, 1), 0, intern(u"f"), u"f", testScope, eTree::noTypeExpression())));
    ListBuilder list(ctx.arena());
    for (auto* f : functors) list.append(f);
    auto* domainInfo = eDomainInfo::_new_compound(
        ctx, at(9, 1), 0, intern(u"d"), u"d", testScope,
        make<T::compoundType>(ctx, list.list<const eMemberDeclaration*>(), eTree::noTerm()), alternatives);
    for (auto* f : functors) f->as<M::functor>()->info->setDomain(*domainInfo);
    return functors.front();
  }
};

TEST_F(termConstructorsTest, AKnownConditionChoosesItsBranch) {
  auto* info = eFormulaInfo::_new(ctx, at(1, 1));
  auto* then = integral(1);
  auto* else_ = integral(2);
  EXPECT_EQ(eTools::mk_ifThenElseTerm(ctx, *info, succeed(), then, else_), then);
  EXPECT_EQ(eTools::mk_ifThenElseTerm(ctx, *info, fail(), then, else_), else_);
  for (auto* condition : {cut(), eTree::noTerm()}) {
    auto* built = eTools::mk_ifThenElseTerm(ctx, *info, condition, then, else_)->as<E::ifThenElseTerm>();
    ASSERT_TRUE(built);
    EXPECT_NE(built->info, info);
  }
}

TEST_F(termConstructorsTest, AFunctorOfASingleAlternativeCannotFailToMatch) {
  auto* info = eUnifyTermInfo::_new(ctx, at(3, 4), false);
  auto* location = variable(u"X");
  auto* single = eTools::mk_functorMatch(ctx, *info, location, functorOf(1));
  ASSERT_TRUE(single->as<E::succeedTerm>());
  EXPECT_EQ(single->as<E::succeedTerm>()->info->getCursor().where, at(3, 4).where);
  auto* match = eTools::mk_functorMatch(ctx, *info, location, functorOf(2))->as<E::functorMatch>();
  ASSERT_TRUE(match);
  EXPECT_NE(match->info, info);
  EXPECT_EQ(match->functor->info->getCursor().where, at(3, 4).where);
  EXPECT_TRUE(internalErrorOf([&] { eTools::mk_functorMatch(ctx, *info, location, predicate(u"p")); })
                  .starts_with(u"Internal error: Excepted functor, but arg is: "));
}

TEST_F(termConstructorsTest, GeneratedNamesShareOneCounter) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  ctx.cleanup();
  auto name = [](const eLocation* l) { return l->as<eLocation::variableName>()->symbol; };
  EXPECT_EQ(name(eTools::mk_internalVariable(ctx, at(1, 1), u"V")), intern(u"V#0"));
  EXPECT_EQ(name(eTools::mk_internalVariable(ctx, at(1, 1), u"V")), intern(u"V#1"));
  auto [record, location] = eTools::mk_unboundVariable(ctx, at(1, 1), u"T", integer(), *clause);
  EXPECT_EQ(name(location), intern(u"T#2"));
  EXPECT_EQ(record->kind(), variableInfo::variableKind::vk_Internal);
  ctx.cleanup();
  EXPECT_EQ(eTools::nextVarName(ctx, u"A"), intern(u"A#0"));
}

TEST_F(termConstructorsTest, VariablesAndTheirOccurrences) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto* term = eTools::mk_variableLocationTerm(ctx, at(1, 1), u"Count")->as<E::location>();
  auto* named = term->value->as<eLocation::variableName>();
  EXPECT_EQ(named->symbol, intern(u"count"));
  EXPECT_EQ(named->string, u"Count");
  EXPECT_FALSE(named->info->_isVariableInfoSet());

  auto [unbound, bound] = eTools::mk_newVariablePair(ctx, u"P", at(1, 1), integer(), *clause);
  auto* record = eTools::getEVariableInfo(unbound)->_getVariableInfo();
  EXPECT_EQ(eTools::getEVariableInfo(bound)->_getVariableInfo(), record);
  ASSERT_EQ(record->usagesOldestFirst().size(), 2u);
  EXPECT_EQ(record->usagesOldestFirst()[0], eTools::getEVariableInfo(unbound));
  EXPECT_TRUE(eTools::getEVariableInfo(unbound)->_getBindingStateBefore()->as<eBindingState::freeBS>());
  EXPECT_EQ(eTools::getEVariableInfo(unbound)->_getBindingTransition(), eVariableInfo::bindingTransition::beingBound);
  EXPECT_TRUE(eTools::getEVariableInfo(bound)->_getBindingStateBefore()->as<eBindingState::boundBS>());
  EXPECT_EQ(eTools::getEVariableInfo(bound)->_getBindingTransition(), eVariableInfo::bindingTransition::boundToBound);

  auto user = eTools::mk_unboundUserVariable(ctx, at(1, 1), intern(u"count"), u"Count", integer(), *clause);
  auto* later = eTools::mk_boundVariable(ctx, at(1, 1), user.record)->as<eLocation::variableName>();
  EXPECT_EQ(later->string, u"count") << "the symbol in both name fields";

  auto* anonymous = eTools::mk_anonymousVariable(ctx, at(1, 1), integer(), *clause);
  EXPECT_EQ(eTools::getEVariableInfo(anonymous)->_getVariableInfo()->originalName(), u"_");
}

TEST_F(termConstructorsTest, ConstantsAndGoals) {
  EXPECT_TRUE(eTree::equalValues(eTools::mk_LinkName(ctx, at(1, 1), u"f")->as<E::constant>()->literal,
                                 eTools::mk_StringConstant(ctx, at(1, 1), u"f")->as<E::constant>()->literal));
  auto* silent = eTools::mk_succeedTerm(ctx, *eBaseInfo::_new(ctx, at(2, 1)))->as<E::succeedTerm>();
  EXPECT_FALSE(silent->info->needsCodesGeneration());
  EXPECT_FALSE(silent->info->isDiagnosticsEnabled());
  auto* failure = eTools::mk_failTerm(ctx, *eBaseInfo::_new(ctx, at(2, 1)))->as<E::failTerm>();
  EXPECT_TRUE(failure->info->isDiagnosticsEnabled());
}

}  // namespace
}  // namespace zrk::compiler::testing
