#include "compiler/parser/yTools.h"

#include <gtest/gtest.h>

#include "builderFixture.h"
#include "foundation/exception.h"

namespace zrk::yTree {
namespace {

using namespace yTools;
using syntax::packCursor;

class ToolsTest : public testing::BuilderFixture, public ::testing::Test {};

TEST_F(ToolsTest, NamespaceAndScopeTexts) {
  auto path = list({name(u"a"), name(u"b")});
  EXPECT_EQ(_yNameSpace2Message(path), u"a\\b\\");
  EXPECT_EQ(_yNameSpace2Message({}), u"");
  auto* c = b.mk_ScopeExpr2(name(u"c"), path);
  EXPECT_EQ(_yScopeExpr2Message(c), u"a\\b\\c");
  EXPECT_EQ(_yScopeExpr2Message(b.mk_ScopeExprApplication(c, list({type(u"integer"), type(u"string")}))),
            u"a\\b\\c{integer,string}");
}

TEST_F(ToolsTest, TypeTexts) {
  auto path = list({name(u"a"), name(u"b")});
  auto* simple = b.mk_NamespacedSimpleTypeName(name(u"t"), path);
  EXPECT_EQ(_yTypeName2Message(simple), u"a\\b\\t");
  EXPECT_EQ(_yTypeName2Message(b.mk_QualifiedTypeName(b.mk_ScopeExpr1(name(u"s")), b.mk_SimpleTypeName(name(u"t")))),
            u"s::t");
  EXPECT_EQ(_yTypeExpression2Message(b.mk_GlobalTypeVariableExpression(name(u"T"))), u"@T");
  EXPECT_EQ(_yTypeExpression2Message(b.mk_TypeVariableExpression(name(u"T"))), u"T");
  EXPECT_EQ(_yTypeExpression2Message(b.mk_ListTypeExpression(at(1), type(u"integer"))), u"*{integer}");
  EXPECT_EQ(_yTypeExpression2Message(b.mk_NoneTypeExpression()), u"");
  EXPECT_EQ(_yTypeExpression2Message(b.mk_IntegralTypeExpression(
                at(1), b.mk_NoneTypeExpression(), b.mk_NumericProperty(b.mk_DummyRange(), b.mk_DummyTerm()))),
            u"");
}

TEST_F(ToolsTest, ArrowTypeText) {
  auto* x = arg(type(u"integer"), b.mk_ParameterName(at(1), u"X"));
  EXPECT_EQ(_yFormalArgument2Message(x), u"integer X");
  EXPECT_EQ(_yFormalArgument2Message(b.mk_EllipsisFormalArgument(at(1))), u"...");
  auto* property = b.mk_PredicateProperty(b.mk_ModeWithCursor(at(1), predicateMode::pm_procedure), {},
                                          b.mk_DefaultCallingConvention(), b.mk_DummyTerm());
  EXPECT_EQ(_yArrowType2Message(list({x}), b.mk_ReturnValue(arg(type(u"string"))), property),
            u"(integer X -> string procedure)");
  EXPECT_EQ(_yFormalArgumentList2Message(list({x, arg(type(u"real"))})), u"integer X, real");
}

TEST_F(ToolsTest, PredicatePropertyText) {
  auto* p = b.mk_PredicateProperty(b.mk_ModeWithCursor(at(1), predicateMode::pm_determ),
                                   list({b.mk_AnyFlowPatternItem(at(1))}),
                                   b.mk_CallingConvention(at(1), u"stdcall", u"stdCall"),
                                   b.mk_StringLiteral(at(1), u"_f@4"));
  EXPECT_EQ(_yPredicateProperty2Message(p), u" determ stdCall _f@4");
  auto* named = b.mk_PredicateProperty(b.mk_DefaultMode(), {}, b.mk_DefaultCallingConvention(),
                                       this->named(u"linkName"));
  EXPECT_EQ(_yPredicateProperty2Message(named), u"") << "only a string link name shows";
}

TEST_F(ToolsTest, ScopeKindAndQualifierTexts) {
  auto* monitorClass = b.mk_ClassScopeKind(at(1), true);
  EXPECT_EQ(_yScopeKind2Message(monitorClass, true), u"monitor class");
  EXPECT_EQ(_yScopeKind2Message(monitorClass, false), u"class");
  EXPECT_EQ(_yScopeKind2Message(b.mk_InterfaceScopeKind(at(1), true), true), u"monitor interface");
  EXPECT_EQ(_yScopeKind2Message(b.mk_InterfaceScopeKind(at(1), false), true), u"interface");
  EXPECT_EQ(_yScopeKind2Message(b.mk_ImplementScopeKind(at(1)), true), u"implement");
  EXPECT_EQ(_ySectionQualifier2Message(b.mk_ClassSectionQualifier(at(1))), u"class");
  EXPECT_EQ(_ySectionQualifier2Message(b.mk_DummySectionQualifier()), u"");
  EXPECT_EQ(_yParameterName2Message(b.mk_DummyParameterName()), u"");
  EXPECT_TRUE(isSameScopeKind(monitorClass, b.mk_ClassScopeKind(at(5), false)));
  EXPECT_FALSE(isSameScopeKind(monitorClass, b.mk_InterfaceScopeKind(at(1), true)));
}

TEST_F(ToolsTest, CursorsOfNodesAreTheObjectsInTheTree) {
  auto* c = at(3);
  EXPECT_EQ(_getCursor_yTerm(named(u"x", c)), c);
  EXPECT_EQ(_getCursor_yTerm(var(u"X", c)), c);
  EXPECT_EQ(_getCursor_yTerm(b.mk_IntegralLiteral(c, u"1")), c);
  EXPECT_EQ(_getCursor_yTerm(b.mk_TypeExpressionTerm(type(u"t", c))), c);
  EXPECT_EQ(_getCursor_yTerm(b.mk_AndTerm(c, named(u"a"), named(u"b"))), c);
  EXPECT_EQ(_getCursor_yTerm(b.mk_DummyTerm()), basicTypes::_createPredefinedCursor());
  EXPECT_EQ(_getCursor_yTypeExpression(b.mk_NoneTypeExpression()), basicTypes::_createPredefinedCursor());
  EXPECT_EQ(_getCursor_ySectionQualifier(b.mk_DummySectionQualifier()), basicTypes::_createPredefinedCursor());
  EXPECT_EQ(_getCursor_yCompilerDirective(b.mk_RequireCompilerDirective(b.mk_StringLiteral(c, u"f"), {})), c);
  auto* kind = b.mk_ImplementScopeKind(c);
  auto* unit = b.mk_ScopeUnit(kind, b.mk_ScopeExpr1(name(u"i")), b.mk_DummyOptionalScopeExpr(), {}, {}, kind,
                              b.mk_DummyOptionalScopeExpr(), {});
  EXPECT_EQ(_getCursor_yUnit(unit), c);
  auto* clause = b.mk_Clause(b.mk_EntryGuardDeclaration(name(u"g", c), named(u"m")), b.mk_DummyTerm(),
                             b.mk_DummyTerm(), b.mk_EndClause(at(9)));
  EXPECT_EQ(_getCursor_yClause(clause), c);
  EXPECT_TRUE(isGuardDeclaration(clause));
  EXPECT_EQ(_getName_yClause(clause)->text, u"g");
}

TEST_F(ToolsTest, MaxCursorOfAnEmptyArgumentListIsRightBehind) {
  auto* nameCursor = b.mk_Cursor_noComments(file, packCursor(3, 5), packCursor(3, 10));
  auto* c = _getMaxCursor_formalArgumentList(arena, nameCursor, {});
  EXPECT_EQ(c->start(), packCursor(3, 11));
  EXPECT_EQ(c->end(), packCursor(3, 12));
  auto* last = b.mk_Cursor_noComments(file, 0xFFFFFFFEu, 0xFFFFFFFFu);
  EXPECT_THROW(_getMaxCursor_formalArgumentList(arena, last, {}), Exception);
}

TEST_F(ToolsTest, MaxCursorOfArguments) {
  auto* plain = arg(type(u"t", at(2, 3)));
  EXPECT_EQ(_getMaxCursor_formalArgument(arena, plain), _getCursor_yFormalArgument(plain))
      << "no attributes and no parameter name: the type's own cursor";
  EXPECT_FALSE(_tryGetEndCursor_attributesAndParmName({}, b.mk_DummyParameterName()));
  auto* named = arg(type(u"t", at(2, 3)), b.mk_ParameterName(at(4, 5), u"X"));
  auto* withAttribute = b.mk_FormalArgument(type(u"t", at(2, 3)), list({this->named(u"in", at(6, 8))}),
                                            b.mk_ParameterName(at(4, 5), u"X"));
  EXPECT_EQ(_getMaxCursor_formalArgument(arena, named)->end(), packCursor(1, 5));
  EXPECT_EQ(_getMaxCursor_formalArgument(arena, withAttribute)->end(), packCursor(1, 8));
  auto* span = _getMaxCursor_formalArgumentList(arena, at(1), list({plain, withAttribute}));
  EXPECT_EQ(span->start(), packCursor(1, 2));
  EXPECT_EQ(span->end(), packCursor(1, 8));
}

TEST_F(ToolsTest, MaxCursorOfArrowTypes) {
  auto* x = arg(type(u"t", at(2, 3)));
  auto* returned = b.mk_ReturnValue(arg(type(u"r", at(8, 9))));
  auto* noProperty = b.mk_PredicateProperty(b.mk_DefaultMode(), {}, b.mk_DefaultCallingConvention(), b.mk_DummyTerm());
  EXPECT_EQ(_getMaxCursor_formalArgumentListAndReturnValue(arena, at(1), list({x}), returned)->end(),
            packCursor(1, 3)) << "the end does not move to the return value";
  EXPECT_EQ(_getMaxCursor_arrowTE(arena, at(1), list({x}), returned, noProperty)->end(), packCursor(1, 9));
  auto* mode = b.mk_PredicateProperty(b.mk_ModeWithCursor(at(11, 20), predicateMode::pm_multi), {},
                                      b.mk_CallingConvention(at(21, 28), u"c", u"c"), b.mk_DummyTerm());
  EXPECT_EQ(_getMaxCursor_arrowTE(arena, at(1), list({x}), returned, mode)->end(), packCursor(1, 28));
  EXPECT_EQ(_getMaxCursor_arrowTE(arena, at(1), list({x}), b.mk_FormulaReturnValue(), noProperty)->end(),
            packCursor(1, 3));
  auto* flows = b.mk_PredicateProperty(b.mk_ModeWithCursor(at(11, 40), predicateMode::pm_multi),
                                       list({b.mk_AnyFlowPatternItem(at(30, 37))}), b.mk_DefaultCallingConvention(),
                                       b.mk_DummyTerm());
  EXPECT_EQ(_tryGetEndCursor_predicateProperty(flows), packCursor(1, 37)) << "flows win over the mode";
}

TEST_F(ToolsTest, ModeAndConventionEnds) {
  EXPECT_FALSE(_tryGetMaxEndCursor_modeAndCallingConvention(b.mk_DefaultMode(), b.mk_DefaultCallingConvention()));
  EXPECT_EQ(_tryGetMaxEndCursor_modeAndCallingConvention(b.mk_DefaultMode(), b.mk_CallingConvention(at(3, 6), u"c", u"c")),
            packCursor(1, 6));
  EXPECT_EQ(_tryGetMaxEndCursor_modeAndCallingConvention(b.mk_ModeWithCursor(at(3, 9), predicateMode::pm_determ),
                                                        b.mk_CallingConvention(at(3, 6), u"c", u"c")),
            packCursor(1, 9));
}

TEST_F(ToolsTest, MaybeHasScopeDeclaration) {
  auto scope = [&](const yScopeKind* k) {
    return b.mk_ScopeUnit(k, b.mk_ScopeExpr1(name(u"s")), b.mk_DummyOptionalScopeExpr(), {}, {}, k,
                          b.mk_DummyOptionalScopeExpr(), {});
  };
  auto* implement = scope(b.mk_ImplementScopeKind(at(1)));
  auto* goal = b.mk_GoalUnit(at(1), b.mk_DummyTerm(), b.mk_UnknownEndClause(at(1)));
  auto* include = b.mk_DirectiveUnit(at(1), b.mk_IncludeCompilerDirective(at(1), b.mk_StringLiteral(at(1), u"x")));
  auto* options = b.mk_DirectiveUnit(at(1), b.mk_OptionsCompilerDirective(b.mk_StringLiteral(at(1), u"x")));
  auto* ns = b.mk_NamespaceDeclaration(at(1), list({name(u"n")}));
  EXPECT_FALSE(maybeHasScopeDeclaration_yUnitList(list({implement, goal})));
  EXPECT_FALSE(maybeHasScopeDeclaration_yUnitList({}));
  EXPECT_FALSE(maybeHasScopeDeclaration_yUnit(options));
  EXPECT_FALSE(maybeHasScopeDeclaration_yUnit(ns));
  EXPECT_TRUE(maybeHasScopeDeclaration_yUnit(include));
  EXPECT_TRUE(maybeHasScopeDeclaration_yUnit(scope(b.mk_InterfaceScopeKind(at(1), false))));
  EXPECT_TRUE(maybeHasScopeDeclaration_yUnitList(list({goal, scope(b.mk_ClassScopeKind(at(1), false))})));
  auto* cond = b.mk_ConditionalUnit(at(1), b.mk_ifFormulaConditionalUnitExpression(named(u"x")), list({goal}),
                                    list({include}));
  EXPECT_TRUE(maybeHasScopeDeclaration_yUnit(cond));
}

}  // namespace
}  // namespace zrk::yTree
