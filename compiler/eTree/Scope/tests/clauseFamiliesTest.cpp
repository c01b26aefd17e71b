// The clause families of a class implementation: matching, order, and the
// rewrite that drops unusable families and marks those of a predicate
// whose rewriting made errors.
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Scope/tests/classScopeFixture.h"

namespace zrk::compiler::testing {
namespace {

using family = eClassImplementation::clauseFamily;
using properties = eClassImplementation::clauseProperties;
constexpr auto predicateKind = basicTypes::predicateOrFunction::predicateKind;
constexpr auto functionKind = basicTypes::predicateOrFunction::functionKind;

class clauseFamiliesTest : public classScopeTest {
 protected:
  static uint32_t lineOf(const family& f) { return syntax::lineOf(f.front()->info->getCursor().start()); }
  std::vector<uint32_t> stored(const C& c) {
    std::vector<uint32_t> result;
    for (const family& f : c.getClauseFamily_nd()) result.push_back(lineOf(f));
    return result;
  }
};

TEST_F(clauseFamiliesTest, MatchingAClause) {
  struct row {
    const char* what;
    const eClause* clause;
    properties wanted;
    bool matches;
  };
  Symbol finalize = intern(u"finalize");
  Symbol p = intern(u"p");
  std::vector<row> rows{
      {"finalize/0", clause(u"finalize", 0), {finalize, 0, eEllipsis::noEllipsis, predicateKind}, true},
      {"finalize/1", clause(u"finalize", 1), {finalize, 0, eEllipsis::noEllipsis, predicateKind}, false},
      {"finalize() -> value", clause(u"finalize", 0, true), {finalize, 0, eEllipsis::noEllipsis, predicateKind}, false},
      {"p/2 function", clause(u"p", 2, true), {p, 2, eEllipsis::noEllipsis, functionKind}, true},
      {"p/2 as predicate", clause(u"p", 2, true), {p, 2, eEllipsis::noEllipsis, predicateKind}, false},
      {"p(...)", clause(u"p", 0, false, true), {p, 0, eEllipsis::ellipsis, predicateKind}, true},
      {"p(...) without ellipsis", clause(u"p", 0, false, true), {p, 0, eEllipsis::noEllipsis, predicateKind}, false},
      {"p(1, ...)", clause(u"p", 1, false, true), {p, 1, eEllipsis::ellipsis, predicateKind}, true},
      {"q/0", clause(u"q", 0), {p, 0, eEllipsis::noEllipsis, predicateKind}, false},
  };
  for (const row& r : rows) EXPECT_EQ(C::isClauseProperties(r.clause, r.wanted), r.matches) << r.what;
  auto props = C::tryGetClauseProperties_eClauseFamily({clause(u"P", 1, false, true)});
  ASSERT_TRUE(props);
  EXPECT_EQ(props->name, p);
  EXPECT_EQ(props->arity, 1);
  EXPECT_EQ(props->ellipsis, eEllipsis::ellipsis);
  EXPECT_EQ(C::tryGetClauseProperties_eClauseFamily({}), std::nullopt);
}

TEST_F(clauseFamiliesTest, TheFirstStoredFamilyWins) {
  C& c = newImplementation(u"c");
  EXPECT_EQ(c.lookUp_FinalizeClauseFamily(), nullptr);
  c.addClauseFamily({});
  c.addClauseFamily({clause(u"p", 2, false, false, 61), clause(u"p", 2, false, false, 62)});
  c.addClauseFamily({clause(u"p", 2, false, false, 63)});
  c.addClauseFamily({clause(u"finalize", 0, false, false, 64)});
  properties p2{intern(u"p"), 2, eEllipsis::noEllipsis, predicateKind};
  ASSERT_NE(c.lookUp_ClauseFamily(p2), nullptr);
  EXPECT_EQ(lineOf(*c.lookUp_ClauseFamily(p2)), 61u);
  ASSERT_NE(c.lookUp_FinalizeClauseFamily(), nullptr);
  EXPECT_EQ(lineOf(*c.lookUp_FinalizeClauseFamily()), 64u);
  std::vector<uint32_t> clauses;
  for (const eClause* cl : c.getClause_nd()) clauses.push_back(syntax::lineOf(cl->info->getCursor().start()));
  EXPECT_EQ(clauses, (std::vector<uint32_t>{61, 62, 63, 64}));

  family front{clause(u"p", 2, false, false, 65)};
  c.addClauseFamily_assertA(front);
  EXPECT_EQ(lineOf(c.getClauseFamily_nd().front()), 65u);
  EXPECT_EQ(lineOf(*c.lookUp_ClauseFamily(p2)), 65u);
  c.addClauseFamily(front);
  c.delClauseFamily(front);
  EXPECT_EQ(c.getClauseFamily_nd().size(), 4u) << "both copies go";
  EXPECT_EQ(lineOf(*c.lookUp_ClauseFamily(p2)), 61u);
}

TEST_F(clauseFamiliesTest, RewritingDropsEmptyAndErroneousFamilies) {
  C& c = newImplementation(u"c");
  family bad{clause(u"bad", 0, false, false, 70)};
  bad.front()->info->errorFlag(true);
  c.addClauseFamily({});
  c.addClauseFamily({clause(u"keep", 0, false, false, 71)});
  c.addClauseFamily(bad);
  c.addClauseFamily({clause(u"gone", 0, false, false, 72)});
  std::vector<uint32_t> rewritten;
  c.rewriteClauseFamily([&](C& owner, const family& f) {
    EXPECT_EQ(&owner, &c);
    rewritten.push_back(lineOf(f));
    return f.front()->name->string == u"gone" ? family{} : f;
  });
  EXPECT_EQ(rewritten, (std::vector<uint32_t>{71, 72})) << "the rewriter never sees the erroneous family";
  EXPECT_EQ(stored(c), (std::vector<uint32_t>{71}));
}

TEST_F(clauseFamiliesTest, AnErrorMarksEveryFamilyOfThePredicate) {
  C& c = newImplementation(u"c");
  family first{clause(u"p", 2, false, false, 80)};
  family second{clause(u"p", 2, false, false, 81)};
  family other{clause(u"q", 2, false, false, 82)};
  family third{clause(u"p", 2, false, false, 83)};
  for (const family& f : {first, second, other, third}) c.addClauseFamily(f);
  std::vector<uint32_t> rewritten;
  c.rewriteClauseFamily([&](C&, const family& f) {
    rewritten.push_back(lineOf(f));
    if (lineOf(f) == 80) messages.errorAndContinue(f.front()->info->getCursor().where, compiler::message(MessageKind::predicateDomainExpected));
    return f;
  });
  EXPECT_EQ(rewritten, (std::vector<uint32_t>{80, 82}));
  EXPECT_EQ(stored(c), (std::vector<uint32_t>{80, 82})) << "the first in its rewritten form, the other two dropped";
  for (const family& f : {first, second, third}) EXPECT_TRUE(f.front()->info->errorFlag()) << lineOf(f);
  EXPECT_FALSE(other.front()->info->errorFlag());
}

}  // namespace
}  // namespace zrk::compiler::testing
