// The clause-term visitor on terms built directly: the conjunction and
// disjunction rebuilds, term references, the application context the name
// look-up reads, the fixed return type of a to-term conversion, and the
// ignored type-expression operators of two arguments.
#include <gtest/gtest.h>

#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/reservedTerms.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"

namespace zrk::compiler::testing {
namespace {

using semantics::emptyInState;
using semantics::emptyOutState;
using E = eTerm;

class clauseTermVisitorTest : public linkTest {
 protected:
  clauseTermVisitorTest() {
    cu.addClassDeclaration(declaration);
    cu.addClassImplementation(implementation);
    linker.initiate(cu);
    linker.setCurrentScope(&implementation);
  }
  ~clauseTermVisitorTest() override { linker.clear(); }

  const E* name(std::u16string_view text, uint32_t line) {
    auto* selector = make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(line, 5)), folded(text), text);
    return make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(line, 5)), make<eScopeExprOpt::noScope>(ctx), selector);
  }
  const E* call(std::u16string_view text, List<const E*> arguments, uint32_t line) {
    return make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(line, 5)), name(text, line), arguments);
  }
  const E* variable(std::u16string_view text, uint32_t line) {
    return make<E::location>(ctx, eTermInfo::_new(ctx, at(line, 9)),
                             make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at(line, 9)), folded(text),
                                                           text));
  }

  eClassDeclaration& declaration = newC(u"c");
  eClassImplementation& implementation = newM(u"c");
};

TEST_F(clauseTermVisitorTest, ConjunctionSidesOfNoTermFoldAway) {
  const E* goal = call(u"p", {}, 3);
  EXPECT_EQ(semantics::_termSimpleAND(ctx, eTree::noTerm(), goal), goal);
  EXPECT_EQ(semantics::_termSimpleAND(ctx, goal, eTree::noTerm()), goal);
  EXPECT_EQ(semantics::_termSimpleAND(ctx, eTree::noTerm(), eTree::noTerm()), eTree::noTerm());
  auto* both = semantics::_termSimpleAND(ctx, goal, call(u"q", {}, 4))->as<E::andTerm>();
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(syntax::lineOf(both->info->getCursor().start()), 3u);
  EXPECT_EQ(syntax::lineOf(both->info->getCursor().end()), 4u);
}

// A disjunction keeps its shape and gets a new information spanning its
// sides; the state comes out as it went in.
TEST_F(clauseTermVisitorTest, DisjunctionIsRebuiltWithSpanningCursor) {
  auto* written = eFormulaInfo::_new(ctx, at(20, 1));
  const E* either = make<E::orTerm>(ctx, written, call(u"p", {}, 5), call(u"q", {}, 6));
  auto [after, visited] = linker._visit_eTerm(either, emptyOutState());
  auto* rebuilt = visited->as<E::orTerm>();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt->info, written);
  EXPECT_EQ(syntax::lineOf(rebuilt->info->getCursor().start()), 5u);
  EXPECT_EQ(syntax::lineOf(rebuilt->info->getCursor().end()), 6u);
  EXPECT_EQ(after, emptyOutState());
}

// Every reference visits the term again and stores the rewritten term
// back, its visit label reset.
TEST_F(clauseTermVisitorTest, TermReferenceStoresTheRewrittenTerm) {
  const E* original = call(u"p", {}, 7);
  auto* reference = eTermReferenceInfo::_private_new(ctx, original);
  reference->visitLabel(99);
  auto [after, visited] = linker._visit_eTerm(make<E::termReference>(ctx, reference), emptyInState());
  ASSERT_NE(visited->as<E::termReference>(), nullptr);
  EXPECT_EQ(visited->as<E::termReference>()->info, reference);
  EXPECT_NE(reference->term(), original);
  EXPECT_EQ(reference->visitLabel(), 0u);
  EXPECT_EQ(after, emptyInState());
}

// toTerm(integer, S) becomes toTerm(S) with integer, linked, as its fixed
// return type.
TEST_F(clauseTermVisitorTest, ToTermCarriesTheFixedReturnType) {
  const E* conversion = call(u"toTerm", eTree::makeList(ctx, {name(u"integer", 8), variable(u"S", 8)}), 8);
  auto [after, visited] = linker._visit_expression(conversion, true, emptyInState());
  auto* application = visited->as<E::termApplication>();
  ASSERT_NE(application, nullptr);
  ASSERT_EQ(application->arguments.size(), 1u);
  EXPECT_NE(application->arguments.front()->as<E::location>(), nullptr);
  const eTypeExpression* fixed = application->info->fixedReturnTypeOpt();
  ASSERT_NE(fixed, nullptr);
  auto* type = fixed->as<T::typeName>();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(declaredDomain(type->name), domainOf(builtinInteger));
  EXPECT_EQ(after, emptyInState());
}

