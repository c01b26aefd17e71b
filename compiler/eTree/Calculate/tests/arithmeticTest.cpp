// Folding of the arithmetic built-ins: results with their sign flags, the
// errors each failure reports, and what is left to run time.
#include "compiler/eTree/Calculate/tests/calculateFixture.h"

namespace zrk::compiler::testing {
namespace {

class arithmeticTest : public calculateTest {};

struct Case {
  const char* what;
  std::function<const eTerm*()> term;
  std::string result;
  std::vector<uint32_t> codes;
};

TEST_P(arithmeticTest, FoldsOrReports) {
  const uint64_t twoTo32 = uint64_t(1) << 32;
  const Case cases[] = {
      {"-(5)", [&] { return op(K::unaryMinusPredicate, {u(5)}); }, "value -5s", {}},
      {"-(-5)", [&] { return op(K::unaryMinusPredicate, {s(-5)}); }, "value 5u", {}},
      {"-(0)", [&] { return op(K::unaryMinusPredicate, {u(0)}); }, "value 0s", {}},
      {"+(5)", [&] { return op(K::plusPredicate, {u(5)}); }, "value 5u", {}},
      {"-(1.5)", [&] { return op(K::unaryMinusPredicate, {r(1.5)}); }, "value -1.5", {}},
      {"-(2^63)", [&] { return op(K::unaryMinusPredicate, {u(uint64_t(1) << 63)}); },
       "fatalError -(9223372036854775808)", {302}},
      {"-(2^64-1), no signed negation", [&] { return op(K::unaryMinusPredicate, {u(~uint64_t(0))}); },
       "fatalError -(18446744073709551615)", {302}},
      {"-(\"a\")", [&] { return op(K::unaryMinusPredicate, {str(u"a")}); },
       "fatalError -(\"a\")", {514}},
      {"1 + 2", [&] { return op(K::plusPredicate, {u(1), u(2)}); }, "value 3u", {}},
      {"1 + 2.5", [&] { return op(K::plusPredicate, {u(1), r(2.5)}); }, "value 3.5", {}},
      {"1 - 2", [&] { return op(K::minusPredicate, {u(1), u(2)}); }, "value -1s", {}},
      {"6 * 7", [&] { return op(K::mulPredicate, {u(6), u(7)}); }, "value 42u", {}},
      {"7 / 2", [&] { return op(K::realDivPredicate, {u(7), u(2)}); }, "value 3.5", {}},
      {"1 / 0", [&] { return op(K::realDivPredicate, {u(1), u(0)}); }, "fatalError /(1, 0)", {225, 514}},
      {"1.0 / 0.0", [&] { return op(K::realDivPredicate, {r(1), r(0)}); },
       "fatalError /(1, 0)", {225, 514}},
      {"1e308 * 10", [&] { return op(K::mulPredicate, {r(1e308), u(10)}); },
       "fatalError *(1e+308, 10)", {302}},
      {"2 ^ 10", [&] { return op(K::powPredicate, {u(2), u(10)}); }, "value 1024u", {}},
      {"(-2) ^ 3", [&] { return op(K::powPredicate, {s(-2), u(3)}); }, "value -8s", {}},
      {"(-2) ^ 2", [&] { return op(K::powPredicate, {s(-2), u(2)}); }, "value 4u", {}},
      {"0 ^ 0", [&] { return op(K::powPredicate, {u(0), u(0)}); }, "value 1u", {}},
      {"2 ^ 64", [&] { return op(K::powPredicate, {u(2), u(64)}); }, "fatalError ^(2, 64)", {302}},
      {"2 ^ -1", [&] { return op(K::powPredicate, {u(2), s(-1)}); }, "fatalError ^(2, -1)", {514}},
      {"(-8.0) ^ 2", [&] { return op(K::powPredicate, {r(-8), u(2)}); }, "fatalError ^(-8, 2)", {514}},
      {"(-8) ^ 0.5", [&] { return op(K::powPredicate, {s(-8), r(0.5)}); },
       "fatalError ^(-8, 0.5)", {302}},
      {"2 ^ 0.5", [&] { return op(K::powPredicate, {u(4), r(0.5)}); }, "value 2", {}},
      {"10 div 3", [&] { return op(K::intDivPredicate, {u(10), u(3)}); }, "value 3u", {}},
      {"-7 mod 2", [&] { return op(K::modPredicate, {s(-7), u(2)}); }, "value 1u", {}},
      {"-7 rem 2", [&] { return op(K::remPredicate, {s(-7), u(2)}); }, "value -1s", {}},
      {"10 div 0", [&] { return op(K::intDivPredicate, {u(10), u(0)}); },
       "fatalError div(10, 0)", {225, 514}},
      {"1.5 div 2", [&] { return op(K::intDivPredicate, {r(1.5), u(2)}); },
       "fatalError div(1.5, 2)", {514}},
      {"4294967296 div 2", [&] { return op(K::intDivPredicate, {u(twoTo32), u(2)}); },
       "noCalculate div(4294967296, 2)", {}},
      {"4294967296 div 0", [&] { return op(K::quotPredicate, {u(twoTo32), u(0)}); },
       "fatalError quot(4294967296, 0)", {225}},
      {"4294967296 ^ 2", [&] { return op(K::powPredicate, {u(twoTo32), u(2)}); },
       "fatalError ^(4294967296, 2)", {514}},
      {"1 + \"a\"", [&] { return op(K::plusPredicate, {u(1), str(u"a")}); },
       "fatalError +(1, \"a\")", {514}},
      {"2^62 * 4", [&] { return op(K::mulPredicate, {u(uint64_t(1) << 62), u(4)}); },
       "fatalError *(4611686018427387904, 4)", {302}},
      {"unsigned: 1 - 2", [&] { return op(K::minusPredicate, {u(1), u(2)}, basic(&B::unsignedDeclaration)); },
       "fatalError -(1, 2)", {224}},
      {"three arguments", [&] { return op(K::plusPredicate, {u(1), u(2), u(3)}); },
       "fatalError +(1, 2, 3)", {204}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto [result, reported] = evaluate(c.term());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(reported, c.codes);
  }
}

TEST_P(arithmeticTest, SilentFoldingGivesTheSameResultsWithoutMessages) {
  termValue v = calc._calculateTerm_Silent(op(K::intDivPredicate, {u(10), u(0)}));
  EXPECT_EQ(show(v), "fatalError div(10, 0)");
  EXPECT_TRUE(codes().empty());
  EXPECT_TRUE(special.isErrorReportOn());
}

TEST_P(arithmeticTest, OutOfRangeInAProgramDomainPointsAtItsDeclaration) {
  const eTypeExpression* small = integralDomain(u"small", 8, false, 0, 255);
  calc._calculateTerm(op(K::minusPredicate, {u(1), u(2)}, small));
  ASSERT_EQ(codes().size(), 1u);
  const Msg& m = lastMessage();
  EXPECT_EQ(m.code, 224u);
  EXPECT_EQ(text(m.text), "The value -1 is out of the range [ 0 .. 255 ] for the domain 'test::small'");
  EXPECT_EQ(m.seeAlso.size(), 1u);
}

TEST_P(arithmeticTest, AFoldedConstantKeepsTheApplicationsPositionAndType) {
  const eTypeExpression* type = basic(&B::integer64Declaration);
  const eTerm* application = op(K::plusPredicate, {u(1), u(2)}, type);
  termValue v = calc._calculateTerm(application);
  auto* constant = v.term()->as<E::constant>();
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->info->getCursor().where.start, application->as<E::termApplication>()->info->getCursor().where.start);
  EXPECT_EQ(constant->info->_tryGetType(), type);
  EXPECT_NE(constant->info, static_cast<eTermInfo*>(application->as<E::termApplication>()->info));
}

ZRK_BOTH_TARGETS(arithmeticTest);

}  // namespace
}  // namespace zrk::compiler::testing
