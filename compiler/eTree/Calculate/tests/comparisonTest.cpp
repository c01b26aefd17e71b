// The comparison of constant terms and what rests on it: relations,
// unification of computed values, compare, and the relations decided
// without values (one variable on both sides, ranges of domains).
#include "compiler/eTree/Calculate/tests/calculateFixture.h"

namespace zrk::compiler::testing {
namespace {

class comparisonTest : public calculateTest {
 protected:
  std::string compared(const eTerm* a, const eTerm* b) {
    switch (special._compareTerm(a, b)) {
      case eqResult::lt:
        return "lt";
      case eqResult::eq:
        return "eq";
      case eqResult::gt:
        return "gt";
      case eqResult::notEq:
        return "notEq";
      case eqResult::noComparable:
        break;
    }
    return "noComparable";
  }
  const eTerm* unifyTerm(const eTerm* left, const eTerm* right, bool must = false) {
    return make<E::unify>(ctx, eUnifyTermInfo::_new(ctx, at(2, 1), must), left, right);
  }
};

TEST_P(comparisonTest, ComparesConstantTerms) {
  declareLists();
  auto* pair = compoundInfo(u"pair", {2, 2});
  auto pairs = functorsOf(pair);
  auto* other = compoundInfo(u"other", {0, 0});
  auto others = functorsOf(other);
  auto* colour = compoundInfo(u"colour", {0, 0, 0});
  auto colours = functorsOf(colour);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const uint64_t twoTo53 = uint64_t(1) << 53;
  struct Case {
    const char* what;
    const eTerm* a;
    const eTerm* b;
    const char* result;
  };
  const Case cases[] = {
      {"[1, 2] against [1, 2, 3]", list({u(1), u(2)}), list({u(1), u(2), u(3)}), "lt"},
      {"[1, 3] against [2, 1]", list({u(1), u(3)}), list({u(2), u(1)}), "notEq"},
      {"[] against [5]", list({}), list({u(5)}), "lt"},
      {"[2] against [1]", list({u(2)}), list({u(1)}), "gt"},
      {"enumerants by functor value", nameOf(colours[0]), nameOf(colours[2]), "lt"},
      {"functors of two domains", nameOf(colours[0]), nameOf(others[0]), "noComparable"},
      {"f(1, 2) against f(2, 1)", apply(nameOf(pairs[0]), {u(1), u(2)}), apply(nameOf(pairs[0]), {u(2), u(1)}),
       "notEq"},
      {"f(1, 2) against f(1, 3)", apply(nameOf(pairs[0]), {u(1), u(2)}), apply(nameOf(pairs[0]), {u(1), u(3)}), "lt"},
      {"name against its empty application", nameOf(make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"p")), u"p"),
       apply(nameOf(make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"p")), u"p"), {}), "eq"},
      {"two other names", nameOf(make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"p")), u"p"),
       nameOf(make<M::predicate>(ctx, newInfo<ePredicateInfo>(at(1, 1), u"q")), u"q"), "notEq"},
      {"5u against 5s", u(5), s(5), "eq"},
      {"2^53 + 1 against 2^53", u(twoTo53 + 1), u(twoTo53), "eq"},
      {"2^64 - 1 against 1", u(~uint64_t(0)), u(1), "gt"},
      {"2^64 - 1 (unsigned) against -1 (signed)", u(~uint64_t(0)), s(-1), "gt"},
      {"-1 (signed) against 2^63 (unsigned)", s(-1), u(uint64_t(1) << 63), "lt"},
      {"-2 against 1", s(-2), u(1), "lt"},
      {"1.0 against NaN", r(1.0), r(nan), "notEq"},
      {"NaN against NaN", r(nan), r(nan), "eq"},
      {"2 against 2.0", u(2), r(2.0), "eq"},
      {"2.5 against 2", r(2.5), u(2), "gt"},
      {"\"abc\" against \"abd\"", str(u"abc"), str(u"abd"), "lt"},
      {"\"b\" against \"abc\"", str(u"b"), str(u"abc"), "gt"},
      {"'a' against 'b'", chr(u'a'), chr(u'b'), "lt"},
      {"string against character", str(u"a"), chr(u'a'), "noComparable"},
      {"binary of 3 against binary of 4", binary({u(9), u(9), u(9)}), binary({u(1), u(1), u(1), u(1)}), "lt"},
      {"a variable", var(u"X"), u(1), "noComparable"},
      {"a constant against a name", u(1), nameOf(colours[0]), "noComparable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(compared(c.a, c.b), c.result);
  }
  EXPECT_TRUE(codes().empty());
}

TEST_P(comparisonTest, CombinesElementResultsOnlyWhenTheyAgree) {
  using R = eqResult;
  const R all[] = {R::lt, R::eq, R::gt, R::notEq, R::noComparable};
  // Rows: the head's result; columns: the rest's.
  const R table[5][5] = {
      {R::lt, R::lt, R::notEq, R::notEq, R::noComparable},
      {R::lt, R::eq, R::gt, R::notEq, R::noComparable},
      {R::notEq, R::gt, R::gt, R::notEq, R::noComparable},
      {R::notEq, R::notEq, R::notEq, R::notEq, R::noComparable},
      {R::noComparable, R::noComparable, R::noComparable, R::noComparable, R::noComparable},
  };
  for (int head = 0; head < 5; ++head)
    for (int rest = 0; rest < 5; ++rest)
      EXPECT_EQ(specialPredicates::_compareTermList_combineResults(all[head], all[rest]), table[head][rest])
          << head << " " << rest;
}

