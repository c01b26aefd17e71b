// Member declarations: link names as a table of forms, the linked flag,
// beSilent after a member, and which synonym chains count as predicate
// domains.
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/MemberLinking/tests/compilationFixture.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class memberDeclarationTest : public compilationUnitTest {
 protected:
  memberDeclarationTest() {
    cu.addClassDeclaration(scope);
    linker.initiate(cu);
    linker.setCurrentScope(&scope);
  }
  ~memberDeclarationTest() override { linker.clear(); }

  // The look-up key of a name: lower case (the test names are ASCII).
  static Symbol folded(std::u16string_view name) {
    std::u16string lower(name);
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = c - u'A' + u'a';
    return intern(lower);
  }
  const eTerm* named(std::u16string_view name, const eScopeExprOpt* qualifier = nullptr) {
    return make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(20)),
                                  qualifier ? qualifier : make<eScopeExprOpt::noScope>(ctx),
                                  make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(20)), folded(name), name));
  }
  const eTerm* literal(const eLiteral* value) { return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at(20)), value); }
  const M* stringConstant(eScopeSupport& owner, std::u16string_view name, uint32_t line) {
    return make<M::constant>(ctx, eConstantInfo::_new(ctx, at(line), intern(name), name, owner, eTree::noTypeExpression(),
                                                      literal(make<eLiteral::string>(ctx, u"ext"))));
  }
  // A predicate without arguments with the link name.
  ePredicateInfo& withLinkName(const eTerm* linkName) {
    auto* type = eTools::mk_arrowType(ctx, at(10), {}, eTree::noTypeExpression(), predicateMode::pm_procedure,
                                      CallingConvention::cc_zarnik);
    auto* info = ePredicateInfo::_new(ctx, at(10), 0, intern(u"p"), u"p", scope, type, eMemberKind::classMember);
    info->setLinkName(linkName);
    return *info;
  }

  eClassDeclaration& scope = classDeclaration(u"s", 2);
  scopeLinker& linker = compilation.linker;
};

TEST_F(memberDeclarationTest, LinkNameForms) {
  eClassDeclaration& a = classDeclaration(u"a", 3);
  eClassDeclaration& b = classDeclaration(u"b", 4);
  cu.addClassDeclaration(a);
  cu.addClassDeclaration(b);
  a.addMember_withCheck(stringConstant(a, u"k", 5));
  b.addMember_withCheck(stringConstant(b, u"k", 6));
  scope.addMember_withCheck(stringConstant(scope, u"own", 7));
  scope.addOpenedScope(a.getScopeExpr());
  scope.addOpenedScope(b.getScopeExpr());
  struct row {
    const char* what;
    const eTerm* linkName;
    bool accepted;
    Lines messages;
  };
  const std::vector<row> rows = {
      {"string literal", literal(make<eLiteral::string>(ctx, u"ext")), true, {}},
      {"decoration keyword", named(u"decoratedW"), true, {}},
      {"integer literal", literal(make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{1, false})), false,
       {"200 20 String literal or constant is expected"}},
      {"own constant", named(u"own"), true, {}},
      {"constant of two opened classes", named(u"k"), false, {"217 20 Ambiguous name usage 'k'"}},
      {"qualified constant", named(u"k", make<eScopeExprOpt::scope>(ctx, scopeExpr(u"a", 20))), true, {}},
  };
  for (const row& r : rows) {
    size_t before = messages().size();
    EXPECT_EQ(_link_PredicateLinkName1(linker, r.linkName, {}), r.accepted) << r.what;
    Lines all = messages();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), r.messages) << r.what;
  }
}

TEST_F(memberDeclarationTest, UnknownLinkNameReportsOnlyTheLookUp) {
  // And the predicate's link-name check does not follow.
  ePredicateInfo& predicate = withLinkName(named(u"nothing"));
  link_PredicateLinkName(linker, predicate);
  Lines reported = messages();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.front(), "283 20 Undeclared constant 'nothing'");
}

TEST_F(memberDeclarationTest, LinkedMembersAreSkippedAndBeSilentEndsFalse) {
  const M* member = predicateOfUnknown(scope, u"q", u"nosuch", 12);
  eTools::getMemberInfo(member)->sem_isLinked(true);
  link_eMemberDeclaration(linker, member);
  EXPECT_TRUE(messages().empty()) << "not linked again";

  // A predicate with a native constructor: the unknown name is silent.
  const M* native = predicateOfUnknown(scope, u"n", u"nosuch", 13);
  eTools::tryGetPredicateInfo(native)->nativeConstructorOpt(member);
  link_eMemberDeclaration(linker, native);
  EXPECT_TRUE(messages().empty());
  EXPECT_FALSE(linker.beSilent);
  // The next member reports again.
  link_eMemberDeclaration(linker, predicateOfUnknown(scope, u"r", u"nosuch", 14));
  EXPECT_EQ(messages(), Lines{"205 14 Unknown domain/interface 'nosuch'"});
}

TEST_F(memberDeclarationTest, ConstantIsRestoredAfterItsValue) {
  const M* constant = stringConstant(scope, u"c", 15);
  link_eMemberDeclaration_withCurrentScope(linker, constant, scope);
  EXPECT_FALSE(linker.currentConstantOpt.has_value());
  EXPECT_EQ(linker.tryGetCurrentScope(), &scope);
}

TEST_F(memberDeclarationTest, PredicateDomainsThroughSynonyms) {
  auto domain = [&](std::u16string_view name, const eTypeExpression* type) {
    return eDomainInfo::_new(ctx, at(16), 0, intern(name), name, scope, type);
  };
  auto nameOf = [&](eDomainInfo* info) {
    return eTools::mk_typeName(ctx, at(16), make<M::domain>(ctx, info, List<const eTypeVariable*>{}));
  };
  eDomainInfo* plain = domain(u"plain", nameOf(domain(u"x", eTree::noTypeExpression())));
  EXPECT_FALSE(isPredicateDomainOrSynonymOfPredicateDomain(*plain));
  eDomainInfo* undeclared = domain(u"u", make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(16)),
                                                                                 make<eScopeExprOpt::noScope>(ctx),
                                                                                 intern(u"none"), u"none")));
  EXPECT_FALSE(isPredicateDomainOrSynonymOfPredicateDomain(*undeclared));
  // a -> b -> c -> b: a cycle that does not pass a ends.
  eDomainInfo* c = domain(u"c", eTree::noTypeExpression());
  eDomainInfo* b = domain(u"b", nameOf(c));
  c->type(nameOf(b));
  eDomainInfo* a = domain(u"a", nameOf(b));
  EXPECT_FALSE(isPredicateDomainOrSynonymOfPredicateDomain(*a));
}

}  // namespace
}  // namespace zrk::compiler::testing
