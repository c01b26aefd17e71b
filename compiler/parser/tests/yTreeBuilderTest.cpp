#include "compiler/parser/yTreeBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "builderFixture.h"
#include "compiler/parser/yTools.h"
#include "foundation/exception.h"

namespace zrk::yTree {
namespace {

using testing::BuilderFixture;

class BuilderTest : public BuilderFixture, public ::testing::Test {};
class CommentedBuilderTest : public BuilderFixture, public ::testing::Test {
 protected:
  CommentedBuilderTest() : BuilderFixture(true) {}
};

TEST(BuilderInterface, OperationsStandInMethodTableOrder) {
  constexpr auto& names = yTreeBuilderOperationNames;
  ASSERT_EQ(std::size(names), 176u);
  EXPECT_EQ(names[0], "mk_SyntaxTree");
  EXPECT_EQ(names[10], "mk_ScopeUnit");
  EXPECT_EQ(names[74], "mk_Clause");
  EXPECT_EQ(names[111], "mk_SimpleTypeName");
  EXPECT_EQ(names[140], "mk_List");
  EXPECT_EQ(names[144], "mk_Cursor");
  EXPECT_EQ(names[157], "isCommentsOn");
  EXPECT_EQ(names[175], "mk_OrElseTerm");
}

// Every alternative of every domain, built through the builder and read back
// through the dump, which prints every field.
struct BuildCase {
  const char* what;
  std::function<std::string(BuilderFixture&, yTreeBuilder&)> build;
  const char* expected;
};

const yScopeExpr* scopeNamed(BuilderFixture& f, std::u16string_view n) {
  return f.b.mk_ScopeExpr1(f.name(n));
}

const BuildCase buildCases[] = {
    {"syntax tree", [](BuilderFixture& f, yTreeBuilder& b) { return dump(b.mk_SyntaxTree(f.at(1), {})); },
     "ySyntaxTree([])"},
    {"scope unit",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       return dump(b.mk_ScopeUnit(
           b.mk_ClassScopeKind(a.at(1), true), scopeNamed(f, u"c"), b.mk_OptionalScopeExpr(scopeNamed(f, u"i")),
           a.list({b.mk_SupportsSection(a.at(1), a.list({scopeNamed(f, u"s")})),
                   b.mk_InheritsSection(a.at(1), {}), b.mk_OpenSection(a.at(1), {})}),
           {}, b.mk_InterfaceScopeKind(a.at(1), false), b.mk_DummyOptionalScopeExpr(), a.list({a.named(u"attr")})));
     },
     "scope(classKind(true), yScopeExpr(yName(#c, \"c\"), [], []), definedScopeExpr(yScopeExpr(yName(#i, \"i\"), "
     "[], [])), [supportedInterfaces([yScopeExpr(yName(#s, \"s\"), [], [])]), inheritedClasses([]), "
     "openedScopes([])], [], interfaceKind(false), noScopeExpr, [namedTerm(yName(#attr, \"attr\"))])"},
    {"implement kind",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       return dump(b.mk_ScopeUnit(b.mk_ImplementScopeKind(a.at(1)), scopeNamed(f, u"c"),
                                  b.mk_DummyOptionalScopeExpr(), {}, {}, b.mk_ImplementScopeKind(a.at(1)),
                                  b.mk_DummyOptionalScopeExpr(), {}));
     },
     "scope(implementKind, yScopeExpr(yName(#c, \"c\"), [], []), noScopeExpr, [], [], implementKind, noScopeExpr, "
     "[])"},
    {"goal", [](BuilderFixture& f, yTreeBuilder& b) {
       return dump(b.mk_GoalUnit(f.at(1), b.mk_CutTerm(f.at(2)), b.mk_EndClause(f.at(3))));
     }, "zarnikGoal(cutTerm, dot)"},
    {"directives",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto s = [&](std::u16string_view t) { return b.mk_StringLiteral(a.at(1), t); };
       std::string out;
       for (auto* d : {b.mk_IncludeCompilerDirective(a.at(1), s(u"i")),
                       b.mk_RequireCompilerDirective(s(u"r"), a.list({s(u"o")})),
                       b.mk_ErrorCompilerDirective(a.at(1), s(u"e")), b.mk_MessageCompilerDirective(a.at(1), s(u"m")),
                       b.mk_ExportCompilerDirective(a.at(1), a.list({scopeNamed(f, u"x")})),
                       b.mk_ExternallyCompilerDirective(
                           a.at(1), a.list({b.mk_DirectiveExternallySubject(scopeNamed(f, u"p")),
                                            b.mk_DirectiveExternallySubject_FromComponent(scopeNamed(f, u"q"),
                                                                                          s(u"c"))})),
                       b.mk_OptionsCompilerDirective(s(u"-o"))})
         out += dump(b.mk_DirectiveUnit(a.at(1), d)) + ";";
       return out;
     },
     "directiveOutsideScope(directiveInclude(literal(string(\"i\"))));"
     "directiveOutsideScope(directiveRequire(literal(string(\"r\")), [literal(string(\"o\"))]));"
     "directiveOutsideScope(directiveError(literal(string(\"e\"))));"
     "directiveOutsideScope(directiveMessage(literal(string(\"m\"))));"
     "directiveOutsideScope(directiveExport([yScopeExpr(yName(#x, \"x\"), [], [])]));"
     "directiveOutsideScope(directiveExternally([externalScope(yScopeExpr(yName(#p, \"p\"), [], [])), "
     "externalScopeFromComponent(yScopeExpr(yName(#q, \"q\"), [], []), literal(string(\"c\")))]));"
     "directiveOutsideScope(directiveOptions(literal(string(\"-o\"))));"},
    {"conditional unit and namespace",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto* inner = b.mk_ConditionalUnit(
           a.at(1), b.mk_ifDirectiveConditionalUnitExpression(b.mk_ExportCompilerDirective(a.at(1), {})), {}, {});
       return dump(b.mk_ConditionalUnit(a.at(1), b.mk_ifFormulaConditionalUnitExpression(a.named(u"x")),
                                        a.list({b.mk_NamespaceDeclaration(a.at(1), a.list({a.name(u"ns")}))}),
                                        a.list({inner})));
     },
     "conditionalUnit(ifFormula(namedTerm(yName(#x, \"x\"))), [namespaceDeclaration([yName(#ns, \"ns\")])], "
     "[conditionalUnit(ifDirective(directiveExport([])), [], [])])"},
    {"sections",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       std::string out;
       auto* src = scopeNamed(f, u"src");
       auto* pr = b.mk_PredicateResolution(a.at(1), a.name(u"p"), b.mk_DummyResolutionProperties());
       for (auto* s :
            {b.mk_DomainsSection(a.at(1), {}), b.mk_ConstantsSection(a.at(1), {}),
             b.mk_FactsSection(a.at(1), {}, b.mk_DummySectionQualifier(), b.mk_SectionName(a.name(u"db"))),
             b.mk_PredicatesSection(a.at(1), {}, b.mk_ClassSectionQualifier(a.at(1))),
             b.mk_ConstructorsSection(a.at(1), {}), b.mk_ClausesSection(a.at(1), {}),
             b.mk_PropertiesSection(a.at(1), {}, b.mk_DummySectionQualifier()),
             b.mk_PredicateFromScopeSection(a.at(1), src, a.list({pr})),
             b.mk_PropertyFromScopeSection(a.at(1), src, {}), b.mk_ResolveSection(a.at(1), {}),
             b.mk_DelegateSection(a.at(1), {}),
             b.mk_ScopeBodyDirectiveInScopeSection(a.at(1), b.mk_OptionsCompilerDirective(a.named(u"o"))),
             b.mk_ScopeBodyConditionSection(a.at(1), a.named(u"c"), {}, {})})
         out += dump(s) + ";";
       out += dump(b.mk_FactsSection(a.at(1), {}, b.mk_DummySectionQualifier(), b.mk_DummySectionName()));
       return out;
     },
     "domainsSection([]);constantsSection([]);factsSection([], noSectionQualifier, sectionName(yName(#db, "
     "\"db\")));predicatesSection([], classSectionQualifier);constructorsSection([]);clausesSection([]);"
     "propertiesSection([], noSectionQualifier);predicatesFrom(yScopeExpr(yName(#src, \"src\"), [], []), "
     "[yPredicateResolution(yName(#p, \"p\"), noPredicateResolutionProperties)]);"
     "propertiesFrom(yScopeExpr(yName(#src, \"src\"), [], []), []);resolutions([]);delegations([]);"
     "directiveInScope(directiveOptions(namedTerm(yName(#o, \"o\"))));conditionalBlock(namedTerm(yName(#c, "
     "\"c\")), [], []);factsSection([], noSectionQualifier, noneSectionName)"},
    {"resolutions and delegations",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto* props = b.mk_ResolutionProperties(a.at(1), b.mk_ResolutionProperty_Function(),
                                               b.mk_ResolutionProperty_Arity(a.at(1), u"2"),
                                               b.mk_ResolutionProperty_Ellipsis(a.at(1)));
       auto* props2 = b.mk_ResolutionProperties(a.at(1), b.mk_ResolutionProperty_Predicate(),
                                                b.mk_ResolutionProperty_DummyArity(),
                                                b.mk_ResolutionProperty_NoEllipsis());
       auto* pr = b.mk_PredicateResolution(a.at(1), a.name(u"p"), props);
       auto* pr2 = b.mk_PredicateResolution(a.at(1), a.name(u"q"), props2);
       auto* s = scopeNamed(f, u"s");
       return dump(b.mk_ResolveSection(
                  a.at(1), a.list({b.mk_InterfaceResolution(a.at(1), scopeNamed(f, u"i"), s),
                                   b.mk_ExternalPredicateResolution(a.at(1), pr),
                                   b.mk_ExternalFromPredicateResolution(a.at(1), pr2, a.named(u"lib")),
                                   b.mk_FromScopePredicateResolution(a.at(1), pr2, s),
                                   b.mk_RenamePredicateResolution(a.at(1), pr2, s, a.name(u"r"))}))) +
              ";" +
              dump(b.mk_DelegateSection(a.at(1), a.list({b.mk_InterfaceDelegation(a.at(1), s, a.name(u"t")),
                                                         b.mk_PredicateDelegation(a.at(1), pr2, a.name(u"t"))})));
     },
     "resolutions([interfaceResolution(yScopeExpr(yName(#i, \"i\"), [], []), yScopeExpr(yName(#s, \"s\"), [], "
     "[])), externalPredicateResolution(yPredicateResolution(yName(#p, \"p\"), "
     "predicateResolutionProperties(true, arity(\"2\"), ellipsis))), "
     "externalFromPredicateResolution(yPredicateResolution(yName(#q, \"q\"), predicateResolutionProperties(false, "
     "noArity, noEllipsis)), namedTerm(yName(#lib, \"lib\"))), "
     "fromScopePredicateResolution(yPredicateResolution(yName(#q, \"q\"), predicateResolutionProperties(false, "
     "noArity, noEllipsis)), yScopeExpr(yName(#s, \"s\"), [], [])), "
     "renamePredicateResolution(yPredicateResolution(yName(#q, \"q\"), predicateResolutionProperties(false, "
     "noArity, noEllipsis)), yScopeExpr(yName(#s, \"s\"), [], []), yName(#r, \"r\"))]);"
     "delegations([interfaceDelegation(yScopeExpr(yName(#s, \"s\"), [], []), yName(#t, \"t\")), "
     "predicateDelegation(yPredicateResolution(yName(#q, \"q\"), predicateResolutionProperties(false, noArity, "
     "noEllipsis)), yName(#t, \"t\"))])"},
    {"domain declarations",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto* functor = b.mk_FunctorDeclaration(a.at(1), a.name(u"f"), a.list({a.arg(a.type(u"integer"))}));
       auto* d1 = b.mk_DomainDeclaration(a.at(1), b.mk_DomainName(a.name(u"d")),
                                         b.mk_CompoundDomainDefinition(a.at(1), a.list({functor}), b.mk_DummyTerm()),
                                         {});
       auto* d2 = b.mk_DomainDeclaration(
           a.at(1), b.mk_DomainApplication(a.at(1), b.mk_DomainName(a.name(u"e")), a.list({a.type(u"t")})),
           b.mk_TypeExprDomainDefinition(b.mk_NoneTypeExpression()), a.list({a.named(u"x")}));
       return dump(b.mk_DomainsSection(a.at(1), a.list({d1, d2})));
     },
     "domainsSection([yDomainDeclaration(domainName(yName(#d, \"d\")), compound([yFunctorDeclaration(yName(#f, "
     "\"f\"), [argument(typeName(simpleTypeName(yName(#integer, \"integer\"), [])), [], noneParameterName)])], "
     "noTerm), []), yDomainDeclaration(domainApplication(domainName(yName(#e, \"e\")), "
     "[typeName(simpleTypeName(yName(#t, \"t\"), []))]), typeExpression(noneTypeExpression), "
     "[namedTerm(yName(#x, \"x\"))])])"},
    {"constants, facts and properties",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto* c = b.mk_ConstantDeclaration(a.at(1), a.name(u"k"), b.mk_NoneTypeExpression(),
                                          b.mk_IntegralLiteral(a.at(1), u"1"), {});
       auto* f1 = b.mk_OrdinaryFact(a.at(1), a.name(u"f"), {}, b.mk_ModeWithCursor(a.at(1), predicateMode::pm_determ),
                                    {});
       auto* f2 = b.mk_FactVariable(a.at(1), a.name(u"v"), a.type(u"t"), b.mk_DummyTerm(), {});
       auto* f3 = b.mk_OrdinaryFact(a.at(1), a.name(u"g"), {}, b.mk_DefaultMode(), {});
       auto* p = b.mk_PropertyDeclaration(a.at(1), a.name(u"p"), a.type(u"t"),
                                          a.list({b.mk_AnyFlowPatternItem(a.at(1))}), {});
       return dump(b.mk_ConstantsSection(a.at(1), a.list({c}))) + ";" +
              dump(b.mk_FactsSection(a.at(1), a.list({f1, f2, f3}), b.mk_DummySectionQualifier(),
                                     b.mk_DummySectionName())) +
              ";" + dump(b.mk_PropertiesSection(a.at(1), a.list({p}), b.mk_DummySectionQualifier()));
     },
     "constantsSection([yConstantDeclaration(yName(#k, \"k\"), noneTypeExpression, literal(integral(\"1\")), "
     "[])]);factsSection([ordinaryFact(yName(#f, \"f\"), [], mode(determ), []), factVariable(yName(#v, \"v\"), "
     "typeName(simpleTypeName(yName(#t, \"t\"), [])), noTerm, []), ordinaryFact(yName(#g, \"g\"), [], "
     "defaultMode, [])], noSectionQualifier, noneSectionName);propertiesSection([yPropertyDeclaration(yName(#p, "
     "\"p\"), typeName(simpleTypeName(yName(#t, \"t\"), [])), [anyFlowPattern], [])], noSectionQualifier)"},
    {"predicate declarations, flows and conventions",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto flows = a.list({b.mk_SimpleFlow(a.at(1), u"i"), b.mk_EllipsisFlow(a.at(1)),
                            b.mk_CompoundFlow(a.at(1), a.named(u"f"), {}),
                            b.mk_ListFlow(a.at(1), {}, b.mk_ListFlowTail(b.mk_SimpleFlow(a.at(1), u"o"))),
                            b.mk_ListFlow(a.at(1), {}, b.mk_DummyListFlowTail())});
       auto* prop = b.mk_PredicateProperty(b.mk_ModeWithCursor(a.at(1), predicateMode::pm_procedure),
                                           a.list({b.mk_FlowPatternItem(a.at(1), flows)}),
                                           b.mk_CallingConvention(a.at(1), u"stdcall", u"stdCall"),
                                           b.mk_StringLiteral(a.at(1), u"link"));
       auto* p1 = b.mk_PredicateDeclaration(
           a.at(1), a.name(u"p"),
           a.list({a.arg(a.type(u"t"), b.mk_ParameterName(a.at(1), u"X")), b.mk_EllipsisFormalArgument(a.at(1))}),
           b.mk_ReturnValue(a.arg(a.type(u"r"))), a.list({prop}), {});
       auto* p2 = b.mk_DomainPredicateDeclaration(a.at(1), a.name(u"q"), a.type(u"pd"), b.mk_DummyTerm(), {});
       auto* p3 = b.mk_PredicateDeclaration(a.at(1), a.name(u"r"), {}, b.mk_FormulaReturnValue(), {}, {});
       return dump(b.mk_PredicatesSection(a.at(1), a.list({p1, p2, p3}), b.mk_DummySectionQualifier()));
     },
     "predicatesSection([predicate(yName(#p, \"p\"), [argument(typeName(simpleTypeName(yName(#t, \"t\"), [])), [], "
     "parameterName(\"X\")), ellipsisArg], returnValue(argument(typeName(simpleTypeName(yName(#r, \"r\"), [])), [], "
     "noneParameterName)), [yPredicateProperty(mode(procedure), [flowPattern([simple(\"i\"), ellipsisFlow, "
     "compoundFlow(namedTerm(yName(#f, \"f\")), []), listFlow([], flow(simple(\"o\"))), listFlow([], "
     "noneListFlow)])], callConvention(\"stdcall\", \"stdCall\"), literal(string(\"link\")))], []), "
     "predicateDomainInstance(yName(#q, \"q\"), typeName(simpleTypeName(yName(#pd, \"pd\"), [])), noTerm, []), "
     "predicate(yName(#r, \"r\"), [], formula, [], [])], noSectionQualifier)"},
    {"clauses",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       auto* c1 = b.mk_Clause(b.mk_ClauseHead(a.name(u"p"), a.list({a.var(u"X")})), b.mk_DummyTerm(),
                              b.mk_DummyTerm(), b.mk_EndClause(a.at(1)));
       auto* c2 = b.mk_Clause(b.mk_ClauseHeadWithoutArguments(a.name(u"q")), a.var(u"Y"), b.mk_CutTerm(a.at(1)),
                              b.mk_UnknownEndClause(a.at(1)));
       auto* c3 = b.mk_Clause(b.mk_EntryGuardDeclaration(a.name(u"g"), a.named(u"m")), b.mk_DummyTerm(),
                              b.mk_DummyTerm(), b.mk_EndClause(a.at(1)));
       return dump(b.mk_ClausesSection(a.at(1), a.list({c1, c2, c3})));
     },
     "clausesSection([yClause(clauseHead(yName(#p, \"p\"), [variable(variableName(yName(#x, \"X\")))]), noTerm, "
     "noTerm, dot), yClause(clauseHeadWithoutArguments(yName(#q, \"q\")), variable(variableName(yName(#y, "
     "\"Y\"))), cutTerm, unknown), yClause(clauseHead_asGuardDeclaration(yName(#g, \"g\"), namedTerm(yName(#m, "
     "\"m\"))), noTerm, noTerm, dot)])"},
    {"type expressions",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       std::string out;
       auto* prop = b.mk_PredicateProperty(b.mk_DefaultMode(), {}, b.mk_DefaultCallingConvention(), b.mk_DummyTerm());
       auto* numeric = b.mk_NumericProperty(b.mk_Range(a.at(1), b.mk_IntegralLiteral(a.at(1), u"0"), b.mk_DummyTerm()),
                                            b.mk_IntegralLiteral(a.at(1), u"8"));
       for (auto* t : {b.mk_NoneTypeExpression(), b.mk_TypeVariableExpression(a.name(u"T")),
                       b.mk_GlobalTypeVariableExpression(a.name(u"G")),
                       b.mk_TypeApplicationExpression(a.at(1), a.type(u"l"), a.list({a.arg(a.type(u"e"))})),
                       b.mk_ArrowTypeExpression(a.at(1), {}, b.mk_FormulaReturnValue(), prop),
                       b.mk_IntegralTypeExpression(a.at(1), b.mk_NoneTypeExpression(),
                                                   b.mk_NumericProperty(b.mk_DummyRange(), b.mk_DummyTerm())),
                       b.mk_FloatTypeExpression(a.at(1), a.type(u"real"), numeric),
                       b.mk_TypeNameExpression(b.mk_QualifiedTypeName(
                           scopeNamed(f, u"s"), b.mk_NamespacedSimpleTypeName(a.name(u"t"), a.list({a.name(u"n")}))))})
         out += dump(t) + ";";
       return out;
     },
     "noneTypeExpression;typeVariableExpression(yName(#t, \"T\"), false);typeVariableExpression(yName(#g, \"G\"), "
     "true);typeApplication(typeName(simpleTypeName(yName(#l, \"l\"), [])), "
     "[argument(typeName(simpleTypeName(yName(#e, \"e\"), [])), [], noneParameterName)]);arrowType([], formula, "
     "yPredicateProperty(defaultMode, [], defaultCallingConvention, noTerm));integralType(none, "
     "yNumericProperty(noneRange, noTerm));floatType(some(simpleTypeName(yName(#real, \"real\"), [])), "
     "yNumericProperty(range(literal(integral(\"0\")), noTerm), literal(integral(\"8\"))));"
     "typeName(qualifiedTypeName(yScopeExpr(yName(#s, \"s\"), [], []), simpleTypeName(yName(#t, \"t\"), "
     "[yName(#n, \"n\")])));"},
    {"terms",
     [](BuilderFixture& f, yTreeBuilder& b) {
       auto& a = f;
       std::string out;
       auto* x = a.var(u"X");
       for (auto* t :
            {b.mk_DummyTerm(), b.mk_ScopeQualifiedTerm(a.at(1), scopeNamed(f, u"s"), a.named(u"p")),
             b.mk_TermQualifiedTerm(a.at(1), x, a.named(u"m")), b.mk_TermApplication(a.at(1), a.named(u"f"), {}),
             b.mk_BinaryInclusion(a.at(1), b.mk_StringLiteral(a.at(1), u"f.bin")), b.mk_ErroneousTerm(a.at(1)),
             b.mk_AndTerm(a.at(1), x, x), b.mk_OrTerm(a.at(1), x, x), b.mk_OrElseTerm(a.at(1), x, x),
             b.mk_IfThenElseTerm(a.at(1), x, x, b.mk_DummyTerm()), b.mk_ForeachTerm(a.at(1), x, x),
             b.mk_AnonymousPredicateTerm(a.at(1), a.list({x}), b.mk_DummyTerm(), x),
             b.mk_AnonymousPredicateTerm_withoutArguments(a.at(1), x, b.mk_DummyTerm()),
             b.mk_TryCatchTerm(a.at(1), x,
                               a.list({b.mk_TryCatchHandler(a.at(1), x, x), b.mk_TryFinalHandler(a.at(1), x)})),
             b.mk_FinallyOrApplyTerm(a.at(1), a.list({x, x})), b.mk_TypeExpressionTerm(a.type(u"t")),
             b.mk_FloatLiteral(a.at(1), u"1.5"), b.mk_CharacterLiteral(a.at(1), u'c'),
             b.mk_BinaryLiteral(a.at(1), a.list({b.mk_IntegralLiteral(a.at(1), u"1")})),
             b.mk_AnonymousVariable(a.at(1)), b.mk_EllipsisVariable(a.at(1))})
         out += dump(t) + ";";
       return out;
     },
     "noTerm;scopeQualifiedTerm(yScopeExpr(yName(#s, \"s\"), [], []), namedTerm(yName(#p, \"p\")));"
     "termQualifiedTerm(variable(variableName(yName(#x, \"X\"))), namedTerm(yName(#m, \"m\")));"
     "termApplication(namedTerm(yName(#f, \"f\")), []);binaryInclusion(literal(string(\"f.bin\")));erroneousValue;"
     "andTerm(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\"))));"
     "orTerm(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\"))));"
     "orElseTerm(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\"))));"
     "ifThenElseTerm(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\"))), noTerm);"
     "foreachTerm(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\"))));"
     "anonymousPredicateTerm(some([variable(variableName(yName(#x, \"X\")))]), noTerm, "
     "variable(variableName(yName(#x, \"X\"))));anonymousPredicateTerm(none, variable(variableName(yName(#x, "
     "\"X\"))), noTerm);tryCatchTerm(variable(variableName(yName(#x, \"X\"))), "
     "[catchHandler(variable(variableName(yName(#x, \"X\"))), variable(variableName(yName(#x, \"X\")))), "
     "finallyHandler(variable(variableName(yName(#x, \"X\"))))]);finallyTerm(variable(variableName(yName(#x, "
     "\"X\"))), variable(variableName(yName(#x, \"X\"))));typeExpressionTerm(typeName(simpleTypeName(yName(#t, "
     "\"t\"), [])));literal(float_(\"1.5\"));literal(character('c'));literal(binary([literal(integral(\"1\"))]));"
     "variable(anonymousVariable);variable(ellipsisVariable);"},
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.what; }

