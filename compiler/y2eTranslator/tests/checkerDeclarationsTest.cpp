// Phase 2 inside sections: scope and domain parameters, domains and
// functors, predicate and constructor declarations, flow patterns, link
// names, resolutions, delegations, predicates from and properties from
// entries, and the externally directive's components.
#include <gtest/gtest.h>

#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/yTreeChecker.h"

namespace zrk::compiler {
namespace {

using testing::CheckerRun;
using testing::Findings;
using testing::SourceCase;

class DeclarationCases : public testing::SourceCases {};
TEST_P(DeclarationCases, ReportsTheFindingsInSourceOrder) { expectCase(); }

const SourceCase declarationCases[] = {
    // Parameters.
    {"scope parameter _", "interface a{_}\nend interface a\n", {"354 1:13 Anonymous parameter not allowed"}},
    {"scope parameter in the local form",
     "interface a{@X, Y}\nend interface a\n",
     {"176 1:17 A local parameter 'Y' cannot be used here; use a scope parameter instead (e.g. '@Y')"}},
    {"scope parameter that is a type name",
     "interface a{integer}\nend interface a\n",
     {"355 1:13 Incorrect domain or scope parameter (variable name is expected)"}},
    {"domain parameters",
     "interface a\ndomains\n  d{_} = integer.\n  e{@X} = integer.\n  f{integer} = integer.\n  g{X, Y} = integer.\n"
     "end interface a\n",
     {"354 3:5 Anonymous parameter not allowed",
      "177 4:5 A scope parameter '@X' cannot be used here; use a local parameter instead (e.g. 'X')",
      "355 5:5 Incorrect domain or scope parameter (variable name is expected)"}},
    // Domains.
    {"ellipsis among a functor's arguments",
     "interface a\ndomains\n  d = f(integer, ...); g(...).\nend interface a\n",
     {"150 3:18 Syntax error", "150 3:26 Syntax error"}},
    {"domains with no type expression",
     "interface a\ndomains\n  d = .\n  e = [a].\n  f = integer.\nend interface a\n",
     {"161 3:3 Syntax error: 'Type Expression' is expected", "161 4:3 Syntax error: 'Type Expression' is expected"}},
    {"predicate domain with one flow pattern",
     "interface a\ndomains\n  d = (integer X) procedure (i).\nend interface a\n",
     {}},
    {"predicate domain with three flow patterns",
     "interface a\ndomains\n  d = (integer X) procedure (i) (o) (i).\nend interface a\n",
     {"150 3:33 Syntax error"}},
    // Predicates and constructors.
    {"ellipsis as the last argument",
     "class a\npredicates\n  p : (integer, ...).\nconstructors\n  new : (...).\nend class a\n",
     {}},
    {"flow patterns without a mode",
     "class a\npredicates\n  p : (integer X) (i) anyflow (o).\n  q : (integer X) determ (i) (o).\nend class a\n",
     {"170 3:19 The predicate mode must precede the flow pattern",
      "170 3:31 The predicate mode must precede the flow pattern"}},
    {"constructor as an instance of a predicate domain",
     "class a\nconstructors\n  new : pd.\nend class a\n",
     {"171 3:3 A constructor cannot be declared as an instance of a predicate domain"}},
    {"constructor with a mode and a calling convention",
     "class a\nconstructors\n  new : () procedure language c.\nend class a\n",
     {"164 3:12 Predicate mode and calling convention are not allowed in the constructor declaration (it is assumed "
      "to be a procedure with zarnik calling convention)"}},
    {"constructor with a calling convention",
     "class a\nconstructors\n  new : () language stdcall.\nend class a\n",
     {"164 3:12 Predicate mode and calling convention are not allowed in the constructor declaration (it is assumed "
      "to be a procedure with zarnik calling convention)"}},
    {"constructor with a flow pattern without a mode",
     "class a\nconstructors\n  new : (integer X) (i).\nend class a\n",
     {}},
    {"link names",
     "class a\npredicates\n  p : (integer) language c as \"\".\n  q : (integer) language c as k.\n"
     "  r : (integer) language c as s::k.\n  t : pd as \"\".\n  u : (integer) language c as \"u\".\nend class a\n",
     {"161 3:31 Syntax error: 'not empty string literal or constant name' is expected",
      "161 6:13 Syntax error: 'not empty string literal or constant name' is expected"}},
    {"link name with several flow patterns, after its own check",
     "class a\npredicates\n  p : (integer X) procedure (i) (o) language c as \"\".\n"
     "  q : (integer X) procedure (i) anyflow language c as k.\n  r : (integer X) procedure (i) language c as k.\n"
     "end class a\n",
     {"161 3:51 Syntax error: 'not empty string literal or constant name' is expected",
      "166 3:51 A link name cannot be defined for several flow patterns",
      "166 4:55 A link name cannot be defined for several flow patterns"}},
    // Resolutions.
    {"resolution arities",
     "implement a\nresolve\n  p/0 externally,\n  q/007 externally,\n  r/4294967294 externally,\n"
     "  s/4294967295 externally,\n  t/4294967296 externally,\n  u/0x10 externally\nend implement a\n",
     {"167 6:4 An arity must be represented as a decimal number in range [0..4294967295]",
      "167 7:4 An arity must be represented as a decimal number in range [0..4294967295]",
      "167 8:4 An arity must be represented as a decimal number in range [0..4294967295]"}},
    {"every kind of predicate resolution",
     "implement a\nresolve\n  interface i from b,\n  p/4294967295 externally from \"\",\n  q/4294967295 from b,\n"
     "  r/4294967295 from b::s,\n  s/4294967295... externally\nend implement a\n",
     {"167 4:4 An arity must be represented as a decimal number in range [0..4294967295]",
      "161 4:32 Syntax error: 'not empty string literal or constant name' is expected",
      "167 5:4 An arity must be represented as a decimal number in range [0..4294967295]",
      "167 6:4 An arity must be represented as a decimal number in range [0..4294967295]",
      "167 7:4 An arity must be represented as a decimal number in range [0..4294967295]"}},
    {"delegations",
     "implement a\ndelegate\n  interface i to o,\n  p/4294967295 to o\nend implement a\n",
     {"167 4:4 An arity must be represented as a decimal number in range [0..4294967295]"}},
    {"predicates from",
     "interface a\npredicates from b\n  p, q/1..., r/0->, s/4294967295\nend interface a\n",
     {"167 3:22 An arity must be represented as a decimal number in range [0..4294967295]"}},
    {"properties from",
     "interface a\nproperties from b\n  x, y/0->, z/1, u/1->, v/0, w/1...\nend interface a\n",
     {"167 3:19 An arity must be represented as a decimal number in range [0..0]",
      "167 3:26 An arity must be represented as a decimal number in range [0..1]", "150 3:31 Syntax error"}},
    {"properties from with an ellipsis and a wrong arity",
     "interface a\nproperties from b\n  w/7...->\nend interface a\n",
     {"150 3:4 Syntax error"}},
    // Directives.
    {"externally components",
     "#externally a #from \"\", b #from k, c #from s::k, d\n",
     {"161 1:21 Syntax error: 'not empty string literal or constant name' is expected"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DeclarationCases, ::testing::ValuesIn(declarationCases),
                         zrk::testing::caseName<SourceCase>);

// Arity texts: decimal digits only, at most 4294967295.
TEST(ResolveArity, ReadsDecimalDigitsOnly) {
  struct Case {
    const char16_t* text;
    std::optional<uint32_t> arity;
  };
  const Case cases[] = {{u"0", 0},
                        {u"007", 7},
                        {u"4294967294", 4294967294u},
                        {u"4294967295", 4294967295u},
                        {u"4294967296", std::nullopt},
                        {u"99999999999999999999", std::nullopt},
                        {u"", std::nullopt},
                        {u"1a", std::nullopt},
                        {u"-1", std::nullopt},
                        {u"+1", std::nullopt},
                        {u" 1", std::nullopt},
                        {u"0x10", std::nullopt}};
  ZRK::RunTime::builder::ScalarTypes types;
  for (const Case& c : cases) EXPECT_EQ(yTreeChecker::tryGetResolveArity(types, c.text), c.arity) << toUtf8(c.text);
}

// What the grammar does not produce, built by hand.
class HandBuiltDeclarations : public ::testing::Test {
 protected:
  // The sections in a class declaration "a".
  Findings check(List<const yTree::ySection*> sections) {
    auto name = f.b.mk_ScopeExpr1(f.name(u"a", f.at(7)));
    auto unit =
        f.b.mk_ScopeUnit(f.b.mk_ClassScopeKind(f.at(1, 6), false), name, f.b.mk_DummyOptionalScopeExpr(), {}, sections,
                         f.b.mk_ClassScopeKind(f.at(5, 10, 9), false), f.b.mk_DummyOptionalScopeExpr(), {});
    yTreeChecker::checkSyntaxTree(run.c, f.b.mk_SyntaxTree(f.at(1), f.list({unit})));
    return run.findings();
  }
  const yTree::ySection* predicates(List<const yTree::yPredicateDeclaration*> declarations) {
    return f.b.mk_PredicatesSection(f.at(1, 2, 2), declarations, f.b.mk_DummySectionQualifier());
  }
  const yTree::yPredicateDeclaration* predicate(List<const yTree::yFormalArgument*> arguments,
                                                const yTree::yReturnValue* returnValue,
                                                List<const yTree::yPredicateProperty*> properties = {}) {
    return f.b.mk_PredicateDeclaration(f.at(3), f.name(u"p", f.at(3)), arguments, returnValue, properties, {});
  }
  const yTree::yFormalArgument* ellipsis(unsigned column) { return f.b.mk_EllipsisFormalArgument(f.at(column)); }
  yTree::testing::BuilderFixture f;
  CheckerRun run;
};

TEST_F(HandBuiltDeclarations, EllipsisBeforeTheLastArgumentAndAsReturnValue) {
  auto integer = f.arg(f.type(u"integer", f.at(20)));
  EXPECT_EQ(check(f.list({predicates(
                f.list({predicate(f.list({ellipsis(10), ellipsis(15), integer}), f.b.mk_FormulaReturnValue()),
                        predicate({}, f.b.mk_ReturnValue(ellipsis(30)))}))})),
            (Findings{"279 1:10 Illegal usage of ellipsis", "279 1:15 Illegal usage of ellipsis",
                      "279 1:30 Illegal usage of ellipsis"}));
}

TEST_F(HandBuiltDeclarations, LinkNameThatIsNoStringOrConstant) {
  auto property = [&](const yTree::yTerm* linkName, std::initializer_list<const yTree::yFlowPatternItem*> flows) {
    return f.b.mk_PredicateProperty(f.b.mk_ModeWithCursor(f.at(5), predicateMode::pm_procedure), f.list(flows),
                                    f.b.mk_DefaultCallingConvention(), linkName);
  };
  auto flow = [&](unsigned column) { return f.b.mk_FlowPatternItem(f.at(column), {}); };
  EXPECT_EQ(
      check(f.list({predicates(f.list(
          {predicate({}, f.b.mk_FormulaReturnValue(), f.list({property(f.b.mk_IntegralLiteral(f.at(40), u"1"), {})})),
           predicate({}, f.b.mk_FormulaReturnValue(),
                     f.list({property(f.b.mk_StringLiteral(f.at(41), u""), {flow(20), flow(25)})}))}))})),
      (Findings{"200 1:40 String literal or constant is expected",
                "161 1:41 Syntax error: 'not empty string literal or constant name' is expected",
                "166 1:41 A link name cannot be defined for several flow patterns"}));
}

TEST_F(HandBuiltDeclarations, ExternalLibraryThatIsNoStringOrConstant) {
  auto resolution = f.b.mk_PredicateResolution(f.at(3), f.name(u"p", f.at(3)), f.b.mk_DummyResolutionProperties());
  auto resolve = f.b.mk_ResolveSection(
      f.at(1, 2, 2),
      f.list({f.b.mk_ExternalFromPredicateResolution(f.at(3), resolution, f.b.mk_FloatLiteral(f.at(25), u"1.5"))}));
  // The section is not admitted in a class declaration; its entries are examined all the same.
  EXPECT_EQ(check(f.list({resolve})), (Findings{"154 2:1 The section 'resolve' is not allowed here",
                                                "200 1:25 String literal or constant is expected"}));
}

// Arity texts the lexer never makes: an empty one and one with a minus
// sign are no arities; for a property, a text that is no arity expects the
// predicate form's arity whatever the form.
TEST_F(HandBuiltDeclarations, ArityTextsThatAreNoNumbers) {
  auto resolution = [&](std::u16string_view digits, bool function, unsigned column) {
    auto properties = f.b.mk_ResolutionProperties(f.at(column), function,
                                                  f.b.mk_ResolutionProperty_Arity(f.at(column), digits),
                                                  f.b.mk_ResolutionProperty_NoEllipsis());
    return f.b.mk_PredicateResolution(f.at(3), f.name(u"p", f.at(3)), properties);
  };
  auto resolve = f.b.mk_ResolveSection(
      f.at(1, 2, 2), f.list({f.b.mk_ExternalPredicateResolution(f.at(3), resolution(u"", false, 10)),
                             f.b.mk_ExternalPredicateResolution(f.at(3), resolution(u"-1", false, 11))}));
  auto propertiesFrom = f.b.mk_PropertyFromScopeSection(
      f.at(1, 2, 3), f.b.mk_ScopeExpr1(f.name(u"b", f.at(17, 18, 3))),
      f.list({resolution(u"", true, 12), resolution(u"x", false, 13), resolution(u"-0", true, 14)}));
  const std::string bound = " An arity must be represented as a decimal number in range [0..";
  EXPECT_EQ(check(f.list({resolve, propertiesFrom})),
            (Findings{"154 2:1 The section 'resolve' is not allowed here", "167 1:10" + bound + "4294967295]",
                      "167 1:11" + bound + "4294967295]", "154 3:1 The section 'properties from' is not allowed here",
                      "167 1:12" + bound + "1]", "167 1:13" + bound + "1]", "167 1:14" + bound + "1]"}));
}

TEST_F(HandBuiltDeclarations, DomainParameterThatIsNoTypeAtAll) {
  auto application = f.b.mk_DomainApplication(f.at(3, 8, 3), f.b.mk_DomainName(f.name(u"d", f.at(3, 4, 3))),
                                              f.list({f.b.mk_NoneTypeExpression()}));
  auto domain = f.b.mk_DomainDeclaration(f.at(3, 8, 3), application,
                                         f.b.mk_TypeExprDomainDefinition(f.type(u"integer", f.at(12, 19, 3))), {});
  // At the predefined position: an absent type has no place of its own.
  EXPECT_EQ(check(f.list({f.b.mk_DomainsSection(f.at(1, 2, 2), f.list({domain}))})),
            (Findings{"355 1048575:0 Incorrect domain or scope parameter (variable name is expected)"}));
}

// A type application that stands as a term holds only unnamed types; the
// arguments of an unnamed inner application are examined, those of a
// named one are not.
TEST_F(HandBuiltDeclarations, TypeApplicationsStandingAsTerms) {
  auto named = [&](const yTree::yTypeExpression* type, unsigned column) {
    return f.b.mk_FormalArgument(type, {}, f.b.mk_ParameterName(f.at(column), u"X"));
  };
  auto application = [&](List<const yTree::yFormalArgument*> arguments) {
    return f.b.mk_TypeApplicationExpression(f.at(1), f.type(u"list", f.at(1)), arguments);
  };
  auto integer = f.type(u"integer", f.at(2));
  auto innerUnnamed = f.arg(application(f.list({named(integer, 11), ellipsis(12)})));
  auto innerNamed = named(application(f.list({named(integer, 13)})), 14);
  yTreeChecker::checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(
      run.c, f.list({f.arg(integer), named(integer, 10), innerUnnamed, innerNamed, ellipsis(15)}));
  EXPECT_EQ(run.findings(), (Findings{"150 1:10 Syntax error", "150 1:11 Syntax error", "150 1:12 Syntax error",
                                      "150 1:14 Syntax error", "150 1:15 Syntax error"}));
}

}  // namespace
}  // namespace zrk::compiler
