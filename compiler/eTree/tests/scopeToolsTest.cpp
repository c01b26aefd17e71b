// What the toolbox asks of scopes: the scope a scope expression denotes,
// scope equality by link and by name, scope dependencies, the first clause
// of a predicate in an implementation, and the texts that name scopes and
// their members (namespace path, type parameters under a substitution).
#include <gtest/gtest.h>

#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Tools/scopeDependencies.h"
#include "compiler/eTree/Tools/scopeExpressions.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::testing {
namespace {

class scopeToolsTest : public unitTest {
 protected:
  List<const eTypeExpression*> parameters(std::initializer_list<std::u16string_view> names) {
    ListBuilder b(ctx.arena());
    for (std::u16string_view name : names) b.append(parameter(name));
    return b.list<const eTypeExpression*>();
  }
  std::vector<std::pair<eScopeSupport*, uint32_t>> dependencies(const eScopeSupport& scope) {
    std::vector<std::pair<eScopeSupport*, uint32_t>> all;
    for (const auto& [used, at] : scope.getDependencyFromScope_nd()) all.emplace_back(used, syntax::lineOf(at.start()));
    return all;
  }
};

TEST_F(scopeToolsTest, AScopeExpressionDenotesItsLinkedScope) {
  eInterfaceDefinition& i = interface(u"i");
  eClassDeclaration& c = classDecl(u"c");
  const eScopeExpr* unlinked = written(u"i");
  EXPECT_EQ(eTools::getScopeInfo(unlinked), unlinked->info);
  EXPECT_EQ(eTools::tryGetScopeFromScopeExpr(unlinked), nullptr);
  EXPECT_EQ(eTools::tryScopeExpr2Interface(unlinked), nullptr);
  EXPECT_EQ(internalErrorOf([&] { eTools::getScopeFromScopeExpr(unlinked); }), u"Internal error: Scope is not set");
  EXPECT_EQ(internalErrorOf([&] { eTools::scopeExpr2ObjectType(ctx, unlinked); }),
            u"Internal error: Scope is not set");

  const eScopeExpr* toI = refer(i, makeList(ctx.arena(), {integer()}));
  EXPECT_EQ(&eTools::getScopeFromScopeExpr(toI), &i);
  EXPECT_EQ(eTools::tryScopeExpr2Interface(toI), &i);
  EXPECT_EQ(eTools::tryScopeExpr2Class(toI), nullptr);
  EXPECT_EQ(&eTools::scopeExpr2Interface(toI), &i);
  EXPECT_EQ(internalErrorOf([&] { eTools::scopeExpr2Class(toI); }), u"Internal error: Is not a class");
  auto* object = eTools::scopeExpr2ObjectType(ctx, toI)->as<T::objectType>();
  ASSERT_TRUE(object);
  EXPECT_EQ(object->scope, static_cast<const eScope*>(&i));
  EXPECT_EQ(object->arguments.cells(), toI->arguments.cells());

  const eScopeExpr* toC = refer(c);
  EXPECT_EQ(eTools::tryScopeExpr2Class(toC), &c);
  EXPECT_EQ(&eTools::scopeExpr2Class(toC), &c);
  EXPECT_EQ(internalErrorOf([&] { eTools::scopeExpr2Interface(toC); }), u"Internal error: Is not an interface");
}

TEST_F(scopeToolsTest, EqualityByLinkAndByName) {
  eInterfaceDefinition& i = interface(u"i");
  eInterfaceDefinition& j = interface(u"j");
  const eScopeExpr* a = written(u"i");
  const eScopeExpr* b = written(u"i");
  EXPECT_FALSE(eTools::isEqual_eScopeExpr_byInfo(a, b)) << "unlinked, though spelled the same";
  EXPECT_TRUE(eTools::isEqual_eScopeExpr_byName(a, b));
  EXPECT_FALSE(eTools::isEqual_byInfo_eScopeExpr_eScope(a, i));

  const eScopeExpr* toI = refer(i);
  EXPECT_TRUE(eTools::isEqual_eScopeExpr_byInfo(toI, refer(i)));
  EXPECT_FALSE(eTools::isEqual_eScopeExpr_byInfo(toI, refer(j)));
  EXPECT_FALSE(eTools::isEqual_eScopeExpr_byInfo(toI, a));
  EXPECT_TRUE(eTools::isEqual_byInfo_eScopeExpr_eScope(toI, i));
  EXPECT_FALSE(eTools::isEqual_byInfo_eScopeExpr_eScope(toI, j));

  std::vector<const eScopeExpr*> list = {a, refer(j), refer(i)};
  EXPECT_TRUE(eTools::isMemberOf_eScopeExpr_list(toI, list));
  EXPECT_TRUE(eTools::isMemberOf_eScope_eScopeExpr_list(i, list));
  EXPECT_FALSE(eTools::isMemberOf_eScopeExpr_list(toI, std::vector<const eScopeExpr*>{a, refer(j)}));
  EXPECT_FALSE(eTools::isMemberOf_eScope_eScopeExpr_list(i, makeList(ctx.arena(), {a})));
}

TEST_F(scopeToolsTest, EqualityByNameAndArity) {
  auto* generic = eInterfaceDefinition::_new(ctx, scopeExpr(u"g", path({u"\\"}), parameters({u"T"})), at(90, 1), {});
  auto* twice = eInterfaceDefinition::_new(ctx, scopeExpr(u"g", {}, parameters({u"T", u"U"})), at(90, 1), {});
  struct row {
    const char* what;
    const eScopeExpr* reference;
    eScopeSupport* scope;
    bool equal;
  };
  const List<const eTypeExpression*> one = makeList(ctx.arena(), {integer()});
  const row rows[] = {
      {"one argument, one parameter, empty path against the root path", scopeExpr(u"g", {}, one), generic, true},
      {"the root path on both sides", scopeExpr(u"G", path({u"\\"}), one), generic, true},
      {"one argument, two parameters", scopeExpr(u"g", {}, one), twice, false},
      {"no argument, one parameter", scopeExpr(u"g"), generic, false},
      {"another namespace", scopeExpr(u"g", path({u"n"}), one), generic, false},
      {"another name", scopeExpr(u"h", {}, one), generic, false},
  };
  for (const row& r : rows)
    EXPECT_EQ(eTools::isEqual_byNameAndArity_eScopeExpr_eScope(r.reference, *r.scope), r.equal) << r.what;
}

TEST_F(scopeToolsTest, ATypeArgumentDependingOnAClassParameter) {
  EXPECT_FALSE(eTools::scopeExpressionOptDependsFromGenericClassParameter(ctx, make<eScopeExprOpt::noScope>(ctx)));
  auto* plain = make<eScopeExprOpt::scope>(ctx, scopeExpr(u"g", {}, makeList(ctx.arena(), {integer()})));
  EXPECT_FALSE(eTools::scopeExpressionOptDependsFromGenericClassParameter(ctx, plain));
  auto* dependent = make<eScopeExprOpt::scope>(ctx, scopeExpr(u"g", {}, parameters({u"T"})));
  EXPECT_TRUE(eTools::scopeExpressionOptDependsFromGenericClassParameter(ctx, dependent));
}

TEST_F(scopeToolsTest, ScopeDependenciesKeepTheFirstCursorAndNeverTheScopeItself) {
  eClassImplementation& user = implementation(u"u");
  eClassDeclaration& c = classDecl(u"c", {}, 3);
  eInterfaceDefinition& i = interface(u"i", {}, 4);
  eTools::addScopeDependency_eScope(user, at(20, 1), user);
  EXPECT_TRUE(dependencies(user).empty());
  eTools::addScopeDependency_eScope(user, at(21, 1), c);
  eTools::addScopeDependency_eScope(user, at(22, 1), c);
  EXPECT_EQ(dependencies(user), (std::vector<std::pair<eScopeSupport*, uint32_t>>{{&c, 21}}));

  // A member: on its scope at its declaration; a member of the global
  // class of an object type: on the type's interface.
  eClassImplementation& other = implementation(u"v");
  eTools::addScopeDependency_eMemberDeclaration(other, predicate(c, u"p", 0, 12));
  auto* global = make<M::constant>(ctx, eConstantInfo::_new(ctx, at(13, 1), folded(u"k"), u"k", this->global,
                                                            i.mkObjectType(), eTree::noTerm()));
  eTools::addScopeDependency_eMemberDeclaration(other, global);
  eTools::addScopeDependency_eMemberDeclaration(other, constant(this->global, u"n", 14));
  // In the order the scopes were made.
  EXPECT_EQ(dependencies(other),
            (std::vector<std::pair<eScopeSupport*, uint32_t>>{{&this->global, 14}, {&c, 12}, {&i, 13}}));
}

TEST_F(scopeToolsTest, TheFirstClauseOfAPredicate) {
  eClassImplementation& m = implementation(u"m");
  const eClause* first = clause(u"p", 2);
  m.addClauseFamily({clause(u"f", 2, true)});
  m.addClauseFamily({first, clause(u"p", 2)});
  m.addClauseFamily({});
  EXPECT_EQ(eTools::tryLookupPredicateFirstClauseInfo(intern(u"p"), 2, eEllipsis::noEllipsis, m), first->info);
  EXPECT_EQ(eTools::tryLookupPredicateFirstClauseInfo(intern(u"p"), 1, eEllipsis::noEllipsis, m), nullptr);
  EXPECT_EQ(eTools::tryLookupPredicateFirstClauseInfo(intern(u"p"), 2, eEllipsis::ellipsis, m), nullptr);
  EXPECT_EQ(eTools::tryLookupPredicateFirstClauseInfo(intern(u"f"), 2, eEllipsis::noEllipsis, m), nullptr)
      << "a function's family is not a predicate's";
}

TEST_F(scopeToolsTest, TextsOfScopesAndTheirMembers) {
  eClassDeclaration& plain = classDecl(u"Plain", path({u"\\", u"A", u"b"}));
  auto* generic = eInterfaceDefinition::_new(ctx, scopeExpr(u"List", path({u"n"}), parameters({u"T", u"U"})),
                                             at(90, 1), {});
  EXPECT_EQ(text(eTools::scope2NameArity(plain)), "A\\b\\Plain");
  EXPECT_EQ(text(eTools::scope2NameArity(*generic)), "n\\List/2");
  EXPECT_EQ(eTools::scope2DeclarationName(plain), intern(u"\\a\\b\\plain"));
  EXPECT_EQ(eTools::scope2DeclarationName(*classDecl(u"Top").isClassDeclaration()), intern(u"top"));

  const M* p = predicate(plain, u"p", 2);
  const M* q = predicate(*generic, u"q", 1);
  EXPECT_EQ(text(eTools::member2Message(p)), "A\\b\\Plain::p/2");
  EXPECT_EQ(text(eTools::member2Message(q)), "n\\List{@T,@U}::q/1");
  typeSubstitution* substitution = generic->getTypeSubstitution(makeList(ctx.arena(), {integer(), integer()}));
  EXPECT_EQ(text(eTools::member2Message(q, *substitution)), "n\\List{test::integer,test::integer}::q/1");
  EXPECT_EQ(text(eTools::qualifyName(*generic, u"x", *substitution)), "n\\List{test::integer,test::integer}::x");
  EXPECT_EQ(text(eTools::qualifyName(global, u"x", *substitution)), "x");
  EXPECT_EQ(text(eTools::member2Message(constant(global, u"k"), *substitution)), "k");
}

}  // namespace
}  // namespace zrk::compiler::testing
