// The clause-term loop (each clause rebuilt, the clause context reset
// after the families, type-expression terms allowed only in heads of
// internal predicates) and the member passes (domains in two groups,
// delayed predicates joining the name tables).
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/MemberLinking/tests/compilationFixture.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class clauseAndPassesTest : public compilationUnitTest {
 protected:
  clauseAndPassesTest() {
    cu.addClassDeclaration(declaration);
    cu.addClassImplementation(implementation);
    cu.actualizeImplementationsTable();
    linker.initiate(cu);
  }
  ~clauseAndPassesTest() override { linker.clear(); }

  const eTerm* succeed(uint32_t line) {
    return make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new_succeed(ctx, at(line), true));
  }
  const eClause* clause(std::u16string_view name, uint32_t line) {
    return make<eClause>(ctx, eClauseInfo::_new(ctx, at(line)),
                         make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(line)), intern(name), name),
                         List<const eTerm*>{}, eTree::noTerm(), succeed(line));
  }

  eClassDeclaration& declaration = classDeclaration(u"c", 2);
  eClassImplementation& implementation = *eClassImplementation::_new(ctx, scopeExpr(u"c", 3), at(3), {});
  scopeLinker& linker = compilation.linker;
};

TEST_F(clauseAndPassesTest, ClausesAreRebuiltAndTheContextReset) {
  const eClause* first = clause(u"p", 10);
  const eClause* second = clause(u"p", 11);
  implementation.addClauseFamily({first, second});
  implementation.addClauseFamily({clause(u"q", 12)});
  linkAllClauseTerms(linker);
  const auto& families = implementation.getClauseFamily_nd();
  ASSERT_EQ(families.size(), 2u);
  ASSERT_EQ(families[0].size(), 2u);
  EXPECT_EQ(families[0][0]->info, first->info);
  // The body is rebuilt: nothing taken out, the same succeed term.
  ASSERT_EQ(families[0][0]->body->kind, eTerm::Kind::succeedTerm);
  EXPECT_EQ(families[0][0]->body->as<eTerm::succeedTerm>()->info, first->body->as<eTerm::succeedTerm>()->info);
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  EXPECT_EQ(linker.tryGetClauseInfo(), nullptr);
  EXPECT_FALSE(linker.currentClauseNameOpt.has_value());
  EXPECT_TRUE(linker.ignoredClauseAttributes_forOnUseCheck.empty());
  EXPECT_TRUE(linker.factTerm_nd.empty());
}

TEST_F(clauseAndPassesTest, TypeExpressionTermsInHeadsOfInternalPredicatesOnly) {
  eClauseInfo* plain = eClauseInfo::_new(ctx, at(13));
  EXPECT_TRUE(_getIsDisabled_teTerm_clauseArguments(*plain)) << "no member";
  const M* user = predicateOfUnknown(implementation, u"u", u"x", 14);
  plain->setMemberDeclaration(user);
  EXPECT_TRUE(_getIsDisabled_teTerm_clauseArguments(*plain));
  eTools::getMemberInfo(user)->isInternal(true);
  EXPECT_FALSE(_getIsDisabled_teTerm_clauseArguments(*plain));
}

TEST_F(clauseAndPassesTest, CombiningLeavesNoTermOut) {
  const eTerm* body = succeed(15);
  EXPECT_EQ(_combineTermAndState(linker, body, emptyInState()), body);
  state around = emptyOutState();
  around.prefixTerm = succeed(16);
  around.suffixTerm = succeed(17);
  const eTerm* combined = _combineTermAndState(linker, body, around);
  auto* outer = combined->as<eTerm::andTerm>();
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->second, around.suffixTerm);
  auto* inner = outer->first->as<eTerm::andTerm>();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->first, around.prefixTerm);
  EXPECT_EQ(inner->second, body);
}

TEST_F(clauseAndPassesTest, DelayedPredicatesJoinTheNameTables) {
  // A predicate whose type is a domain name waits until its domain is
  // linked; the member pass links it and adds it to the names table.
  auto* arrow = eTools::mk_arrowType(ctx, at(18), {}, eTree::noTypeExpression(), predicateMode::pm_procedure,
                                     CallingConvention::cc_zarnik);
  const M* domain = make<M::domain>(ctx, eDomainInfo::_new(ctx, at(18), 0, intern(u"pd"), u"pd", declaration, arrow),
                                    List<const eTypeVariable*>{});
  declaration.addDomain(domain);
  auto* delayed = make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(19), -1, intern(u"d"), u"d", declaration,
                                                               eTools::mk_typeName(ctx, at(19), domain),
                                                               eMemberKind::classMember));
  declaration.addMember_withCheck(delayed);
  ASSERT_EQ(declaration.getDelayed_nd().size(), 1u);
  scopeEnumerator declarations = [this] { return std::vector<eScopeSupport*>{&declaration}; };
  EXPECT_TRUE(_link_UsualDomains(linker, declarations));
  link_MembersExceptFactsAndUsualDomains(linker, declarations);
  EXPECT_TRUE(declaration.getDelayed_nd().empty());
  EXPECT_EQ(declaration.getNonDomain_nd(intern(u"d"), 0).size(), 1u);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
}

}  // namespace
}  // namespace zrk::compiler::testing
