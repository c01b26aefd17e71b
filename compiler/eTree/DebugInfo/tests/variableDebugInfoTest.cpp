// A variable's debug information: the offsets the writer stores, the
// records of bindings through functor components and head arguments, and
// what the variable's shared information keeps in it.
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/DebugInfo/variableInfo_deb.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {


class variableDebugInfoTest : public eToolsTest {
 protected:
  void SetUp() override { useOptions(u"/DEBUG:FULL"); }

  variableInfo* user(std::u16string_view name) {
    return variableInfo::_newUserVariable(ctx, at(2, 1), folded(name), name, *clause);
  }
  // A location of the variable: a name, or a head argument.
  const eLocation* nameOf(variableInfo* v) {
    auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setVariableInfo(v);
    return make<eLocation::variableName>(ctx, occurrence, v->name(), v->originalName());
  }
  const eLocation* argumentOf(variableInfo* v, int32_t index) {
    auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setVariableInfo(v);
    return make<eLocation::argument>(ctx, occurrence, index);
  }
  // The first component of a compound at the base, of the functor.
  const eLocation* componentOf(const eLocation* base, eFunctorInfo* functorInfo, variableInfo* v) {
    auto* occurrence = eVariableInfo::_new(ctx, at(3, 1));
    occurrence->setVariableInfo(v);
    auto* named = eNamedTermInfo::_new(ctx, at(3, 1));
    named->setMemberDeclaration(make<M::functor>(ctx, functorInfo));
    auto* f = make<eFunctor>(ctx, named, functorInfo->name(), functorInfo->originalName());
    return make<eLocation::functorComponent>(ctx, occurrence, base, f, 1u);
  }
  eFunctorInfo* plainFunctor() {
    return eFunctorInfo::_new(ctx, at(4, 1), 1, folded(u"f"), u"f", testScope, integer());
  }
  eFunctorInfo* factFunctor() {
    return eFunctorInfo::_new_FactOrFactVariable(ctx, at(4, 1), 1, folded(u"q"), u"q", testScope, integer(),
                                                 *newInfo<eFactInfo>(at(4, 1), u"q"));
  }

  eClauseInfo* clause = eClauseInfo::_new(ctx, at(1, 1));
};

TEST_F(variableDebugInfoTest, IntegerOffsetsAreTheStackOffsetTheFunctorOffsetsAndZeros) {
  struct row {
    std::optional<int32_t> stack;
    std::vector<int32_t> fromFunctor;
    uint32_t extra;
    std::vector<int32_t> offsets;
  };
  const row rows[] = {
      {std::nullopt, {12, 4}, 1, {0, 12, 4, 0}},
      {-8, {}, 0, {-8}},
      {-8, {16}, 2, {-8, 16, 0, 0}},
  };
  for (const row& r : rows) {
    auto* debug = variableInfo_deb::_new(ctx, u"X");
    debug->stackOffset(r.stack);
    debug->offsetsFromFunctor(r.fromFunctor);
    EXPECT_EQ(debug->_getIntegerOffsets(r.extra), r.offsets);
  }
  auto* debug = variableInfo_deb::_new(ctx, u"X");
  EXPECT_TRUE(runTimeErrorOf([&] { debug->_getIntegerOffsets(0x80000000u); }));
  EXPECT_TRUE(runTimeErrorOf([&] { debug->_getIntegerOffsets(0x7FFFFFFFu); })) << "the byte size passes 32 bits";
}

TEST_F(variableDebugInfoTest, APlaceOnTheStackBecomesTheStackOffset) {
  auto* x = user(u"X");
  x->setPlace(placeKeeper::register_{2});
  EXPECT_FALSE(x->_getDebugInfo()->stackOffset());
  x->setPlace(placeKeeper::stack{-1, -8});
  EXPECT_EQ(x->_getDebugInfo()->stackOffset(), -8);
  EXPECT_EQ(x->_getDebugInfo()->purpose(), u"X");
}

TEST_F(variableDebugInfoTest, BindingThroughAVariableNameRecordsNothing) {
  auto* x = user(u"X");
  auto* y = user(u"Y");
  x->deb_maybeSetFunctorComponentInfo_onBinding(nameOf(y));
  EXPECT_FALSE(x->_needs2DebugInfo()->functorComponentInfoOpt());
}

TEST_F(variableDebugInfoTest, BindingThroughAHeadArgumentRecordsIt) {
  auto* x = user(u"X");
  auto* a = variableInfo::_new(ctx, at(2, 1), intern(u"@1"), u"@1", *clause);
  auto* argument = argumentOf(a, 1);
  x->deb_maybeSetFunctorComponentInfo_onBinding(argument);
  auto info = x->_needs2DebugInfo()->functorComponentInfoOpt();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->location, argument);
  EXPECT_EQ(info->headArgument, a);
}

