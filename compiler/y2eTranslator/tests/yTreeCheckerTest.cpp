// Phase 2's walk over units, scope headers and sections: which sections and
// qualifiers each scope kind admits, closing kinds and names, reserved
// names, directives, goals and conditional units and blocks.
#include <gtest/gtest.h>

#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"

namespace zrk::compiler {
namespace {

using testing::CheckerRun;
using testing::Findings;
using testing::SourceCase;

class UnitCases : public testing::SourceCases {};
TEST_P(UnitCases, ReportsTheFindingsInWalkOrder) { expectCase(); }

const SourceCase unitCases[] = {
    {"empty file", "", {}},
    {"goal without a body", "goal.\n", {"172 1:1 Empty Goal clause is not allowed"}},
    {"goal with a body", "goal\n    succeed.\n", {}},
    {"interface closed as a class",
     "interface a\nend class a\n",
     {"161 2:5 Syntax error: 'interface' is expected (see 1:1)"}},
    {"monitor interface closed as a class names the plain kind",
     "monitor interface a\nend class a\n",
     {"161 2:5 Syntax error: 'interface' is expected (see 1:1)"}},
    {"implementation closed as an interface",
     "implement a\nend interface a\n",
     {"161 2:5 Syntax error: 'implement' is expected (see 1:1)"}},
    {"monitor class closed by the plain class keyword", "monitor class a\nend class a\n", {}},
    {"checks go on after a wrong closing kind",
     "interface a\nfacts\n  f : ().\nend class b\n",
     {"161 4:5 Syntax error: 'interface' is expected (see 1:1)",
      "159 4:11 The closing name 'b' differs from the opening name: 'a' (see 1:11)",
      "154 2:1 The section 'facts' is not allowed here"}},
    {"scope named object",
     "interface object\nend interface object\n",
     {"169 1:11 The name 'object' is reserved for a built-in interface"}},
    {"other closing name",
     "class a\nend class b\n",
     {"159 2:11 The closing name 'b' differs from the opening name: 'a' (see 1:7)"}},
    {"closing name in another letter case",
     "class aB\nend class ab\n",
     {"159 2:11 The closing name 'ab' differs from the opening name: 'aB' (see 1:7)"}},
    {"no closing name", "class a\nend class\n", {}},
    {"closing name with type arguments, reported once",
     "class a{@X, @Y}\nend class a{@X, @Y}\n",
     {"157 2:13 The closing name 'a' cannot have type arguments"}},
    {"construction interface of an interface",
     "interface a : b\nend interface a\n",
     {"160 1:15 A construction types can only be stated in the class declaration"}},
    {"construction interface of an implementation",
     "implement a : b\nend implement a\n",
     {"160 1:15 A construction types can only be stated in the class declaration"}},
    {"construction interface of a class", "class a : b\nend class a\n", {}},
    {"facts in an interface",
     "interface a\nfacts\n  f : ().\nend interface a\n",
     {"154 2:1 The section 'facts' is not allowed here"}},
    {"class facts in a class declaration",
     "class a\nclass facts\n  f : ().\nend class a\n",
     {"154 2:1 The section 'facts' is not allowed here",
      "163 2:1 The section qualifier 'class' is not allowed here (see 1:1)"}},
    {"class predicates and properties in an interface",
     "interface a\nclass predicates\n  p : ().\nclass properties\n  x : integer.\nend interface a\n",
     {"163 2:1 The section qualifier 'class' is not allowed here (see 1:1)",
      "163 4:1 The section qualifier 'class' is not allowed here (see 1:1)"}},
    {"class sections in an implementation",
     "implement a\nclass facts\n  f : ().\nclass predicates\n  p : ().\nclass properties\n  x : integer.\n"
     "end implement a\n",
     {}},
    {"inherits on an interface",
     "interface a\n  inherits b\nend interface a\n",
     {"154 2:3 The section 'inherits' is not allowed here"}},
    {"inherits on a class",
     "class a\n  inherits b\nend class a\n",
     {"154 2:3 The section 'inherits' is not allowed here"}},
    {"requires, error and message inside a scope",
     "class a\n#requires \"x\" #orrequires \"y\"\n#error \"\"\n#message \"m\"\nend class a\n",
     {}},
    {"directives outside scopes", "#include \"\"\n#options \"\"\n#message \"\"\n#export a\n#externally b\n", {}},
    {"both branches of a conditional unit",
     "#if false #then\ninterface a\nfacts\n  f : ().\nend interface a\n#else\nclass b\nclauses\n  p().\n"
     "end class b\n#endif\n",
     {"154 3:1 The section 'facts' is not allowed here", "154 8:1 The section 'clauses' is not allowed here"}},
    {"a condition of export", "#if #export a #then\ngoal.\n#endif\n", {"172 2:1 Empty Goal clause is not allowed"}},
    {"both branches of a conditional block against the enclosing class",
     "class a\n#if true #then\nfacts\n  f : ().\n#else\nclass predicates\n  p : ().\nconstructors\n  new : ().\n"
     "#endif\nend class a\n",
     {"154 3:1 The section 'facts' is not allowed here",
      "163 6:1 The section qualifier 'class' is not allowed here (see 1:1)"}},
    {"nested conditional blocks in an interface",
     "interface a\n#if x #then\n#if y #then\nconstructors\n  new : ().\n#endif\n#endif\nend interface a\n",
     {"154 4:1 The section 'constructors' is not allowed here"}},
    {"namespace declaration", "namespace pfc\\collection\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnitCases, ::testing::ValuesIn(unitCases), zrk::testing::caseName<SourceCase>);

// The name is interned in lower case (after the parser's own error for an
// upper-case scope name), and the reserved name is the symbol's.
TEST(UnitChecks, UpperCaseObjectIsReservedToo) {
  CheckerRun run;
  Findings found = run.check("interface Object\nend interface Object\n");
  EXPECT_EQ(run.parseErrors, (std::vector<uint32_t>{155, 155}));
  EXPECT_EQ(found, (Findings{"169 1:11 The name 'object' is reserved for a built-in interface"}));
}

// Every section kind in every scope kind: the admitted ones give nothing,
// the others error 154 with the section's word at the section.
struct SectionSample {
  const char* word;
  const char* text;  // stands right after the scope's header line
  bool inInterface, inClass, inImplement;
};
const SectionSample sectionSamples[] = {
    {"supports", "  supports b\n", true, false, true},
    {"inherits", "  inherits b\n", false, false, true},
    {"open", "  open b\n", true, true, true},
    {"domains", "domains\n  d = integer.\n", true, true, true},
    {"constants", "constants\n  k = 1.\n", true, true, true},
    {"facts", "facts\n  f : ().\n", false, false, true},
    {"predicates", "predicates\n  p : ().\n", true, true, true},
    {"constructors", "constructors\n  new : ().\n", false, true, true},
    {"clauses", "clauses\n  p().\n", false, false, true},
    {"properties", "properties\n  x : integer.\n", true, true, true},
    {"delegate", "delegate\n  p/0 to x\n", false, false, true},
    {"predicates from", "predicates from b\n  p\n", true, false, false},
    {"properties from", "properties from b\n  x\n", true, false, false},
    {"resolve", "resolve\n  p externally\n", false, false, true},
};

TEST(UnitChecks, SectionLegalityForTheThreeScopeKinds) {
  struct Kind {
    const char* keyword;
    bool SectionSample::*admits;
  };
  const Kind kinds[] = {{"interface", &SectionSample::inInterface},
                        {"class", &SectionSample::inClass},
                        {"implement", &SectionSample::inImplement}};
  for (const Kind& kind : kinds)
    for (const SectionSample& sample : sectionSamples) {
      std::string keyword = kind.keyword;
      CheckerRun run;
      Findings found = run.check(keyword + " a\n" + sample.text + "end " + keyword + " a\n");
      ASSERT_TRUE(run.parseErrors.empty()) << keyword << " " << sample.word;
      Findings expected;
      if (!(sample.*kind.admits)) {
        int column = sample.text[0] == ' ' ? 3 : 1;
        expected.push_back("154 2:" + std::to_string(column) + " The section '" + sample.word +
                           "' is not allowed here");
      }
      EXPECT_EQ(found, expected) << keyword << " " << sample.word;
    }
}

TEST(UnitChecks, MonitorFlagsDoNotChangeTheTable) {
  CheckerRun run;
  Findings found = run.check(
      "monitor interface a\nfacts\n  f : ().\nend interface a\n"
      "monitor class b\nconstructors\n  new : ().\nclauses\n  p().\nend class b\n");
  EXPECT_EQ(found, (Findings{"154 2:1 The section 'facts' is not allowed here",
                             "154 8:1 The section 'clauses' is not allowed here"}));
}

TEST(UnitChecks, SectionWordsAndTableRows) {
  using yTreeChecker::section;
  EXPECT_EQ(yTreeChecker::section2Message(section::predicateFromSection), u"predicates from");
  EXPECT_EQ(yTreeChecker::section2Message(section::delegateSection), u"delegate");
  EXPECT_EQ(yTreeChecker::section2Message(section::resolveSection), u"resolve");
  yTree::testing::BuilderFixture f;
  EXPECT_EQ(yTreeChecker::getScopeLegalSections(f.b.mk_InterfaceScopeKind(f.at(1), true)),
            (std::vector<section>{section::supportsSection, section::openSection, section::domainsSection,
                                  section::constantsSection, section::predicatesSection, section::propertiesSection,
                                  section::predicateFromSection, section::propertyFromSection}));
  EXPECT_EQ(
      yTreeChecker::getScopeLegalSections(f.b.mk_ClassScopeKind(f.at(1), false)),
      (std::vector<section>{section::openSection, section::domainsSection, section::constantsSection,
                            section::predicatesSection, section::constructorsSection, section::propertiesSection}));
  EXPECT_EQ(yTreeChecker::getScopeLegalSections(f.b.mk_ImplementScopeKind(f.at(1))).size(), 12u);
}

// What the grammar does not produce, built by hand: a namespace on the
// opening and closing names, a condition that is a directive other than
// export, and directive arguments that are not string literals.
class HandBuiltTrees : public ::testing::Test {
 protected:
  Findings check(List<const yTree::yUnit*> units) {
    yTreeChecker::checkSyntaxTree(run.c, f.b.mk_SyntaxTree(f.at(1), units));
    return run.findings();
  }
  const yTree::yUnit* scope(const yTree::yScopeExpr* name, const yTree::yScopeExprOpt* closing,
                            List<const yTree::ySection*> sections = {}) {
    return f.b.mk_ScopeUnit(f.b.mk_ClassScopeKind(f.at(1, 6), false), name, f.b.mk_DummyOptionalScopeExpr(), {},
                            sections, f.b.mk_ClassScopeKind(f.at(5, 10, 9), false), closing, {});
  }
  yTree::testing::BuilderFixture f;
  CheckerRun run;
};

TEST_F(HandBuiltTrees, NamespaceOnOpeningAndClosingNames) {
  auto opening = f.b.mk_ScopeExpr2(f.name(u"a", f.at(10)), f.list({f.name(u"x", f.at(7)), f.name(u"y", f.at(8))}));
  auto closing = f.b.mk_ScopeExpr2(f.name(u"a", f.at(14, 15, 9)), f.list({f.name(u"z", f.at(11, 12, 9))}));
  EXPECT_EQ(check(f.list({scope(opening, f.b.mk_OptionalScopeExpr(closing))})),
            (Findings{"150 1:7 Syntax error", "150 9:11 Syntax error"}));
}

TEST_F(HandBuiltTrees, ConditionOtherThanExport) {
  auto include = f.b.mk_IncludeCompilerDirective(f.at(5), f.b.mk_StringLiteral(f.at(14), u"x"));
  auto unit = f.b.mk_ConditionalUnit(f.at(1), f.b.mk_ifDirectiveConditionalUnitExpression(include), {}, {});
  EXPECT_EQ(check(f.list({unit})), (Findings{"161 1:14 Syntax error: '#export' is expected"}));
}

TEST_F(HandBuiltTrees, DirectiveArgumentsThatAreNoStringLiterals) {
  auto number = [&](unsigned column) { return f.b.mk_IntegralLiteral(f.at(column), u"1"); };
  auto directive = [&](const yTree::yCompilerDirective* d) { return f.b.mk_DirectiveUnit(f.at(1), d); };
  EXPECT_EQ(check(f.list({directive(f.b.mk_IncludeCompilerDirective(f.at(1), number(10))),
                          directive(f.b.mk_OptionsCompilerDirective(number(11))),
                          directive(f.b.mk_ErrorCompilerDirective(f.at(1), number(12))),
                          directive(f.b.mk_MessageCompilerDirective(f.at(1), number(13))),
                          directive(f.b.mk_RequireCompilerDirective(f.b.mk_StringLiteral(f.at(14), u"a"),
                                                                    f.list({number(15), f.named(u"k", f.at(16))})))})),
            (Findings{"200 1:10 String literal is expected", "200 1:11 String literal is expected",
                      "200 1:12 String literal is expected", "200 1:13 String literal is expected",
                      "200 1:15 String literal is expected", "200 1:16 String literal is expected"}));
}

TEST_F(HandBuiltTrees, IncludeInsideAScopeIsNotExaminedFurther) {
  auto include = f.b.mk_IncludeCompilerDirective(f.at(3), f.b.mk_IntegralLiteral(f.at(12), u"1"));
  auto name = f.b.mk_ScopeExpr1(f.name(u"a", f.at(7)));
  EXPECT_EQ(check(f.list({scope(name, f.b.mk_DummyOptionalScopeExpr(),
                                f.list({f.b.mk_ScopeBodyDirectiveInScopeSection(f.at(3), include)}))})),
            (Findings{"150 1:12 Syntax error"}));
}

}  // namespace
}  // namespace zrk::compiler
