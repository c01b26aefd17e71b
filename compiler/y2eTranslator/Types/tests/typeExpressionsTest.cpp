// Type expressions: names with paths and qualifying scopes, type
// variables, applications, predicate and function types, numeric types,
// formal argument lists; hand-built trees for what the grammar does not
// produce.
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/treeAccessors.h"
#include "foundation/exception.h"
#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/Types/tests/typesRun.h"

namespace zrk::compiler::testing {
namespace {

class TypeExpressionCases : public TypesCases {};
TEST_P(TypeExpressionCases, TranslateAndReport) { expectCase(); }

INSTANTIATE_TEST_SUITE_P(
    TypeExpressions, TypeExpressionCases,
    ::testing::Values(
        TypesCase{"names",
                  "interface i\ndomains\n    a = integer.\n    b = geo\\shapes\\point.\n    c = j::point.\n"
                  "    d = j{integer}::point.\nend interface i\n",
                  "interface i\ndomains\n    a = integer.\n\ndomains\n    b = point.\n\ndomains\n    c = j::point.\n\n"
                  "domains\n    d = j{integer}::point.\n\nend interface i\n\n",
                  {}},
        TypesCase{"applicationsAndVariables",
                  "interface i\ndomains\n    a{T} = list{T}.\n    b = j::m{integer, string}.\nend interface i\n",
                  "interface i\ndomains\n    a{T} = list{T}.\n\ndomains\n    b = j::m{integer, string}.\n\n"
                  "end interface i\n\n",
                  {}},
        TypesCase{"numericTypes",
                  "interface i\ndomains\n    a = integer [0..10] bitsize 8.\n    b = bitsize 16.\n"
                  "    c = real digits 10 [1.0 ..].\nend interface i\n",
                  "interface i\ndomains\n    a = integer[0..10] bitsize 8.\n\ndomains\n    b =  bitsize 16.\n\n"
                  "domains\n    c = real[1..] digits 10.\n\nend interface i\n\n",
                  {}},
        TypesCase{"predicateAndFunctionTypes",
                  "interface i\ndomains\n    p = (integer X, string Y) determ (i,o).\n"
                  "    f = (integer, ...) -> string Result language stdcall.\nend interface i\n",
                  "interface i\ndomains\n    p = (integer X, string Y) determ (i,o).\n\n"
                  "domains\n    f = (integer, ...) -> string procedure (i, ...) language stdcall.\n\n"
                  "end interface i\n\n",
                  {}},
        // Anyflow is refused in a type but kept.
        TypesCase{"anyflowInAType",
                  "interface i\ndomains\n    p = (integer X) procedure anyflow.\nend interface i\n",
                  "interface i\ndomains\n    p = (integer X) procedure anyflow.\n\nend interface i\n\n",
                  {"243 3:31 Illegal flow pattern 'anyflow'"}},
        TypesCase{"unknownCallingConvention",
                  "interface i\ndomains\n    p = (integer X) language fastcall.\nend interface i\n",
                  "interface i\ndomains\n    p = (integer X) procedure (i).\n\nend interface i\n\n",
                  {"162 3:21 Unknown calling convention: 'fastcall'"}}),
    zrk::testing::caseName<TypesCase>);

// The full symbol of a name written with a namespace path; the text is the
// name alone.
TEST(TypeNames, SymbolWithThePath) {
  TypesRun run;
  run.translate(
      "interface i\ndomains\n    a = geo\\shapes\\pOint.\n    b = \\geo\\point.\n    c = point.\nend interface i\n");
  std::vector<std::pair<std::string, std::string>> names;
  for (const char16_t* domain : {u"a", u"b", u"c"}) {
    const eMemberDeclaration* member = run.scope(u"i").getDomain_nd(intern(domain)).front();
    auto* name = eTools::getMemberInfo(member)->type()->as<eTree::eTypeExpression::typeName>()->name;
    names.emplace_back(toUtf8(name->symbol.text()), toUtf8(name->string));
  }
  EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{
                       {"geo\\shapes\\point", "pOint"}, {"\\geo\\point", "point"}, {"point", "point"}}));
  EXPECT_EQ(run.findings(), Findings{});
}