class BuildEveryAlternative : public BuilderFixture, public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildEveryAlternative, ReadsBackEveryField) {
  EXPECT_EQ(GetParam().build(*this, b), GetParam().expected);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Domains, BuildEveryAlternative, ::testing::ValuesIn(buildCases),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (auto& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(BuildEveryAlternative, CasesCoverEveryAlternative) {
  std::string all;
  for (auto& c : buildCases) all += std::string(c.expected) + " ";
  // Domains the mk_ operations reach only as declaration expressions.
  all += "noDeclarationExpr someDeclarationExpr ";
#define ZRK_X(domain, alternative)                                                             \
  EXPECT_TRUE(std::regex_search(all, std::regex("\\b" #alternative "\\b"))) << #domain "::" #alternative;
  ZRK_YTREE_ALTERNATIVES(ZRK_X)
#undef ZRK_X
}

TEST_F(BuilderTest, DeclarationExpressions) {
  auto* d = b.mk_DeclarationExpr2(name(u"d"), list({b.mk_FormalTypeParameter(name(u"A")),
                                                    b.mk_GlobalFormalTypeParameter(name(u"B"))}));
  auto* some = b.mk_DeclarationExprOpt(d)->as<yDeclarationExprOpt::someDeclarationExpr>();
  ASSERT_TRUE(some);
  EXPECT_EQ(some->declaration, d);
  ASSERT_EQ(d->parameters.size(), 2u);
  EXPECT_FALSE(d->parameters.front()->global);
  EXPECT_TRUE(d->parameters.back()->global);
  EXPECT_TRUE(b.mk_DeclarationExpr1(name(u"e"))->parameters.empty());
  EXPECT_EQ(b.mk_no_DeclarationExprOpt()->kind, yDeclarationExprOpt::Kind::noDeclarationExpr);
}

// --- encodings

TEST_F(BuilderTest, ListEncodings) {
  auto* c = at(3, 9);
  EXPECT_EQ(dump(b.mk_List(c, {})), "termApplication(namedTerm(yName(#[], \"[]\")), [])");
  EXPECT_EQ(dump(b.mk_List(c, list({named(u"x")}))),
            "termApplication(namedTerm(yName(#|, \"|\")), [namedTerm(yName(#x, \"x\")), "
            "termApplication(namedTerm(yName(#[], \"[]\")), [])])");
  auto* t = var(u"T");
  EXPECT_EQ(b.mk_ListTail(c, {}, t), t) << "an empty list gives the tail itself";
  auto* abt = b.mk_ListTail(c, list({named(u"a"), named(u"b")}), t);
  EXPECT_EQ(dump(abt),
            "termApplication(namedTerm(yName(#|, \"|\")), [namedTerm(yName(#a, \"a\")), "
            "termApplication(namedTerm(yName(#|, \"|\")), [namedTerm(yName(#b, \"b\")), "
            "variable(variableName(yName(#t, \"T\")))])])");
  auto* outer = abt->as<yTerm::termApplication>();
  auto* inner = outer->arguments.back()->as<yTerm::termApplication>();
  EXPECT_EQ(outer->functor, inner->functor) << "one shared cons name per list";
  EXPECT_EQ(outer->cursor, c);
  EXPECT_EQ(inner->cursor, c);
  EXPECT_EQ(outer->functor->as<yTerm::namedTerm>()->name->cursor, c);
  EXPECT_EQ(outer->functor->as<yTerm::namedTerm>()->name->identity, intern(u"|"));
}

TEST_F(BuilderTest, ListType) {
  EXPECT_EQ(dump(b.mk_ListTypeExpression(at(1), type(u"integer"))),
            "typeApplication(typeName(simpleTypeName(yName(#*, \"*\"), [])), "
            "[argument(typeName(simpleTypeName(yName(#integer, \"integer\"), [])), [], noneParameterName)])");
}

TEST_F(BuilderTest, FindallWithOneTerm) {
  EXPECT_EQ(dump(b.mk_findall(at(1), list({var(u"X")}), named(u"g"))),
            "termApplication(namedTerm(yName(#findall$2, \"findall$2\")), [variable(variableName(yName(#x, "
            "\"X\"))), namedTerm(yName(#g, \"g\"))])");
  EXPECT_TRUE(errors.empty());
}

TEST_F(BuilderTest, FindallWithThreeTermsReportsOnceAtTheSecond) {
  auto* second = at(5, 6);
  auto* r = b.mk_findall(at(1), list({var(u"X"), named(u"y", second), named(u"z", at(8))}), named(u"g"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 150u);
  EXPECT_EQ(errors[0].message, u"Syntax error");
  EXPECT_EQ(errors[0].extra, u"");
  EXPECT_EQ(errors[0].at, second);
  EXPECT_EQ(r->as<yTerm::termApplication>()->arguments.size(), 2u);
}

TEST_F(BuilderTest, FindallWithoutTermsReports98) {
  auto* c = at(2);
  auto* r = b.mk_findall(c, {}, named(u"g"));
  EXPECT_EQ(r->kind, yTerm::Kind::noTerm);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 98u);
  EXPECT_EQ(errors[0].message, u"Unexpected missing list comprehension iterator");
  EXPECT_EQ(errors[0].at, c);
}

TEST_F(BuilderTest, FinallyIsATermOnlyWithTwoArguments) {
  EXPECT_EQ(b.mk_FinallyOrApplyTerm(at(1), list({var(u"A"), var(u"B")}))->kind, yTerm::Kind::finallyTerm);
  for (auto args : {list({var(u"A")}), list({var(u"A"), var(u"B"), var(u"C")})}) {
    auto* t = b.mk_FinallyOrApplyTerm(at(1), args)->as<yTerm::termApplication>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->functor->as<yTerm::namedTerm>()->name->text, u"finally");
    EXPECT_EQ(t->arguments.size(), args.size());
  }
}

TEST_F(BuilderTest, ExpressionCheckReportsEachFormula) {
  auto* x = named(u"x", at(2));
  auto* conj = b.mk_AndTerm(at(4, 9), named(u"a"), named(u"b"));
  auto* cut = b.mk_CutTerm(at(11));
  b.check_mustBeExpressionList(list({x, conj, cut}));
  ASSERT_EQ(errors.size(), 2u);
  for (auto& e : errors) {
    EXPECT_EQ(e.code, 503u);
    EXPECT_EQ(e.message, u"Expression is used where a formula is expected");
  }
  EXPECT_EQ(errors[0].at, conj->as<yTerm::andTerm>()->cursor);
  EXPECT_EQ(errors[1].at, cut->as<yTerm::cutTerm>()->cursor);
}

TEST_F(BuilderTest, IfThenElseIsAnExpressionWhenABranchIs) {
  auto* cut = b.mk_CutTerm(at(1));
  b.check_mustBeExpressionList(list({b.mk_IfThenElseTerm(at(1), cut, cut, var(u"X")),
                                     b.mk_IfThenElseTerm(at(1), cut, var(u"X"), b.mk_DummyTerm())}));
  EXPECT_TRUE(errors.empty());
  b.check_mustBeExpressionList(list({b.mk_IfThenElseTerm(at(1), var(u"X"), cut, b.mk_DummyTerm())}));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(BuilderTest, ScopeExpressions) {
  EXPECT_THROW(b.mk_ScopeExpr({}), Exception);
  try {
    b.mk_ScopeExpr({});
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(extraName::errorDescription).value(), u"Name expected");
  }
  auto* s = b.mk_ScopeExpr(list({name(u"c"), name(u"a"), name(u"b")}));
  EXPECT_EQ(dump(b.mk_ScopeExprApplication(b.mk_ScopeExprApplication(s, list({type(u"x")})), list({type(u"y")}))
                     ->typeArguments.back()),
            "typeName(simpleTypeName(yName(#y, \"y\"), []))");
  EXPECT_EQ(s->namespacePath.size(), 2u);
  EXPECT_EQ(s->name->text, u"c");
}

TEST_F(BuilderTest, EllipsisAsScopeArgumentIsReportedAndBecomesNoType) {
  auto* dots = at(7, 10);
  auto* s = b.mk_ScopeExprApplication2(b.mk_ScopeExpr1(name(u"s")),
                                       list({arg(type(u"t"), b.mk_ParameterName(at(1), u"X")),
                                             b.mk_EllipsisFormalArgument(dots)}));
  ASSERT_EQ(s->typeArguments.size(), 2u);
  EXPECT_EQ(dump(s->typeArguments.front()), "typeName(simpleTypeName(yName(#t, \"t\"), []))");
  EXPECT_EQ(s->typeArguments.back()->kind, yTypeExpression::Kind::noneTypeExpression);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 150u);
  EXPECT_EQ(errors[0].at, dots);
}

TEST_F(BuilderTest, TypeNameFromScopeExpression) {
  auto path = list({name(u"a"), name(u"b")});
  auto* plain = b.scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters(b.mk_ScopeExpr2(name(u"t"), path));
  EXPECT_EQ(plain->as<yTypeName::simpleTypeName>()->namespacePath.size(), 2u);
  EXPECT_TRUE(errors.empty());
  auto* argCursor = at(9);
  auto* withArgs = b.scopeExpr2maybeNamespacedSimpleTypeName_checkNoParameters(
      b.mk_ScopeExprApplication(b.mk_ScopeExpr2(name(u"t"), path), list({type(u"x", argCursor)})));
  EXPECT_TRUE(withArgs->as<yTypeName::simpleTypeName>()->namespacePath.empty()) << "the path is dropped too";
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].at, argCursor);
}

TEST_F(BuilderTest, NumericBaseMustBeATypeName) {
  auto* prop = b.mk_NumericProperty(b.mk_DummyRange(), b.mk_DummyTerm());
  EXPECT_EQ(b.mk_IntegralTypeExpression(at(1), type(u"unsigned"), prop)->as<yTypeExpression::integralType>()->base
                ->as<yTypeName::simpleTypeName>()->name->text,
            u"unsigned");
  EXPECT_TRUE(errors.empty());
  auto* varCursor = at(4);
  auto* f = b.mk_FloatTypeExpression(at(1), b.mk_TypeVariableExpression(name(u"T", varCursor)), prop);
  EXPECT_EQ(f->as<yTypeExpression::floatType>()->base, nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].at, varCursor);
}

