// Literals by meaning, flow and binding-state tests, argument arity.
#include <cmath>
#include <limits>

#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/locationTools.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

TEST_F(eToolsTest, FloatsCompareAsATable) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  const double otherNan = -std::nan("7");
  struct {
    double a, b;
    bool equal;
  } rows[] = {
      {nan, otherNan, true},  // NaNs equal each other, whatever sign and fraction
      {nan, 1.0, false},       {1.0, nan, false},
      {0.0, -0.0, true},       {inf, inf, true},
      {-inf, -inf, true},      {inf, -inf, false},  // different constants stay apart
      {1.0, inf, false},       {inf, 1.0, false},
      {1.5, 1.5, true},        {1.5, 2.5, false},
  };
  for (auto& r : rows) EXPECT_EQ(eTools::isEqual_compileTimeFloat(r.a, r.b), r.equal) << r.a << " " << r.b;
  EXPECT_FALSE(eTools::isSpecialFloatingPointValue(std::numeric_limits<double>::max()));
  EXPECT_TRUE(eTools::isSpecialFloatingPointValue(-inf));
  EXPECT_TRUE(eTools::isSpecialFloatingPointValue(nan));
}

TEST_F(eToolsTest, LiteralsCompareByMeaning) {
  auto literal = [](const eTerm* constant) { return constant->as<E::constant>()->literal; };
  EXPECT_FALSE(eTools::isEqual_eLiteral(literal(integral(1)), literal(realConstant(1.0))));
  EXPECT_TRUE(eTools::isEqual_eLiteral(literal(integral(1)), literal(integral(1))));
  EXPECT_TRUE(eTools::isEqual_eLiteral(literal(realConstant(std::nan(""))), literal(realConstant(std::nan("")))));
  EXPECT_TRUE(eTools::isEqual_eLiteral(make<eLiteral::string>(ctx, u"ab"), make<eLiteral::string>(ctx, u"ab")));

  auto* p = predicate(u"p");
  auto predicateLiteral = [&](const eTerm* object) {
    return make<eLiteral::predicate>(ctx, object, selector(u"p", p));
  };
  EXPECT_TRUE(eTools::isEqual_eLiteral(predicateLiteral(eTree::noTerm()), predicateLiteral(eTree::noTerm())));
  auto* call = this->call(named(u"o"), {});
  EXPECT_FALSE(eTools::isEqual_eLiteral(predicateLiteral(call), predicateLiteral(call)));
  auto* record = variableInfo::_new(ctx, at(1, 1), intern(u"o"), u"O", *eClauseInfo::_new(ctx, at(1, 1)));
  auto occurrence = [&] {
    auto* location = variable(u"O");
    eTools::getEVariableInfo(location)->setVariableInfo(record);
    return locationTerm(location);
  };
  EXPECT_TRUE(eTools::isEqual_eLiteral(predicateLiteral(occurrence()), predicateLiteral(occurrence())));
  EXPECT_FALSE(eTools::isEqual_eLiteral(make<eLiteral::predicate>(ctx, eTree::noTerm(), selector(u"p")),
                                        make<eLiteral::predicate>(ctx, eTree::noTerm(), selector(u"p"))));
}

TEST_F(eToolsTest, LocationsAnonymousDifferEllipsesAreEqual) {
  EXPECT_FALSE(eTools::isEqual_eLocation(anonymousLocation(), anonymousLocation()));
  EXPECT_TRUE(eTools::isEqual_eLocation(ellipsisLocation(), ellipsisLocation()));
}

TEST_F(eToolsTest, FlowAndBindingStateTests) {
  auto* in = make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  auto* out = make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(1, 1)));
  auto compound = [&](std::initializer_list<const eFlow*> flows) {
    return make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(1, 1)),
                                 make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"f"), u"f"),
                                 eTree::makeList(ctx, flows));
  };
  auto flows = [&](std::initializer_list<const eFlow*> list) { return eTree::makeList(ctx, list); };
  auto* g = make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(1, 1)),
                                  make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"g"), u"g"),
                                  flows({in}));
  EXPECT_FALSE(eTools::isEqual_eFlow(compound({in}), g)) << "different functors";
  EXPECT_TRUE(eTools::isEqual_eFlow(compound({in}), compound({in})));
  EXPECT_TRUE(eTools::isGroundedFlow(compound({})));
  EXPECT_FALSE(eTools::isGroundedFlow(compound({in, out})));
  EXPECT_TRUE(eTools::isInputOrCompoundFlow(compound({out})));
  EXPECT_TRUE(eTools::isAllOutFlow_list(flows({out, compound({out})})));
  EXPECT_FALSE(eTools::isAllOutFlow_list(flows({out, compound({in})})));
  EXPECT_FALSE(eTools::isAllInFlow(make<eFlowPattern::flowPattern>(ctx, flows({in, compound({in})}))));
  EXPECT_TRUE(eTools::isAllInFlow(make<eFlowPattern::allIn>(ctx, at(1, 1))));
  auto* free = make<eBindingState::freeBS>(ctx);
  EXPECT_TRUE(eTools::isGroundedBinding(make<eBindingState::mixedBS>(ctx)));
  EXPECT_FALSE(eTools::isGroundedBinding(free));
  EXPECT_FALSE(eTools::isGroundedBinding(make<eBindingState::compoundBS>(
      ctx, make<eFunctor>(ctx, eNamedTermInfo::_new(ctx, at(1, 1)), intern(u"f"), u"f"),
      eTree::makeList<const eBindingState*>(ctx, {make<eBindingState::boundBS>(ctx), free}))));
}

TEST_F(eToolsTest, ArityAndEllipsisOfArgumentLists) {
  auto* dots = locationTerm(ellipsisLocation());
  auto* x = locationTerm(variable(u"X"));
  auto* y = locationTerm(variable(u"Y"));
  struct {
    List<const eTerm*> arguments;
    uint32_t arity;
    eEllipsis ellipsis;
  } rows[] = {
      {eTree::makeList(ctx, {x, y, dots}), 2, eEllipsis::ellipsis},
      {eTree::makeList(ctx, {dots, x}), 2, eEllipsis::noEllipsis},
      {eTree::makeList(ctx, {dots}), 0, eEllipsis::ellipsis},
      {{}, 0, eEllipsis::noEllipsis},
  };
  for (auto& r : rows) {
    auto [arity, ellipsis] = eTools::getArgumentsArityAndEllipsis(r.arguments);
    EXPECT_EQ(arity, r.arity);
    EXPECT_EQ(ellipsis, r.ellipsis);
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
