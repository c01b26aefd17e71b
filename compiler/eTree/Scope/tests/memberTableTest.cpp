// The member and scope tables and the names table: find and enumeration
// orders, growth, ellipsis predicates, fact variables of predicate type,
// delayed members.
#include "compiler/eTree/Scope/tests/scopeFixture.h"

namespace zrk::compiler::testing {
namespace {

class memberTableTest : public scopeTest {
 protected:
  // A predicate whose type has the fixed arguments and an ellipsis.
  const M* ellipsisPredicate(eScopeSupport& scope, std::u16string_view name, int32_t fixed, uint32_t line) {
    auto* arrow = predicateType(fixed)->as<eTypeExpression::arrowType>();
    auto* type = make<eTypeExpression::arrowType>(ctx, arrow->info, arrow->arguments,
                                                  make<eEllipsisType::ellipsis>(ctx, eBaseInfo::_new(ctx, at(line, 1))),
                                                  arrow->result, arrow->flows);
    return make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line, 1), fixed, folded(name), name, owner(), type,
                                                        eMemberKind::classMember));
  }
  eScopeSupport& owner() {
    if (!scope_) scope_ = &newScope(u"c");
    return *scope_;
  }
  eScopeSupport* scope_ = nullptr;
};

TEST_F(memberTableTest, SameNamesAreFoundInInsertionOrderByArity) {
  memberTable table;
  Symbol p = intern(u"p");
  table.insert(p, 1, predicate(owner(), u"p", 1, 11));
  table.insert(p, 2, predicate(owner(), u"p", 2, 12));
  table.insert(p, -1, predicate(owner(), u"p", -1, 13));
  table.insert(intern(u"q"), 2, predicate(owner(), u"q", 2, 14));
  struct row {
    int32_t arity;
    std::vector<uint32_t> found;
  };
  for (const row& r : std::vector<row>{{2, {12, 13}}, {-1, {11, 12, 13}}, {1, {11, 13}}, {5, {13}}})
    EXPECT_EQ(lines(table.find_nd(p, r.arity)), r.found) << "arity " << r.arity;
  EXPECT_EQ(lines(table.find_nd(p)), (std::vector<uint32_t>{11, 12, 13}));
  EXPECT_TRUE(table.find_nd(intern(u"absent"), -1).empty());
  EXPECT_EQ(lines(table.get_data_nd()), (std::vector<uint32_t>{11, 12, 13, 14}));
}

TEST_F(memberTableTest, GrowthKeepsEveryMemberAndTheTwinOfADuplicate) {
  memberTable table;
  EXPECT_TRUE(table.find_nd(intern(u"m0")).empty());
  std::vector<std::pair<int, uint32_t>> sizes;  // after the n-th insertion
  const M* twice = predicate(owner(), u"twice", 0, 99);
  table.insert(intern(u"twice"), 0, twice);
  table.insert(intern(u"twice"), 0, twice);
  for (int i = 0; i < 200; ++i) {
    std::u16string name = u"m" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26));
    table.insert(intern(name), 0, predicate(owner(), name, 0, 100 + i));
    sizes.emplace_back(i + 3, table.size());
  }
  EXPECT_EQ(sizes[5 - 3].second, 8u);    // 5 members in 8 slots
  EXPECT_EQ(sizes[6 - 3].second, 32u);   // the 6th grows
  EXPECT_EQ(sizes[18 - 3].second, 128u); // the 18th grows again
  EXPECT_EQ(sizes[66 - 3].second, 512u);
  for (int i = 0; i < 200; ++i) {
    std::u16string name = u"m" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'a' + i / 26));
    ASSERT_EQ(lines(table.find_nd(intern(name), 0)), std::vector<uint32_t>{uint32_t(100 + i)});
  }
  EXPECT_EQ(table.find_nd(intern(u"twice")).size(), 2u);
  EXPECT_EQ(table.get_data_nd().size(), 202u);
}

TEST_F(memberTableTest, APropertyTypedByATypeVariableIsFoundWithAnyArity) {
  memberTable table;
  auto property = [&](std::u16string_view name, const eTypeExpression* type, uint32_t line) {
    return make<M::property>(ctx, ePropertyInfo::_new(ctx, at(line, 1), folded(name), name, owner(), type,
                                                      make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(line, 1))),
                                                      eMemberKind::objectMember));
  };
  table.insert(intern(u"v"), 0, property(u"v", variableType(u"T"), 21));
  table.insert(intern(u"w"), 0, property(u"w", integer(), 22));
  EXPECT_EQ(lines(table.find_nd(intern(u"v"), 3)), std::vector<uint32_t>{21});
  EXPECT_TRUE(table.find_nd(intern(u"w"), 3).empty());
}

TEST_F(memberTableTest, EllipsisPredicatesAndPredicateTypedFactVariablesHaveSideLists) {
  memberTable_ex table;
  Symbol e = intern(u"e");
  table.insert(intern(u"h"), 0, predicate(owner(), u"h", 0, 30));
  table.insert(e, 2, ellipsisPredicate(owner(), u"e", 2, 31));
  auto* fv = eFactInfo::_new(ctx, at(32, 1), 2, folded(u"f"), u"f", owner(), integer(), predicateMode::pm_determ,
                             eMemberKind::classMember);
  const M* factVariable = make<M::factVariable>(ctx, fv);
  table.insert(intern(u"f"), 0, factVariable);
  struct row {
    Symbol name;
    int32_t arity;
    std::vector<uint32_t> found;
  };
  for (const row& r : std::vector<row>{{e, 2, {31}}, {e, 5, {31}}, {e, -1, {31}}, {e, 1, {}},
                                       {intern(u"f"), 0, {32}}, {intern(u"f"), 2, {32}}, {intern(u"f"), 1, {}}})
    EXPECT_EQ(lines(table.find_nd(r.name, r.arity)), r.found) << text(std::u16string(r.name.text())) << "/" << r.arity;
  EXPECT_TRUE(table.find_nd(e).empty());
  EXPECT_EQ(lines(table.get_data_nd()), (std::vector<uint32_t>{30, 32, 31}));
}

