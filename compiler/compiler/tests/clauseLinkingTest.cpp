// The clause families of whole programs after semantic analysis: each
// linked to the declaration it implements (object and class members
// alike), copies for further declarations, and the reports of clauses
// that cannot be linked or cannot be had.
#include <algorithm>

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/compiler/tests/compiledUnit.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

class clauseLinking : public compiledUnit {
 protected:
  // The families of the implementation by the name of their first clause.
  std::vector<const eClassImplementation::clauseFamily*> families(eClassImplementation& implementation,
                                                                   std::u16string_view name) {
    std::vector<const eClassImplementation::clauseFamily*> found;
    for (const auto& family : implementation.getClauseFamily_nd())
      if (!family.empty() && family.front()->name->string == name) found.push_back(&family);
    return found;
  }
  static const eMemberInfo* memberOf(const eClause* clause) {
    const eMemberDeclaration* member = clause->info->_tryGetMemberDeclaration();
    return member ? eTools::getMemberInfo(member) : nullptr;
  }
};

TEST_F(clauseLinking, ObjectAndClassClausesKnowTheirDeclarations) {
  compile(
      "interface shape\npredicates\n    area : () -> integer Area.\nend interface shape\n\n"
      "class square : shape\nconstructors\n    new : ().\npredicates\n    count : () -> integer Count.\n"
      "end class square\n\n"
      "implement square\nfacts\n    side : integer := 2.\npredicates\n    double : (integer X) -> integer Y.\n"
      "clauses\n    new().\n    area() = double(side).\n    double(X) = 2 * X.\n    count() = 1.\n"
      "end implement square\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& square = implementation(u"square");
  struct Expected {
    std::u16string_view name;
    eMemberKind kind;
  };
  for (Expected expected : {Expected{u"new", eMemberKind::objectMember}, Expected{u"area", eMemberKind::objectMember},
                            Expected{u"double", eMemberKind::objectMember}, Expected{u"count", eMemberKind::classMember}}) {
    auto found = families(square, expected.name);
    ASSERT_EQ(found.size(), 1u) << toUtf8(std::u16string(expected.name));
    const eClause* clause = found.front()->front();
    const eMemberInfo* member = memberOf(clause);
    ASSERT_NE(member, nullptr) << toUtf8(std::u16string(expected.name));
    EXPECT_EQ(member->originalName(), expected.name);
    EXPECT_EQ(member->memberKind(), expected.kind) << toUtf8(std::u16string(expected.name));
    EXPECT_EQ(clause->info->isObjectMember(), expected.kind == eMemberKind::objectMember);
    EXPECT_NE(clause->info->getTypeSubstitution(), nullptr);
  }
  // A local member keeps its first clause; an interface member's is kept by
  // the implementation.
  const eClause* doubleClause = families(square, u"double").front()->front();
  EXPECT_EQ(memberOf(doubleClause)->localMemberFirstClauseOpt(), doubleClause->info);
  const eClause* areaClause = families(square, u"area").front()->front();
  EXPECT_EQ(square.tryGetSupportedPredicateFirstClause(areaClause->info->_tryGetMemberDeclaration()), areaClause->info);
}

// One family for a predicate three interfaces declare: linked to the first
// declaration the look-up gives, a copy for the second and a copy of the
// copy for the third, appended in that order with clone family numbers one
// and two above the first.
TEST_F(clauseLinking, CopiesForFurtherDeclarations) {
  compile(
      "interface a\npredicates\n    p : (integer X).\nend interface a\n\n"
      "interface b\npredicates\n    p : (integer X).\nend interface b\n\n"
      "interface e\npredicates\n    p : (integer X).\nend interface e\n\n"
      "class c : a\nconstructors\n    new : ().\nend class c\n\n"
      "implement c\n    supports b, e\nclauses\n    new().\n    p(_) :- succeed.\n    p(1).\nend implement c\n");
  EXPECT_EQ(messages(), "");
  eClassImplementation& c = implementation(u"c");
  auto found = families(c, u"p");
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[1], &c.getClauseFamily_nd()[c.getClauseFamily_nd().size() - 2]) << "the copies come last";
  // In the order the clause look-up gives the declarations.
  const declSubstList declarations = predicateLookUp::_getPredicatesAndFactsAndPropertiesForClause(found[0]->front(), c);
  ASSERT_EQ(declarations.size(), 3u);
  std::vector<std::u16string> scopes;
  for (size_t i = 0; i < found.size(); ++i) {
    ASSERT_EQ(found[i]->size(), 2u);
    for (const eClause* clause : *found[i]) {
      EXPECT_EQ(clause->info->_tryGetMemberDeclaration(), declarations[i]->member);
      EXPECT_EQ(clause->info->getTypeSubstitution(), declarations[i]->substitution);
      EXPECT_EQ(clause->info->cloneFamilyNumber(), (*found[0])[0]->info->cloneFamilyNumber() + i);
    }
    scopes.push_back(eScopeSupport::scopeObject(&memberOf(found[i]->front())->ownScope())->message());
  }
  std::sort(scopes.begin(), scopes.end());
  EXPECT_EQ(scopes, (std::vector<std::u16string>{u"a", u"b", u"e"}));
  EXPECT_NE((*found[1])[1], (*found[0])[1]) << "a copy has clauses of its own";
}

// The same interface predicate reached along two paths is one declaration:
// one link, no copy.
TEST_F(clauseLinking, OneDeclarationReachedTwiceIsLinkedOnce) {
  compile(
      "interface base\npredicates\n    p : ().\nend interface base\n\n"
      "interface left\n    supports base\nend interface left\n\n"
      "interface right\n    supports base\nend interface right\n\n"
      "class c : left\nconstructors\n    new : ().\nend class c\n\n"
      "implement c\n    supports right\nclauses\n    new().\n    p().\nend implement c\n");
  EXPECT_EQ(messages(), "");
  auto found = families(implementation(u"c"), u"p");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(memberOf(found[0]->front()), nullptr);
}

}  // namespace
}  // namespace zrk::compiler::testing
