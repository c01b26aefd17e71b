// Named terms visited through the clause-term visitor in a unit built
// directly: the arity decides the look-up (c229 naming the arities that
// exist, with a see-also at each), finalize() is refused, bare calls
// become applications; terms linked for later phases with the linker
// cleared; wrap presenters made for a class implementation's domains.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/MemberLinking/tests/compilationFixture.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class namedTermLinkingTest : public compilationUnitTest {
 protected:
  namedTermLinkingTest() {
    cu.addClassDeclaration(declaration);
    cu.addClassImplementation(implementation);
    cu.actualizeImplementationsTable();
    implementation.setClassDeclaration(declaration);
    compilation.driver.semanticTree = &cu;
  }
  ~namedTermLinkingTest() override { linker.clear(); }

  // A class predicate of c with `arity` arguments of the built-in
  // "unsigned", returning one when `function`.
  const M* predicate(std::u16string_view name, int32_t arity, uint32_t line, bool function = false) {
    std::vector<const eTypeExpression*> arguments(static_cast<size_t>(arity), unsignedType(line));
    ListBuilder list(ctx.arena());
    for (const eTypeExpression* argument : arguments) list.append(argument);
    auto* type = eTools::mk_arrowType(ctx, at(line), list.list<const eTypeExpression*>(),
                                      function ? unsignedType(line) : eTree::noTypeExpression(),
                                      predicateMode::pm_procedure, CallingConvention::cc_zarnik);
    auto* member = make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line), arity, intern(name), name, declaration,
                                                                type, eMemberKind::classMember));
    declaration.addMember(member);
    return member;
  }
  const eTypeExpression* unsignedType(uint32_t line) {
    return make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(line)),
                                                  make<eScopeExprOpt::noScope>(ctx), intern(u"unsigned"), u"unsigned"));
  }
  const eTerm* name(std::u16string_view text, uint32_t line) {
    return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(line)), make<eScopeExprOpt::noScope>(ctx),
                                  make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(line)), intern(text), text));
  }
  // In a clause of the implementation, as the clause loop sets it.
  void inClause() {
    linker.initiate(cu);
    linker.setCurrentScope(&implementation);
    linker.setClauseInfo(eClauseInfo::_new(ctx, at(30)));
  }
  // The term visited with the arity an application gives its functor.
  const eTerm* visitAsFormula(const eTerm* term, int32_t arity) {
    linker.currentArity = arity;
    const eTerm* visited = linker._visit_eTerm(term, emptyInState()).second;
    linker.currentArity = -1;
    return visited;
  }
  // Each message, then its see-alsos as "see <line>".
  Lines messagesWithSeeAlso() {
    compilation.messages.flush();
    Lines lines;
    for (const Msg& m : compilation.messages.collected()) {
      lines.push_back(std::to_string(m.code) + " " + std::to_string(syntax::lineOf(m.cursor.start)) + " " +
                      toUtf8Lossy(m.text));
      for (const syntax::shortCursor& also : m.seeAlso) lines.push_back("see " + std::to_string(syntax::lineOf(also.start)));
    }
    return lines;
  }

  eClassDeclaration& declaration = classDeclaration(u"c", 2);
  eClassImplementation& implementation = *eClassImplementation::_new(ctx, scopeExpr(u"c", 3), at(3), {});
  scopeLinker& linker = compilation.linker;
};

TEST_F(namedTermLinkingTest, AnUndeclaredArityNamesTheArityThatExist) {
  predicate(u"p", 1, 5);
  predicate(u"p", 2, 6);
  inClause();
  visitAsFormula(name(u"p", 20), 3);
  EXPECT_EQ(messagesWithSeeAlso(),
            (Lines{"229 20 Undeclared identifier 'p/3', the identifier is known as 'p/1' in the class 'c', 'p/2' in "
                   "the class 'c'",
                   "see 5", "see 6"}));
}

TEST_F(namedTermLinkingTest, TheFoundDeclarationsAreStored) {
  const M* p1 = predicate(u"p", 1, 5);
  predicate(u"p", 2, 6);
  inClause();
  const eTerm* visited = visitAsFormula(name(u"p", 20), 1);
  EXPECT_EQ(messagesWithSeeAlso(), Lines{});
  List<const eMemberDeclaration*> found =
      visited->as<eTerm::namedTerm>()->selector->info->_getMemberDeclarationList();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front(), p1);
}