// As a goal toTerm is not reserved: it stays the application written.
TEST_F(clauseTermVisitorTest, ToTermAsGoalIsAnOrdinaryCall) {
  const E* conversion = call(u"toTerm", eTree::makeList(ctx, {name(u"integer", 9), variable(u"S", 9)}), 9);
  auto [after, visited] = linker._visit_eTerm(conversion, emptyInState());
  auto* application = visited->as<E::termApplication>();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->arguments.size(), 2u);
  EXPECT_EQ(application->info->fixedReturnTypeOpt(), nullptr);
}

// While a functor is visited the look-up sees the call context and the
// arity; the arguments are visited with no arity.
TEST_F(clauseTermVisitorTest, ApplicationContextOfTheLookUp) {
  EXPECT_EQ(semantics::_get_parenthesesKind(linker), parenthesesKind::noParentheses);
  EXPECT_EQ(semantics::_get_isObjectKind(linker), isObjectKind::noMatterIsObject);
  linker.currentIsExpression = true;
  EXPECT_EQ(semantics::_get_returnKind(linker, nullptr), returnKind::returnsValue);
  linker.currentIsExpression = false;
  EXPECT_EQ(semantics::_get_returnKind(linker, nullptr), returnKind::returnsVoid);
  auto* fact = eNamedTermInfo::_new(ctx, at(1, 1));
  linker.factTerm_nd.push_back(fact);
  EXPECT_EQ(semantics::_get_returnKind(linker, fact), returnKind::returnsValue);
}

// Two arguments: an ordinary application, not a type operator; one: kept
// for the compile-time evaluation.
TEST_F(clauseTermVisitorTest, TypeOperatorNamesWithTwoArgumentsAreOrdinary) {
  const E* application = call(u"sizeofdomain", eTree::makeList(ctx, {name(u"integer", 10), variable(u"X", 10)}), 10);
  auto [after, visited] = linker._visit_expression(application, true, emptyInState());
  EXPECT_NE(visited->as<E::termApplication>(), nullptr);
  EXPECT_TRUE(linker.typeExprOperators_nd.empty());
  const E* one = call(u"lowerBound", eTree::makeList(ctx, {name(u"integer", 11)}), 11);
  auto [after1, kept] = linker._visit_expression(one, true, emptyInState());
  EXPECT_NE(kept->as<E::termReference>(), nullptr);
  EXPECT_EQ(linker.typeExprOperators_nd.size(), 1u);
}

// An if-then-else value that needs a variable in a condition has nowhere
// to put its formula: c150 at the condition. (The translation puts every
// condition in a cut scope, which keeps its formulas inside.)
TEST_F(clauseTermVisitorTest, IfThenElseValueInAConditionIsASyntaxError) {
  const E* value = make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(12, 9)), call(u"a", {}, 12),
                                           make<E::constant>(ctx, eTermInfo::_new(ctx, at(12, 20)),
                                                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, false})),
                                           make<E::constant>(ctx, eTermInfo::_new(ctx, at(12, 30)),
                                                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{2, false})));
  const E* condition = call(u"q", eTree::makeList(ctx, {value}), 12);
  const E* formula = make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(12, 1)), condition, call(u"a", {}, 13),
                                             call(u"a", {}, 14));
  auto [after, visited] = linker._visit_eTerm(formula, emptyInState());
  EXPECT_NE(visited->as<E::ifThenElseTerm>(), nullptr);
  EXPECT_EQ(after, emptyInState());
  // The fixture declares no predicates: the names a and q are undeclared
  // (c229) besides.
  std::vector<reported> found = reports();
  std::erase_if(found, [](const reported& r) { return r.code == 229; });
  EXPECT_EQ(found, (std::vector<reported>{{150, "Syntax error", 12, {}}}));
}