TEST_F(variableDebugInfoTest, OnlyComponentsOfPlainFunctorsBecomeFieldsOfTheirBase) {
  auto* a = variableInfo::_new(ctx, at(2, 1), intern(u"@1"), u"@1", *clause);
  auto* base = argumentOf(a, 1);
  auto* plain = plainFunctor();
  auto* x = user(u"X");
  x->deb_maybeSetFunctorComponentInfo_onBinding(componentOf(base, plain, x));
  auto* y = user(u"Y");
  y->deb_maybeSetFunctorComponentInfo_onBinding(componentOf(base, factFunctor(), y));

  ASSERT_TRUE(x->_needs2DebugInfo()->functorComponentInfoOpt());
  EXPECT_EQ(x->_needs2DebugInfo()->functorComponentInfoOpt()->headArgument, a);
  EXPECT_EQ(y->_needs2DebugInfo()->functorComponentInfoOpt()->headArgument, a) << "recorded, but no field";
  using field = std::pair<variableInfo*, eFunctorInfo*>;
  EXPECT_EQ(a->_getDebugInfo()->functorComponentFields(), (std::vector<field>{{x, plain}}));
}

TEST_F(variableDebugInfoTest, AComponentOfANamedVariableIsAFieldUnlessTheBaseWasRemoved) {
  auto* plain = plainFunctor();
  auto* z = user(u"Z");
  auto* x = user(u"X");
  x->deb_maybeSetFunctorComponentInfo_onBinding(componentOf(nameOf(z), plain, x));
  ASSERT_TRUE(x->_needs2DebugInfo()->functorComponentInfoOpt());
  EXPECT_EQ(x->_needs2DebugInfo()->functorComponentInfoOpt()->headArgument, nullptr);
  EXPECT_EQ(z->_needs2DebugInfo()->functorComponentFields().size(), 1u);

  auto* removed = user(u"R");
  removed->isRemovedByOptimization(true);
  auto* y = user(u"Y");
  y->deb_maybeSetFunctorComponentInfo_onBinding(componentOf(nameOf(removed), plain, y));
  EXPECT_FALSE(y->_needs2DebugInfo()->functorComponentInfoOpt());
  EXPECT_TRUE(removed->_needs2DebugInfo()->functorComponentFields().empty());
}

TEST_F(variableDebugInfoTest, OnlyVariablesOfInputArgumentsShowInTheClauseHead) {
  auto* in = variableInfo::_new(ctx, at(2, 1), intern(u"@1"), u"@1", *clause);
  auto* out = variableInfo::_new(ctx, at(2, 1), intern(u"@2"), u"@2", *clause);
  out->isOutputArgument(true);
  auto* x = user(u"X");
  x->setSameAsLocation(argumentOf(in, 1));
  auto* y = user(u"Y");
  y->setSameAsLocation(argumentOf(out, 2));
  auto* z = user(u"Z");
  z->setValue(locationTerm(componentOf(argumentOf(in, 1), plainFunctor(), z)));
  EXPECT_TRUE(x->deb_canBeShownInClauseHead());
  EXPECT_FALSE(y->deb_canBeShownInClauseHead());
  EXPECT_TRUE(z->deb_canBeShownInClauseHead()) << "a part of an input argument";
  EXPECT_FALSE(user(u"W")->deb_canBeShownInClauseHead());
}

TEST_F(variableDebugInfoTest, ARemovedVariableKeepsItsConstantValues) {
  auto* x = user(u"X");
  auto* a = integral(1);
  auto* b = integral(2);
  x->updateDeletedVariable(a, at(5, 1));
  x->updateDeletedVariable(b, std::nullopt);
  x->updateDeletedVariable(call(named(u"p"), {locationTerm(variable(u"V"))}), std::nullopt);
  EXPECT_EQ(x->_tryGetValue(), a) << "the first value stays";
  auto& deleted = x->_needs2DebugInfo()->deletedVariableInfoList();
  ASSERT_EQ(deleted.size(), 2u) << "only constant data";
  EXPECT_EQ(deleted[0].value, b);
  EXPECT_EQ(deleted[1].value, a);
  EXPECT_EQ(deleted[1].at->where.start, at(5, 1).where.start);

  x->bindCount(2);
  EXPECT_EQ(x->_deb_needsCodeRangeForDeletedVariable(), x->_needs2DebugInfo());
  EXPECT_EQ(x->_deb_tryGetUniqueValue(), nullptr) << "bound twice";
  auto* y = user(u"Y");
  y->updateDeletedVariable(b, std::nullopt);
  y->bindCount(1);
  EXPECT_EQ(y->_deb_tryGetUniqueValue(), b);

  auto* plain = variableInfo::_new(ctx, at(2, 1), intern(u"#1"), u"#1", *clause);
  plain->updateDeletedVariable(a, std::nullopt);
  EXPECT_EQ(plain->_tryGetValue(), nullptr) << "not described in the debug information";
}

}  // namespace
}  // namespace zrk::compiler::testing