TEST_P(comparisonTest, DecidesRelations) {
  declareLists();
  const eTypeExpression* byte = integralDomain(u"byteRange", 8, false, 0, 255);
  const eTypeExpression* unit = floatDomain(u"unit", 8, -1.0, 1.0);
  struct Case {
    const char* what;
    const eTerm* term;
    const char* result;
    std::vector<uint32_t> codes;
  };
  const Case cases[] = {
      {"1 < 2", op(K::ltPredicate, {u(1), u(2)}), "succeed", {}},
      {"2 <= 1", op(K::lePredicate, {u(2), u(1)}), "fail", {}},
      {"1 <> 2", op(K::nePredicate, {u(1), u(2)}), "succeed", {}},
      {"1 == 2", op(K::mustUnifyPredicate, {u(1), u(2)}), "fail", {540}},
      {"1 == 1", op(K::mustUnifyPredicate, {u(1), u(1)}), "succeed", {}},
      {"1 = 2 (unification)", unifyTerm(u(1), u(2)), "fail", {}},
      {"1 == 2 (unification)", unifyTerm(u(1), u(2), true), "fail", {540}},
      {"2^64 - 1 = -1", unifyTerm(u(~uint64_t(0)), s(-1)), "fail", {}},
      {"1 = \"a\"", unifyTerm(u(1), str(u"a")), "fatalError 1 = \"a\"", {500}},
      {"X = X", unifyTerm(var(u"X"), var(u"X")), "succeed", {}},
      {"X = Y", unifyTerm(var(u"X"), var(u"Y")), "noCalculate X = Y", {}},
      {"X < X", op(K::ltPredicate, {var(u"X"), var(u"X")}), "fail", {}},
      {"X <= X", op(K::lePredicate, {var(u"X"), var(u"X")}), "succeed", {}},
      {"X <> X", op(K::nePredicate, {var(u"X"), var(u"X")}), "fail", {}},
      {"X >= X", op(K::gePredicate, {var(u"X"), var(u"X")}), "succeed", {}},
      {"[1, 3] < [2, 1]", op(K::ltPredicate, {list({u(1), u(3)}), list({u(2), u(1)})}), "fail", {}},
      {"[1, 3] > [2, 1]", op(K::gtPredicate, {list({u(1), u(3)}), list({u(2), u(1)})}), "fail", {}},
      {"[1, 3] <> [2, 1]", op(K::nePredicate, {list({u(1), u(3)}), list({u(2), u(1)})}), "succeed", {}},
      {"X in 0..255: X < 256", op(K::ltPredicate, {var(u"X", byte), u(256)}), "succeed", {666}},
      {"X in 0..255: X > 255", op(K::gtPredicate, {var(u"X", byte), u(255)}), "fail", {666}},
      {"X in 0..255: X < 200", op(K::ltPredicate, {var(u"X", byte), u(200)}), "noCalculate X", {}},
      {"X in 0..255: X = 300", op(K::eqPredicate, {var(u"X", byte), u(300)}), "noCalculate X", {}},
      {"X in -1.0..1.0: X <> 2.0", op(K::nePredicate, {var(u"X", unit), r(2.0)}), "succeed", {666}},
      {"string < character", op(K::ltPredicate, {str(u"a"), chr(u'a')}), "fatalError <(\"a\", 'a')", {204}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = evaluate(c.term);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
}

TEST_P(comparisonTest, TheRangeWarningSaysTheOutcomeAndIsNeverSilenced) {
  const eTypeExpression* byte = integralDomain(u"byteRange", 8, false, 0, 255);
  calc._calculateTerm_Silent(op(K::ltPredicate, {var(u"X", byte), u(256)}));
  ASSERT_EQ(codes(), std::vector<uint32_t>{666});
  EXPECT_EQ(text(lastMessage().text), "Due to the range of the involved domain this test always succeeds");
}

TEST_P(comparisonTest, ComparesIntoCompareResult) {
  // The functors less, equal, greater of the built-in class's domain.
  struct Case {
    const eTerm* a;
    const eTerm* b;
    const char* result;
  };
  const Case cases[] = {
      {u(1), u(2), "value less"},
      {u(2), u(2), "value equal"},
      {u(3), u(2), "value greater"},
  };
  for (const Case& c : cases) EXPECT_EQ(evaluate(op(K::comparePredicate, {c.a, c.b})).first, c.result);
  declareLists();
  EXPECT_EQ(evaluate(op(K::comparePredicate, {list({u(1), u(3)}), list({u(2), u(1)})})),
            (std::pair<std::string, std::vector<uint32_t>>{"fatalError compare([1,3], [2,1])", {204}}));
}

ZRK_BOTH_TARGETS(comparisonTest);

}  // namespace
}  // namespace zrk::compiler::testing