TEST_F(namedTermLinkingTest, FinalizeIsRefusedOnlyWithAnEmptyArgumentList) {
  predicate(u"finalize", 1, 5);
  inClause();
  visitAsFormula(name(u"finalize", 20), 1);
  visitAsFormula(name(u"finalize", 21), 0);
  Lines lines = messagesWithSeeAlso();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "289 21 The predicate 'finalize' cannot be called explicitly from a program code");
}

TEST_F(namedTermLinkingTest, ABareCallBecomesAnApplicationAPredicateValueStays) {
  predicate(u"r", 0, 5);
  inClause();
  const eTerm* statement = visitAsFormula(name(u"r", 20), -1);
  auto* application = statement->as<eTerm::termApplication>();
  ASSERT_NE(application, nullptr);
  EXPECT_TRUE(application->arguments.empty());
  EXPECT_NE(application->function->as<eTerm::namedTerm>(), nullptr);
  EXPECT_EQ(messagesWithSeeAlso(), Lines{});
  const eTerm* value = linker._visit_expression(name(u"r", 21), true, emptyInState()).second;
  EXPECT_NE(value->as<eTerm::namedTerm>(), nullptr);
}

TEST_F(namedTermLinkingTest, AFunctionUsedAsAGoalIsReportedWithItsPlace) {
  predicate(u"f", 0, 5, true);
  inClause();
  visitAsFormula(name(u"f", 20), 0);
  EXPECT_EQ(messagesWithSeeAlso(), (Lines{"503 20 Expression is used where a formula is expected", "see 5"}));
}

TEST_F(namedTermLinkingTest, OutsideThePhaseTheLinkerIsInitiatedAndClearedAgain) {
  predicate(u"f", 0, 5, true);
  ASSERT_FALSE(linker.isInitiated());
  const eTerm* linked = _link_Term_outside(compilation, name(u"f", 20), implementation, true);
  EXPECT_FALSE(linker.isInitiated());
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  EXPECT_EQ(linked->as<eTerm::namedTerm>()->selector->info->_getMemberDeclarationList().size(), 1u);
  _link_Term_outside(compilation, name(u"nosuch", 21), implementation, false);
  EXPECT_FALSE(linker.isInitiated());
  EXPECT_EQ(messagesWithSeeAlso(), Lines{"229 21 Undeclared identifier 'nosuch'"});
}

TEST_F(namedTermLinkingTest, WithoutAScopeANameIsLookedUpInTheGlobalClass) {
  linker.initiate(cu);
  const eTerm* visited = linker._visit_expression(name(u"nosuch", 22), true, emptyInState()).second;
  EXPECT_NE(visited->as<eTerm::namedTerm>(), nullptr);
  EXPECT_EQ(messagesWithSeeAlso(), Lines{"229 22 Undeclared identifier 'nosuch'"});
}

TEST_F(namedTermLinkingTest, AClassPresenterOfADomainGetsAWrapPresenter) {
  auto* domainInfo = eDomainInfo::_new(ctx, at(7), 0, intern(u"d"), u"d", declaration, unsignedType(7));
  declaration.addDomain(make<M::domain>(ctx, domainInfo, List<const eTypeVariable*>{}));
  const M* presenter = predicate(u"show", 2, 8);
  domainInfo->presenterOpt(presenter->as<M::predicate>()->info);
  declaration.domainWithWrappedPresenterList({domainInfo});
  linker.initiate(cu);
  link_scopeAndMemberAttributes(linker, true);
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  std::vector<const eMemberDeclaration*> wraps = implementation.getMemberDeclaration_nd(intern(u"wrap$show"), 2);
  ASSERT_EQ(wraps.size(), 1u);
  EXPECT_EQ(eTools::getMemberInfo(wraps.front())->originalName(), u"wrap$show");
  EXPECT_EQ(domainInfo->presenterOpt(), wraps.front()->as<M::predicate>()->info);
  ASSERT_EQ(implementation.getClauseFamily_nd().size(), 1u);
  const eClause* clause = implementation.getClauseFamily_nd().front().front();
  EXPECT_EQ(clause->head.size(), 2u);
  auto* body = clause->body->as<eTerm::andTerm>();
  ASSERT_NE(body, nullptr) << "the term converted to the domain, then the call";
  EXPECT_NE(body->first->as<eTerm::bind>(), nullptr);
  auto* call = body->second->as<eTerm::termApplication>();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(messagesWithSeeAlso(), Lines{});
}

}  // namespace
}  // namespace zrk::compiler::testing