TEST_F(BuilderTest, UnknownEndClauseDropsItsCursor) {
  EXPECT_EQ(b.mk_UnknownEndClause(at(1))->kind, yEndClause::Kind::unknown);
}

TEST_F(BuilderTest, ErrorCursorIsAPoint) {
  auto* c = b.mk_errorCursor(file, syntax::packCursor(4, 2));
  EXPECT_EQ(c->start(), c->end());
  EXPECT_EQ(c->file(), file);
}

// --- comments

TEST_F(BuilderTest, CommentListsKeepSourceOrder) {
  auto* c = at(1);
  auto *k1 = comment(u"1"), *k2 = comment(u"2"), *k3 = comment(u"3");
  b.addComment2cursor(c, k1, false);
  b.addComment2cursor(c, k2, false);
  b.addComment2cursor(c, k3, false);
  EXPECT_EQ(b.getCommentList(c, false).back(), k3) << "later post-comments go last";
  b.addComment2cursor(c, k1, true);
  b.addComment2cursor(c, k2, true);
  b.addComment2cursor(c, k3, true);
  EXPECT_EQ(b.getCommentList(c, true).front(), k3) << "later pre-comments go first";
  b.addCommentList2cursor(c, {}, true);
  EXPECT_EQ(b.getCommentList(c, true).size(), 3u);
  b.clearCommentList(c, true);
  EXPECT_TRUE(c->preComments.empty());
  EXPECT_EQ(c->postComments.size(), 3u);
}