// Formal argument lists: a trailing ellipsis is no argument; one before
// the last is c279 and counts.
TEST(FormalArguments, EllipsisPlaces) {
  yTree::testing::BuilderFixture built;
  TypesRun run;
  run.translate("");
  y2eTranslator::y2eRun r = run.run();
  auto& b = built.b;
  auto integer = built.arg(built.type(u"integer"));
  y2eTranslator::formalArguments trailing =
      y2eTranslator::translateFormalArguments(r, built.list({integer, b.mk_EllipsisFormalArgument(built.at(10))}));
  EXPECT_EQ(trailing.arity, 1);
  EXPECT_EQ(trailing.types.size(), 1u);
  EXPECT_TRUE(trailing.ellipsis->as<eTree::eEllipsisType::ellipsis>());
  y2eTranslator::formalArguments leading =
      y2eTranslator::translateFormalArguments(r, built.list({b.mk_EllipsisFormalArgument(built.at(2)), integer}));
  EXPECT_EQ(leading.arity, 2);
  EXPECT_TRUE(leading.types.front()->as<eTree::eTypeExpression::noTypeExpression>());
  EXPECT_TRUE(leading.ellipsis->as<eTree::eEllipsisType::noEllipsis>());
  y2eTranslator::formalArguments none = y2eTranslator::translateFormalArguments(r, {});
  EXPECT_EQ(none.arity, 0);
  EXPECT_TRUE(none.ellipsis->as<eTree::eEllipsisType::noEllipsis>());
  EXPECT_EQ(run.findings(), Findings{"279 1:2 Illegal usage of ellipsis"});
}

// Anonymous type variables take the numbers of the counter in order; "@_"
// is c150 and still anonymous.
TEST(TypeVariables, AnonymousAndScopeParameter) {
  yTree::testing::BuilderFixture built;
  TypesRun run;
  run.translate("");
  y2eTranslator::y2eRun r = run.run();
  auto& b = built.b;
  eAnonymousTypeVariableInfo::resetCount(run.c.treeContext);
  List<const eTree::eTypeExpression*> types = y2eTranslator::translateTypeExpression_list(
      r, built.list({b.mk_TypeVariableExpression(built.name(u"_", built.at(3))),
                     b.mk_GlobalTypeVariableExpression(built.name(u"_", built.at(7))),
                     b.mk_GlobalTypeVariableExpression(built.name(u"T", built.at(9)))}));
  std::vector<uint32_t> numbers;
  for (const eTree::eTypeExpression* type : types) {
    const eTree::eTypeVariable* variable = type->as<eTree::eTypeExpression::typeVariable>()->variable;
    if (auto* anonymous = variable->as<eTree::eTypeVariable::anonymous>())
      numbers.push_back(anonymous->info->_getSequenceNumber());
    else
      EXPECT_TRUE(variable->as<eTree::eTypeVariable::name>()->prefixed);
  }
  EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(run.findings(), Findings{"150 1:7 Syntax error"});
}

// A constant without a type gets a fresh type meta-variable.
TEST(TypeExpressions, PlaceHolder) {
  yTree::testing::BuilderFixture built;
  TypesRun run;
  run.translate("");
  y2eTranslator::y2eRun r = run.run();
  const eTree::eTypeExpression* first = y2eTranslator::translateTypeExpression_placeHolder(r, built.b.mk_NoneTypeExpression());
  const eTree::eTypeExpression* second = y2eTranslator::translateTypeExpression_placeHolder(r, built.b.mk_NoneTypeExpression());
  ASSERT_TRUE(first->as<eTree::eTypeExpression::typeMetaVariable>() && second->as<eTree::eTypeExpression::typeMetaVariable>());
  EXPECT_NE(first, second);
  EXPECT_TRUE(y2eTranslator::translateTypeExpression(r, built.b.mk_NoneTypeExpression())
                  ->as<eTree::eTypeExpression::noTypeExpression>());
}

