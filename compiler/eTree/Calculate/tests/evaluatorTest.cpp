// The term evaluator: dispatch by term kind, named terms and constants
// (with the recursion check), functor applications in the two modes, the
// report switch, the dispatch of built-in predicates, and sizeof.
#include <stdexcept>

#include "compiler/eTree/Calculate/tests/calculateFixture.h"

namespace zrk::compiler::testing {
namespace {

class evaluatorTest : public calculateTest {
 protected:
  const M* fact() { return make<M::fact>(ctx, newInfo<eFactInfo>(at(1, 1), u"f")); }
  const M* userPredicate(const eTypeExpression* type = eTree::noTypeExpression()) {
    auto* info = newInfo<ePredicateInfo>(at(1, 1), u"p");
    info->type(type);
    return make<M::predicate>(ctx, info);
  }
  // A functor f/1 of a domain of two functors.
  const M* functorF() {
    auto functors = functorsOf(compoundInfo(u"d", {1, 1}));
    return functors[0];
  }
};

TEST_P(evaluatorTest, EvaluatesByTermKind) {
  declareLists();
  struct Case {
    const char* what;
    const eTerm* term;
    const char* result;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"a string literal", str(u"abc"), "value \"abc\"", {}},
      {"a binary literal", binary({u(1)}), "value $[1]", {}},
      {"a variable", var(u"X"), "noCalculate X", {}},
      {"a formula", make<E::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at(2, 1))), "noCalculate succeed", {}},
      {"a name without declaration", make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(2, 1)),
                                                        make<eScopeExprOpt::noScope>(ctx),
                                                        make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(2, 1)),
                                                                        intern(u"q"), u"q")),
       "noCalculate q", {}},
      {"a fact name", nameOf(fact(), u"f"), "fatalError f", {204}},
      {"a predicate name", nameOf(userPredicate(), u"p"), "value p", {}},
      {"a user function applied", apply(nameOf(userPredicate(), u"p"), {u(1)}), "noCalculate p(1)", {}},
      {"1 + 2", op(K::plusPredicate, {u(1), u(2)}), "value 3u", {}},
      {"fail", op(K::failPredicate, {}), "fail", {}},
      {"succeed", op(K::succeedPredicate, {}), "succeed", {}},
      {"toString(1)", op(K::toStringPredicate, {u(1)}), "fatalError toString(1)", {204}},
      {"bitAnd(1, 3)", op(K::bitAndPredicate, {u(1), u(3)}), "fatalError bitAnd(1, 3)", {204}},
      {"toAny(5)", op(K::toAnyPredicate, {u(5)}), "value toAny(5)", {}},
      {"toAny(X)", op(K::toAnyPredicate, {var(u"X")}), "noCalculate X", {}},
      {"X + 1", op(K::plusPredicate, {var(u"X"), u(1)}), "noCalculate X", {}},
      {"X + Y", op(K::plusPredicate, {var(u"X"), var(u"Y")}), "noCalculate +(X, Y)", {}},
      {"succeed + 1", op(K::plusPredicate, {op(K::succeedPredicate, {}), u(1)}), "fatalError +(succeed, 1)", {204}},
      {"(1 div 0) + 1", op(K::plusPredicate, {op(K::intDivPredicate, {u(1), u(0)}), u(1)}),
       "fatalError div(1, 0)", {225, 514}},
      {"a list", list({u(1)}), "value [1]", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = evaluate(c.term);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
}

TEST_P(evaluatorTest, FunctorApplicationsAreFoldedForConstantsOnly) {
  const M* f = functorF();
  const eTerm* term = apply(nameOf(f, u"f"), {op(K::plusPredicate, {u(1), u(2)})});
  termValue common = calc._calculateTerm(term);
  EXPECT_EQ(common.term(), term);
  EXPECT_EQ(show(calc._calculateConstantValue(term)), "value f(3)");
  EXPECT_EQ(show(calc._calculateConstantValue(apply(nameOf(f, u"f"), {var(u"X")}))), "noCalculate f(X)");
}

TEST_P(evaluatorTest, ANamedConstantIsEvaluatedOnceAndMarkedUsed) {
  const M* c = constantDeclaration(u"c", op(K::mulPredicate, {u(6), u(7)}));
  EXPECT_EQ(show(calc._calculateTerm(nameOf(c, u"c"))), "value 42u");
  EXPECT_EQ(c->as<M::constant>()->info->_getUsed(), eMemberInfo::isUsedState::usedState);
  const eTerm* stored = c->as<M::constant>()->info->_tryGetValue()->term();
  EXPECT_EQ(calc._calculateTerm(nameOf(c, u"c")).term(), stored);
}