TEST_F(BuilderTest, ThePredefinedCursorTakesNoComment) {
  auto* predefined = basicTypes::_createPredefinedCursor();
  b.addComment2cursor(predefined, comment(u"stray"), true);
  b.addComment2cursor(predefined, comment(u"stray"), false);
  EXPECT_TRUE(predefined->preComments.empty());
  EXPECT_TRUE(predefined->postComments.empty());
}

TEST_F(BuilderTest, CommentRulesNeedTheSwitch) {
  auto* kind = b.mk_ClassScopeKind(at(1), false);
  auto* nameCursor = at(7);
  b.addComment2cursor(yTools::_getCursor_yScopeKind(kind), comment(u"k"), false);
  b.mk_ScopeUnit(kind, b.mk_ScopeExpr1(name(u"c", nameCursor)), b.mk_DummyOptionalScopeExpr(), {}, {},
                 b.mk_ClassScopeKind(at(1), false), b.mk_DummyOptionalScopeExpr(), {});
  EXPECT_EQ(yTools::_getCursor_yScopeKind(kind)->postComments.size(), 1u);
  EXPECT_TRUE(nameCursor->preComments.empty());
  EXPECT_FALSE(b.isCommentsOn());
}

TEST_F(CommentedBuilderTest, ScopeUnitMovesKindCommentsToNames) {
  auto* kindCursor = at(1);
  auto* endKindCursor = at(1, 0, 9);
  auto* nameCursor = at(7);
  auto* endNameCursor = at(12, 0, 9);
  auto* k = comment(u"after class");
  auto* e = comment(u"after end class");
  b.addComment2cursor(kindCursor, k, false);
  b.addComment2cursor(endKindCursor, e, false);
  b.addComment2cursor(nameCursor, comment(u"own"), true);
  b.mk_ScopeUnit(b.mk_ClassScopeKind(kindCursor, false), b.mk_ScopeExpr1(name(u"c", nameCursor)),
                 b.mk_DummyOptionalScopeExpr(), {}, {}, b.mk_ClassScopeKind(endKindCursor, false),
                 b.mk_OptionalScopeExpr(b.mk_ScopeExpr1(name(u"c", endNameCursor))), {});
  EXPECT_TRUE(kindCursor->postComments.empty());
  EXPECT_TRUE(endKindCursor->postComments.empty());
  EXPECT_EQ(nameCursor->preComments.front(), k);
  EXPECT_EQ(nameCursor->preComments.size(), 2u);
  EXPECT_EQ(endNameCursor->preComments.front(), e);
}