// p(if A then 1 else 2 end if), q: the formula computing the value goes
// right before the call of p, inside the first conjunct.
TEST_F(clauseTermVisitorTest, ExtractedValueStaysInItsConjunct) {
  const E* value = make<E::ifThenElseTerm>(ctx, eFormulaInfo::_new(ctx, at(15, 9)), call(u"a", {}, 15),
                                           make<E::constant>(ctx, eTermInfo::_new(ctx, at(15, 20)),
                                                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, false})),
                                           make<E::constant>(ctx, eTermInfo::_new(ctx, at(15, 30)),
                                                             make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{2, false})));
  const E* body = make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(15, 1)), call(u"p", eTree::makeList(ctx, {value}), 15),
                                   call(u"q", {}, 16));
  auto [after, visited] = linker._visit_eTerm(body, emptyInState());
  auto* outer = visited->as<E::andTerm>();
  ASSERT_NE(outer, nullptr);
  EXPECT_NE(outer->second->as<E::termApplication>(), nullptr) << "q alone";
  auto* first = outer->first->as<E::andTerm>();
  ASSERT_NE(first, nullptr);
  auto* extracted = first->first->as<E::ifThenElseTerm>();
  ASSERT_NE(extracted, nullptr);
  EXPECT_EQ(extracted->info->termContext(), termContext::tctx_ifThenElseExpression);
  auto* callOfP = first->second->as<E::termApplication>();
  ASSERT_NE(callOfP, nullptr);
  auto* argument = callOfP->arguments.front()->as<E::location>();
  ASSERT_NE(argument, nullptr);
  auto* connected = extracted->then->as<E::unify>();
  ASSERT_NE(connected, nullptr);
  EXPECT_EQ(connected->left->as<E::location>()->value->as<eLocation::variableName>()->symbol,
            argument->value->as<eLocation::variableName>()->symbol);
  EXPECT_EQ(linker.iteClauseVariableCount, 1u);
  EXPECT_EQ(after, emptyInState());
}

// programPoint() as a fact variable's initial value names the fact
// variable; a program's own programPoint/0 keeps it, unless written "::".
TEST_F(clauseTermVisitorTest, ProgramPointOfAFactVariable) {
  auto initialised = [&](const E* value) {
    eFactInfo* fact = eFactInfo::_new_factVariable(ctx, at(17, 5), folded(u"counter"), u"counter", implementation,
                                                   named(u"integer", 17), value, eMemberKind::classMember);
    reservedTermsRewriter::maybeRewriteFactInitValue(ctx, *fact);
    return fact->initValue();
  };
  const E* plain = call(u"programPoint", {}, 17);
  EXPECT_NE(initialised(plain), plain);
  const E* other = call(u"programPoint", eTree::makeList(ctx, {name(u"x", 17)}), 17);
  EXPECT_EQ(initialised(other), other) << "not applied to an empty list";
  predicateOf(implementation, u"programPoint", {}, eMemberKind::classMember, 18);
  EXPECT_EQ(initialised(plain), plain) << "the program's own";
  auto* global = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(17, 5)), List<const eNamespaceName*>{},
                                  intern(u"global"), std::u16string_view{}, List<const eTypeExpression*>{});
  auto* selector = make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(17, 7)), folded(u"programPoint"), u"programPoint");
  const E* qualified = make<E::termApplication>(
      ctx, eApplicationInfo::_new(ctx, at(17, 5)),
      make<E::namedTerm>(ctx, eTermInfo::_new(ctx, at(17, 5)), make<eScopeExprOpt::scope>(ctx, global), selector),
      List<const E*>{});
  EXPECT_NE(initialised(qualified), qualified) << "::programPoint()";
}

// Conjunctions of 100000 goals nested on the left and on the right link in
// a loop (the AddressSanitizer build keeps the stack small), each keeping
// its shape.
TEST_F(clauseTermVisitorTest, LongConjunctionsNestedEitherWay) {
  constexpr int count = 100000;
  for (bool onTheLeft : {true, false}) {
    const E* body = call(u"a", {}, 1);
    for (int i = 1; i < count; ++i) {
      const E* goal = call(u"a", {}, 1);
      body = onTheLeft ? make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), body, goal)
                       : make<E::andTerm>(ctx, eFormulaInfo::_new(ctx, at(1, 1)), goal, body);
    }
    auto [after, visited] = linker._visit_eTerm(body, emptyInState());
    int depth = 0;
    for (auto* conjunction = visited->as<E::andTerm>(); conjunction;
         conjunction = (onTheLeft ? conjunction->first : conjunction->second)->as<E::andTerm>())
      ++depth;
    EXPECT_EQ(depth, count - 1) << (onTheLeft ? "left" : "right");
    EXPECT_EQ(after, emptyInState());
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