TEST_P(evaluatorTest, AConstantReferringToItselfIsReportedOnceAndEnds) {
  auto* info = eConstantInfo::_new(ctx, at(12, 1), folded(u"d"), u"d", testScope, eTree::noTypeExpression(),
                                   eTree::noTerm());
  const M* d = make<M::constant>(ctx, info);
  info->setValueTerm(op(K::plusPredicate, {nameOf(d, u"d"), u(1)}));
  termValue v = calc._calculateTerm(nameOf(d, u"d"));
  EXPECT_EQ(v.kind(), termValue::Kind::fatalError);
  EXPECT_EQ(codes(), std::vector<uint32_t>{211});
  EXPECT_EQ(text(lastMessage().text), "Recursive declaration 'test::d'");
  // Through another constant, in a later evaluation: one report more.
  auto* aInfo = eConstantInfo::_new(ctx, at(13, 1), folded(u"a"), u"a", testScope, eTree::noTypeExpression(),
                                    eTree::noTerm());
  const M* a = make<M::constant>(ctx, aInfo);
  const M* b = constantDeclaration(u"b", op(K::mulPredicate, {nameOf(a, u"a"), u(2)}));
  aInfo->setValueTerm(nameOf(b, u"b"));
  EXPECT_EQ(calc._calculateTerm(nameOf(a, u"a")).kind(), termValue::Kind::fatalError);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{211, 211}));
}

// Analysis that fails with an exception, as a neighbour's error would.
class failingAnalysis : public constantSemantics {
 public:
  void constantSemantic(calculate&, eConstantInfo&) override { throw std::runtime_error("neighbour failed"); }
  void domainSemantic(calculate&, eDomainInfo&) override { throw std::runtime_error("neighbour failed"); }
};

TEST_P(evaluatorTest, SilentEvaluationRestoresTheSwitchOnEveryWayOut) {
  EXPECT_EQ(show(calc._calculateTerm_Silent(nameOf(fact(), u"f"))), "fatalError f");
  EXPECT_TRUE(codes().empty());
  EXPECT_TRUE(special.isErrorReportOn());

  failingAnalysis failing;
  calculate throwing{special, failing};
  const M* c = constantDeclaration(u"c", u(1));
  EXPECT_THROW(throwing._calculateTerm_Silent(nameOf(c, u"c")), std::runtime_error);
  EXPECT_TRUE(special.isErrorReportOn());

  // Nested: each restores what it found.
  EXPECT_TRUE(special._calc_SetErrorReportMode(false));
  calc._calculateTerm_Silent(u(1));
  EXPECT_FALSE(special._calc_SetErrorReportMode(true));
}

TEST_P(evaluatorTest, MainTermIsEmptyOutsideAnEvaluation) {
  calc._calculateTerm(op(K::plusPredicate, {u(1), u(2)}));
  EXPECT_TRUE(runTimeErrorOf([&] { special.mainTerm(); }));
}

TEST_P(evaluatorTest, WithReportNamesTheTermThatBlocked) {
  const eTerm* unknown = make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(4, 7)), make<eScopeExprOpt::noScope>(ctx),
                                            make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(4, 7)), intern(u"q"), u"q"));
  const eTerm* call = apply(unknown, {u(1)});
  EXPECT_EQ(show(calc._calculateTerm_withReport(call)), "noCalculate q");
  ASSERT_EQ(codes(), std::vector<uint32_t>{204});
  EXPECT_EQ(lastMessage().cursor, at(4, 7).where);
}

TEST_P(evaluatorTest, SizesOfTerms) {
  const uint32_t w = word();
  struct Case {
    const char* what;
    const eTerm* term;
    uint64_t size;
  };
  auto typed = [&](const eTypeExpression* type) {
    return make<E::constant>(ctx, eTermInfo::_new(ctx, at(5, 1), type, type),
                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, false}));
  };
  const M* zarnik = userPredicate(arrow(CC::cc_zarnik));
  const M* c = userPredicate(arrow(CC::cc_c));
  const Case cases[] = {
      {"an integer literal typed integer", typed(basic(&B::integerDeclaration)), 4},
      {"an integer literal typed integer64", typed(basic(&B::integer64Declaration)), 8},
      {"an integer literal without type", u(1), 4},
      {"a real", r(1.5), 8},
      {"a character", chr(u'a'), 2},
      {"\"abc\"", str(u"abc"), 8},
      {"\"\"", str(u""), 2},
      {"a binary of 3 elements", binary({u(1), u(2), u(3)}), 7},
      {"a predicate of the language's convention", nameOf(zarnik, u"p"), 2 * w},
      {"a predicate of another convention", nameOf(c, u"p"), w},
      {"a constant of \"abc\"", nameOf(constantDeclaration(u"s", str(u"abc")), u"s"), 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A named constant's value comes from the analysis first.
    calc._calculateTerm(k.term);
    EXPECT_EQ(evaluate(op(K::sizeOfPredicate, {k.term})).first, "value " + std::to_string(k.size) + "u");
  }
  EXPECT_EQ(evaluate(op(K::sizeOfPredicate, {nameOf(fact(), u"f")})),
            (std::pair<std::string, std::vector<uint32_t>>{"fatalError f", {204}}));
  EXPECT_EQ(evaluate(op(K::sizeOfPredicate, {var(u"X", basic(&B::integerDeclaration))})).first, "noCalculate X");
  const eTypeExpression* inlined = inlineOf(basic(&B::integerDeclaration), 3);
  EXPECT_EQ(evaluate(op(K::sizeOfPredicate, {var(u"Y", inlined)})).first, "value 12u");
}

ZRK_BOTH_TARGETS(evaluatorTest);

}  // namespace
}  // namespace zrk::compiler::testing