TEST_F(CommentedBuilderTest, DirectiveKeywordCommentsMoveToTheTerm) {
  auto* keyword = at(1);
  auto* termCursor = at(10);
  b.addComment2cursor(keyword, comment(u"c"), false);
  b.mk_IncludeCompilerDirective(keyword, b.mk_StringLiteral(termCursor, u"f"));
  EXPECT_EQ(termCursor->preComments.size(), 1u);

  auto* exportCursor = at(1, 0, 2);
  auto* scopeCursor = at(9, 0, 2);
  b.addComment2cursor(exportCursor, comment(u"e"), false);
  auto* d = b.mk_ExportCompilerDirective(exportCursor, list({b.mk_ScopeExpr1(name(u"s", scopeCursor))}));
  EXPECT_TRUE(exportCursor->postComments.empty());
  EXPECT_EQ(scopeCursor->preComments.size(), 1u);
  EXPECT_EQ(d->as<yCompilerDirective::directiveExport>()->cursor, exportCursor) << "the keyword cursor stays";
}

TEST_F(CommentedBuilderTest, NamespaceAndSyntaxTree) {
  auto* c = at(1);
  auto* first = at(11);
  b.addComment2cursor(c, comment(u"n"), false);
  b.mk_NamespaceDeclaration(c, list({name(u"a", first), name(u"b")}));
  EXPECT_TRUE(c->postComments.empty());
  EXPECT_EQ(first->preComments.size(), 1u);

  auto* root = at(1);
  b.addComment2cursor(root, comment(u"trailing"), false);
  b.mk_SyntaxTree(root, {});
  EXPECT_TRUE(root->postComments.empty());
}

}  // namespace
}  // namespace zrk::yTree
