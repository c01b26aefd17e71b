// Conjunctions and disjunctions with folded special terms, and the
// unreachable-code reports.
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

class andOrTermsTest : public eToolsTest {
 protected:
  const eTerm* silentSucceed() { return eTools::mk_succeedTerm(ctx, *eBaseInfo::_new(ctx, at(6, 1))); }
  eFormulaInfo* info = eFormulaInfo::_new(ctx, at(7, 1));
  eClauseInfo* clause = eClauseInfo::_new(ctx, at(1, 1));
  const eTerm* p = call(named(u"p", predicate(u"p")), {});
  const eTerm* q = call(named(u"q", predicate(u"q")), {});
};

// What each constructor gives: the operand itself, or a new node.
enum class gives { first, second, newAnd, newOr };

TEST_F(andOrTermsTest, SpecialTermsFoldAsATable) {
  auto* noTerm = eTree::noTerm();
  auto* codeSucceed = succeed();  // needs code
  auto* failure = fail();
  auto* cutGoal = cut();
  struct row {
    const char* name;
    std::function<const eTerm*(const eTerm*, const eTerm*)> build;
    const eTerm* first;
    const eTerm* second;
    gives expected;
  };
  auto plainAnd = [&](const eTerm* a, const eTerm* b) { return eTools::mk_andTerm(ctx, a, b); };
  auto infoAnd = [&](const eTerm* a, const eTerm* b) {
    return eTools::mk_andTerm(ctx, *info, a, b);
  };
  auto plainOr = [&](const eTerm* a, const eTerm* b) { return eTools::mk_orTerm(ctx, a, b); };
  auto infoOr = [&](const eTerm* a, const eTerm* b) {
    return eTools::mk_orTerm(ctx, *info, a, b);
  };
  auto* silent = silentSucceed();
  row rows[] = {
      {"and(noTerm, p)", plainAnd, noTerm, p, gives::second},
      {"and(p, noTerm)", plainAnd, p, noTerm, gives::first},
      {"and(succeed without code, p)", plainAnd, silent, p, gives::second},
      {"and(succeed with code, p)", plainAnd, codeSucceed, p, gives::newAnd},
      {"and(p, succeed without code)", plainAnd, p, silent, gives::first},
      {"and(fail, p)", plainAnd, failure, p, gives::newAnd},
      {"and(succeed, noTerm)", plainAnd, codeSucceed, noTerm, gives::first},
      {"info and(noTerm, p)", infoAnd, noTerm, p, gives::second},
      {"info and(fail, p)", infoAnd, failure, p, gives::first},
      {"info and(p, noTerm)", infoAnd, p, noTerm, gives::first},
      {"info and(p(X), fail)", infoAnd, p, failure, gives::newAnd},
      {"info and(!, fail)", infoAnd, cutGoal, failure, gives::newAnd},
      {"info and(succeed, fail)", infoAnd, codeSucceed, failure, gives::second},
      {"info and(succeed without code, q)", infoAnd, silent, q, gives::second},
      {"info and(succeed with code, q)", infoAnd, codeSucceed, q, gives::newAnd},
      {"info and(q, succeed without code)", infoAnd, q, silent, gives::first},
      {"or(fail, p)", plainOr, failure, p, gives::second},
      {"or(p, fail)", plainOr, p, failure, gives::first},
      {"or(fail, noTerm)", plainOr, failure, noTerm, gives::first},
      {"or(noTerm, p)", plainOr, noTerm, p, gives::second},
      {"or(succeed, p)", plainOr, codeSucceed, p, gives::newOr},
      {"info or(p, q)", infoOr, p, q, gives::newOr},
  };
  for (auto& r : rows) {
    const eTerm* result = r.build(r.first, r.second);
    switch (r.expected) {
      case gives::first: EXPECT_EQ(result, r.first) << r.name; break;
      case gives::second: EXPECT_EQ(result, r.second) << r.name; break;
      case gives::newAnd: {
        auto* node = result->as<E::andTerm>();
        ASSERT_TRUE(node) << r.name;
        EXPECT_EQ(node->first, r.first) << r.name;
        EXPECT_NE(node->info, info) << r.name << ": a copy of the information";
        break;
      }
      case gives::newOr: ASSERT_TRUE(result->as<E::orTerm>()) << r.name; break;
    }
  }
  EXPECT_EQ(eTools::mk_andTerm_list(ctx, {}), eTree::noTerm());
  EXPECT_EQ(eTools::mk_andTerm_list(ctx, eTree::makeList(ctx, {p})), p);
  auto* both = eTools::mk_andTerm_list(ctx, eTree::makeList(ctx, {p, q}))->as<E::andTerm>();
  ASSERT_TRUE(both);
  EXPECT_EQ(both->second, q);
}

TEST_F(andOrTermsTest, ADroppedUserBindingIsKeptForTheDebugger) {
  useOptions(u"/DEBUG:FULL");
  auto x = eTools::mk_unboundUserVariable(ctx, at(8, 1), intern(u"x"), u"X", integer(), *clause);
  auto* five = integral(5);
  auto* binding = unify(locationTerm(x.location), five);
  EXPECT_EQ(eTools::mk_andTerm(ctx, *info, binding, fail())->kind, E::Kind::failTerm);
  EXPECT_EQ(x.record->_tryGetValue(), five);

  auto* comparison = unify(locationTerm(x.location), locationTerm(variable(u"Y")));
  EXPECT_FALSE(eTools::deb_tryGetUserVariableAndValue_eTerm(comparison));
  auto z = eTools::mk_unboundUserVariable(ctx, at(8, 1), intern(u"z"), u"Z", integer(), *clause);
  auto found = eTools::deb_tryGetUserVariableAndValue_eTerm(unify(five, locationTerm(z.location)));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->first, z.record);
  EXPECT_EQ(found->second, five);
}

TEST_F(andOrTermsTest, AFailSwallowsTheRestAndReportsItOnce) {
  auto* failure = fail(10);
  EXPECT_EQ(eTools::mk_andTerm_wise(ctx, *clause, failure, p), failure);
  EXPECT_EQ(eTools::mk_andTerm_wise(ctx, *clause, failure, q), failure);
  auto reports = reported(651);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].cursor, at(4, 1).where);
  EXPECT_EQ(reports[0].text, u"Unreachable or excessive code (removed by the optimization)");
  auto* unreachable = fail(12);
  eTools::mk_andTerm_wise(ctx, *clause, fail(11), unreachable);
  eTools::mk_andTerm_wise(ctx, *clause, fail(13), unreachable);
  EXPECT_EQ(reported(651).size(), 2u) << "a special goal is reported once";
}

TEST_F(andOrTermsTest, NothingIsReportedForPostBodyBindingsOrPredefinedPlaces) {
  auto anonymousBinding = [&] {
    return make<E::bind>(ctx, eBaseInfo::_new(ctx, at(14, 1)), variable(u"R"), locationTerm(anonymousLocation()));
  };
  EXPECT_TRUE(eTools::isInternalPostBodyTerm(andTerm(anonymousBinding(), anonymousBinding())));
  EXPECT_FALSE(eTools::isInternalPostBodyTerm(andTerm(anonymousBinding(), p)));
  eTools::mk_andTerm_wise(ctx, *clause, fail(), andTerm(anonymousBinding(), anonymousBinding()));
  eTools::reportUnreachableOrExcessiveCode_cursor(ctx, *basicTypes::_createPredefinedCursor());
  EXPECT_TRUE(reported(651).empty());
}

}  // namespace
}  // namespace zrk::compiler::testing
