// The checks translation calls: the attribute filter and the monitor entry
// guard test, on attribute lists and guards read from parsed sources and on
// hand-built terms the grammar does not produce.
#include <gtest/gtest.h>

#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"

namespace zrk::compiler {
namespace {

using testing::CheckerRun;
using testing::Findings;
using yTree::yTerm;

// The attribute list of the first predicate of "class a".
List<const yTerm*> attributesOf(CheckerRun& run, const std::string& attributes) {
  const yTree::ySyntaxTree* tree = run.parse("class a\npredicates\n  p : () " + attributes + ".\nend class a\n");
  EXPECT_TRUE(run.parseErrors.empty()) << attributes;
  auto scope = tree->units.front()->as<yTree::yUnit::scope>();
  auto section = scope->sections.front()->as<yTree::ySection::predicatesSection>();
  return section->declarations.front()->as<yTree::yPredicateDeclaration::predicate>()->attributes;
}

struct AttributeCase {
  const char* what;
  const char* attributes;  // as written after "p : () " (from column 10)
  std::vector<int> kept;   // positions in the list of the attributes returned
  Findings findings;
};
void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.what; }

const AttributeCase attributeCases[] = {
    {"the second of three illegal", "[a, s::b, c]", {0, 2}, {"150 3:14 Syntax error"}},
    {"names, literals and operators as arguments",
     "[a, b(x, s::y, 1, \"\", \"t\", -1, 2 + 3 * 4, f(g(h)), s::f(1))]",
     {0, 1},
     {}},
    {"a scope-qualified attribute", "[s::a, b]", {1}, {"150 3:11 Syntax error"}},
    {"a character argument", "[a('c')]", {}, {"150 3:13 Syntax error"}},
    {"a division as argument", "[a(1 / 2)]", {}, {"150 3:13 Syntax error"}},
    {"a variable argument", "[a(X)]", {}, {"150 3:13 Syntax error"}},
    {"a list argument", "[a([1])]", {}, {"150 3:13 Syntax error"}},
    {"the first illegal inner argument is the one reported",
     "[a(f(1, 1.5, 'c'), 2.5), b]",
     {1},
     {"150 3:18 Syntax error"}},
    {"an application of a variable", "[a, X(1)]", {0}, {"150 3:14 Syntax error"}},
};

class AttributeCases : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeCases, KeepsTheLegalOnesInOrder) {
  CheckerRun run;
  List<const yTerm*> attributes = attributesOf(run, GetParam().attributes);
  std::vector<const yTerm*> all(attributes.begin(), attributes.end());
  std::vector<const yTerm*> expected;
  for (int at : GetParam().kept) expected.push_back(all.at(at));
  EXPECT_EQ(yTreeChecker::checkAttributeAll(run.c, attributes), expected);
  EXPECT_EQ(run.findings(), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributeCases, ::testing::ValuesIn(attributeCases),
                         zrk::testing::caseName<AttributeCase>);

// Names the lexer never makes: the identifier test reads the symbol.
TEST(AttributeNames, IdentifierForm) {
  yTree::testing::BuilderFixture f;
  CheckerRun run;
  auto name = [&](std::u16string_view text, unsigned column) { return f.named(text, f.at(column)); };
  auto kept = yTreeChecker::checkAttributeAll(
      run.c, f.list({name(u"_x1", 1), name(u"1x", 2), name(u"", 3), name(u"x-y", 4), name(u"\u00e9t\u00e9", 5),
                     f.b.mk_TermApplication(f.at(6), name(u"a", 6), f.list({name(u"9", 7), name(u"b", 8)}))}));
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(run.findings(),
            (Findings{"150 1:2 Syntax error", "150 1:3 Syntax error", "150 1:4 Syntax error", "150 1:7 Syntax error"}));
}

// An operator applies only inside an argument.
TEST(AttributeNames, OperatorsAreNoAttributes) {
  yTree::testing::BuilderFixture f;
  CheckerRun run;
  auto one = f.b.mk_IntegralLiteral(f.at(3), u"1");
  auto plus = f.b.mk_TermApplication(f.at(1), f.named(u"+", f.at(1)), f.list({one}));
  auto wrapped = f.b.mk_TermApplication(f.at(10), f.named(u"a", f.at(10)), f.list({plus}));
  EXPECT_EQ(yTreeChecker::checkAttributeAll(run.c, f.list({plus, wrapped})), (std::vector<const yTerm*>{wrapped}));
  EXPECT_EQ(run.findings(), (Findings{"150 1:1 Syntax error"}));
}

// The guards of "implement m": each clause's guard in turn.
std::vector<const yTerm*> guardsOf(CheckerRun& run, const std::string& clauses) {
  const yTree::ySyntaxTree* tree = run.parse("implement m\nclauses\n" + clauses + "end implement m\n");
  EXPECT_TRUE(run.parseErrors.empty()) << clauses;
  auto scope = tree->units.front()->as<yTree::yUnit::scope>();
  std::vector<const yTerm*> guards;
  for (const yTree::yClause* clause : scope->sections.front()->as<yTree::ySection::clausesSection>()->clauses)
    guards.push_back(clause->head->as<yTree::yClauseHead::clauseHead_asGuardDeclaration>()->guard);
  return guards;
}

TEST(GuardTerms, NamesAndNullaryAnonymousPredicatesAreLegal) {
  CheckerRun run;
  auto guards = guardsOf(run,
                         "  a guard g.\n"
                         "  b guard s::g.\n"
                         "  c guard {() :- true}.\n"
                         "  d guard {:- true}.\n");
  std::vector<bool> legal;
  for (const yTerm* guard : guards) legal.push_back(yTreeChecker::validateGuardTerm(run.c, guard));
  EXPECT_EQ(legal, (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(run.findings(),
            (Findings{"181 4:11 Illegal monitor entry guard definition (it should be a lower case identifier or a "
                      "nullary anonymous predicate)"}));
}

TEST(GuardTerms, OthersReport181) {
  CheckerRun run;
  auto guards = guardsOf(run,
                         "  a guard {(X) :- X = 1}.\n"
                         "  b guard {() = 1}.\n"
                         "  c guard X.\n"
                         "  d guard 1.\n");
  for (const yTerm* guard : guards) EXPECT_FALSE(yTreeChecker::validateGuardTerm(run.c, guard));
  const std::string text =
      " Illegal monitor entry guard definition (it should be a lower case identifier or a nullary anonymous "
      "predicate)";
  EXPECT_EQ(run.findings(), (Findings{"181 3:11" + text, "181 4:11" + text, "181 5:11" + text, "181 6:11" + text}));
}

TEST(GuardTerms, NoTermIsIllegal) {
  yTree::testing::BuilderFixture f;
  CheckerRun run;
  EXPECT_FALSE(yTreeChecker::validateGuardTerm(run.c, f.b.mk_DummyTerm()));
  ASSERT_EQ(run.findings().size(), 1u);
}

}  // namespace
}  // namespace zrk::compiler