TEST_F(memberTableTest, ScopesOfOneNameAreFiledApart) {
  scopeTable table;
  trialScope& a = newScope(u"s");
  trialScope& b = newScope(u"s", scopeKind::implementation);
  table.insert(a);
  table.insert(b);
  EXPECT_EQ(table.find_nd(intern(u"s")), (std::vector<eScopeSupport*>{&a, &b}));
  table.delete_(a);
  EXPECT_EQ(table.find_nd(intern(u"s")), (std::vector<eScopeSupport*>{&b}));
}

class namesTableTest : public memberTableTest {
 protected:
  // A predicate whose type names a synonym of a predicate type of the
  // arity: it is delayed.
  const M* namedPredicate(std::u16string_view name, int32_t domainArity, uint32_t line) {
    auto* info = eDomainInfo::_new(ctx, at(5, 1), 0, folded(u"pdn"), u"pdn", owner(), eTree::noTypeExpression());
    info->setSynonymType(predicateType(domainArity));
    const M* synonym = make<M::domain>(ctx, info, List<const eTypeVariable*>{});
    return make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line, 1), -1, folded(name), name, owner(),
                                                        eTools::mk_typeName(ctx, at(line, 3), synonym),
                                                        eMemberKind::classMember));
  }
};

TEST_F(namesTableTest, DelayedPredicatesComeBackInReverseAndGetTheirArity) {
  eScopeSupport& s = owner();
  s.addMember(namedPredicate(u"a", 2, 51));
  s.addMember(namedPredicate(u"b", 1, 52));
  s.addMember(namedPredicate(u"c", 3, 53));
  EXPECT_EQ(lines(s.getDelayed_nd()), (std::vector<uint32_t>{51, 52, 53}));
  EXPECT_EQ(lines(s.getNonDomain_nd(intern(u"a"), 4)), std::vector<uint32_t>{51});  // arity still -1
  EXPECT_EQ(lines(s.addDelayedPredicates()), (std::vector<uint32_t>{53, 52, 51}));
  EXPECT_TRUE(s.getDelayed_nd().empty());
  EXPECT_EQ(lines(s.getNonDomain_nd(intern(u"a"), 2)), std::vector<uint32_t>{51});
  EXPECT_TRUE(s.getNonDomain_nd(intern(u"a"), 4).empty());
  EXPECT_TRUE(collected().empty());
}

TEST_F(namesTableTest, AddingDelayedFactsWhileAPredicateIsLeftIsAnInternalError) {
  eScopeSupport& s = owner();
  s.addMember(namedPredicate(u"a", 2, 51));
  auto* fv = eFactInfo::_new(ctx, at(54, 1), 0, folded(u"f"), u"f", s, integer(), predicateMode::pm_determ,
                             eMemberKind::classMember);
  s.addMember(make<M::factVariable>(ctx, fv));
  EXPECT_EQ(s.getDelayed_nd().size(), 2u);
  EXPECT_EQ(internalErrorOf([&] { s.addDelayedFacts(); }), u"Internal error: All delayed should be added by now");
  EXPECT_EQ(lines(s.getNonDomain_nd(intern(u"f"), 0)), std::vector<uint32_t>{54});
}

TEST_F(namesTableTest, EnumerationsGoThroughMembersDomainsAndDelayed) {
  eScopeSupport& s = owner();
  s.addMember(predicate(s, u"p", 1, 61));
  s.addMember(ellipsisPredicate(s, u"p", 0, 62));
  s.addMember(domainOf(s, u"p", integer(), 63));
  s.addMember(namedPredicate(u"p", 1, 64));
  EXPECT_EQ(lines(s.getMemberDeclaration_nd()), (std::vector<uint32_t>{61, 62, 63, 64}));
  EXPECT_EQ(lines(s.getMemberDeclaration_nd(intern(u"p"), -1)), (std::vector<uint32_t>{61, 62, 63, 64}));
  EXPECT_EQ(lines(s.getNonDomain_nd(intern(u"p"))), (std::vector<uint32_t>{61, 64}));
  EXPECT_EQ(lines(s.getNonDomain_nd(intern(u"p"), -1)), (std::vector<uint32_t>{61, 62, 64}));
  EXPECT_EQ(lines(s.getDomain_nd()), std::vector<uint32_t>{63});
  EXPECT_EQ(lines(s.getNonDomain_nd()), (std::vector<uint32_t>{61, 62, 64}));
  std::u16string error = internalErrorOf([&] { s.namesTable::addDomain(predicate(s, u"q", 0, 65)); });
  EXPECT_TRUE(error == u"Internal error: Domain declaration is expected: 'c::q/0'") << text(error);
}

}  // namespace
}  // namespace zrk::compiler::testing