// Where the grammar refuses an ellipsis (before the last argument, as a
// type argument or a return value) translation reports c279. With a flow
// pattern the calling convention is read before the arguments, without
// one after them; only the first flow pattern counts.
TEST(ArrowTypes, OrderOfMessagesAndEllipsisPlaces) {
  yTree::testing::BuilderFixture built;
  auto& b = built.b;
  auto ellipsis = [&](unsigned column) { return b.mk_EllipsisFormalArgument(built.at(column)); };
  List<const yTree::yFormalArgument*> arguments = built.list(
      {ellipsis(2), built.arg(b.mk_TypeApplicationExpression(built.at(10, 20), built.type(u"list", built.at(10)),
                                                             built.list({ellipsis(15)})))});
  const yTree::yReturnValue* result = b.mk_ReturnValue(ellipsis(25));
  const yTree::yCallingConvention* fastcall = b.mk_CallingConvention(built.at(40), u"fastcall", u"fastcall");
  auto flows = [&](unsigned column) {
    return b.mk_FlowPatternItem(built.at(column), built.list({b.mk_SimpleFlow(built.at(column + 1), u"i")}));
  };
  const yTree::yTypeExpression* withFlows = b.mk_ArrowTypeExpression(
      built.at(1, 50), arguments, result,
      b.mk_PredicateProperty(b.mk_DefaultMode(), built.list({flows(30), flows(35)}), fastcall, b.mk_DummyTerm()));
  const yTree::yTypeExpression* withoutFlows = b.mk_ArrowTypeExpression(
      built.at(1, 50), arguments, result, b.mk_PredicateProperty(b.mk_DefaultMode(), {}, fastcall, b.mk_DummyTerm()));
  TypesRun run;
  run.translate("");
  y2eTranslator::y2eRun r = run.run();
  const eTree::eTypeExpression* first = y2eTranslator::translateTypeExpression(r, withFlows);
  EXPECT_EQ(run.findings(), (Findings{"162 1:40 Unknown calling convention: 'fastcall'",
                                      "279 1:2 Illegal usage of ellipsis", "279 1:15 Illegal usage of ellipsis",
                                      "257 1:30 The flow pattern '(i)' has a wrong number of arguments",
                                      "279 1:25 Illegal usage of ellipsis"}));
  y2eTranslator::translateTypeExpression(r, withoutFlows);
  EXPECT_EQ(run.findings(), (Findings{"279 1:2 Illegal usage of ellipsis", "279 1:15 Illegal usage of ellipsis",
                                      "162 1:40 Unknown calling convention: 'fastcall'",
                                      "279 1:25 Illegal usage of ellipsis"}));
  auto* arrow = first->as<eTree::eTypeExpression::arrowType>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->result->as<eTree::eTypeExpression::noTypeExpression>());
  EXPECT_TRUE(arrow->arguments->list().front()->as<eTree::eTypeExpression::noTypeExpression>());
}

// The fatal forms: a qualified name qualified again, an application of
// something that is no name. Each stops the file with c150.
TEST(TypeExpressions, FatalSyntaxErrors) {
  yTree::testing::BuilderFixture built;
  auto& b = built.b;
  const yTree::yScopeExpr* scope = b.mk_ScopeExpr(built.list({built.name(u"s", built.at(1))}));
  const yTree::yTypeName* inner = b.mk_QualifiedTypeName(scope, b.mk_SimpleTypeName(built.name(u"t", built.at(8))));
  const yTree::yTypeExpression* twice =
      b.mk_TypeNameExpression(b.mk_QualifiedTypeName(b.mk_ScopeExpr(built.list({built.name(u"r", built.at(4))})), inner));
  const yTree::yTypeExpression* applied = b.mk_TypeApplicationExpression(
      built.at(5, 12), b.mk_TypeVariableExpression(built.name(u"A", built.at(5))),
      built.list({built.arg(built.type(u"integer"))}));
  for (const yTree::yTypeExpression* type : {twice, applied}) {
    TypesRun run;
    run.translate("");
    y2eTranslator::y2eRun r = run.run();
    EXPECT_THROW(y2eTranslator::translateTypeExpression(r, type), zrk::Exception);
    Findings found = run.findings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].starts_with("150 1:")) << found[0];
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
