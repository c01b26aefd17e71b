// The scope item: its member table, sections, names, code range and the
// look-ups of clauses and predicates for an item.
#include <gtest/gtest.h>

#include "symbolAtlas/debClauseInfoImpl.h"
#include "symbolAtlas/debConstantInfoImpl.h"
#include "symbolAtlas/debDomainInfoImpl.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using namespace browseCommonTypes;
using section = itemInfo::browseZarnikSection;
using memberInfo = debScopeInfo::memberInfo;

std::shared_ptr<debScopeInfo> newScope(std::u16string name = u"s",
                                       scopeKind kind = scopeKinds::classImplementation,
                                       std::u16string debFileName = u"unit") {
  return debScopeInfoImpl::_new(std::move(name), {}, kind, {}, u"s.zar", std::move(debFileName));
}

std::shared_ptr<debPredicateInfo> predicateIn(const std::shared_ptr<debScopeInfo>& scope, std::u16string name,
                                              arity count, predBits bits = 0, bool programPoint = false) {
  auto p = debPredicateInfoImpl::_new(name, bits, count, {}, scope);
  if (programPoint) p->addAttribute({u"programPoint", {}});
  return p;
}

std::shared_ptr<debClauseInfo> clauseIn(const std::shared_ptr<debScopeInfo>& scope, std::u16string name, arity count,
                                        targetAddressRange offsets = {0, 0}, uint32_t cursor = 0) {
  return debClauseInfoImpl::_new(std::move(name), 0, 0, 0, count, {cursor, cursor}, offsets, {}, scope);
}

std::vector<std::u16string> namesOf(const std::vector<memberInfo>& members) {
  std::vector<std::u16string> names;
  for (const auto& m : members) names.push_back(debScopeInfo::memberItem(m)->name());
  return names;
}

TEST(DebScopeInfo, MembersOfOneKeyKeepInsertionOrder) {
  auto scope = newScope();
  scope->insertPredicateMember(u"run", predicateIn(scope, u"run1", 0));
  scope->insertClauseMember(u"run", clauseIn(scope, u"run2", 0));
  scope->insertPredicateMember(u"Run", predicateIn(scope, u"Run3", 0));
  scope->insertConstantMember(u"a", debConstantInfoImpl::_new(u"a", typeName{}, {}, scope));

  EXPECT_EQ(namesOf(scope->_getNamedMember_nd(u"RUN")), (std::vector<std::u16string>{u"run1", u"run2"}));
  std::vector<std::u16string> keys;
  for (const auto& [key, member] : scope->getMemberInfo_nd()) keys.push_back(key + u":" + debScopeInfo::memberItem(member)->name());
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Run:Run3", u"a:a", u"run:run1", u"run:run2"}));
  EXPECT_EQ(namesOf(scope->_getOnlyMemberInfo_nd()), (std::vector<std::u16string>{u"Run3", u"a", u"run1", u"run2"}));

  EXPECT_EQ(scope->_getNamedPredicateMember_nd(u"run").size(), 1u);
  EXPECT_EQ(scope->_getNamedClauseMember_nd(u"Run").size(), 1u);
  EXPECT_EQ(scope->_getOnlyPredicateMember_nd().size(), 2u);
  EXPECT_EQ(scope->_getOnlyClausesMember_nd().size(), 1u);
  EXPECT_TRUE(scope->_getNamedFactMember_nd(u"run").empty());

  auto onlyClauses = newScope();
  onlyClauses->insertClauseMember(u"p", clauseIn(onlyClauses, u"p", 0));
  EXPECT_TRUE(onlyClauses->_getNamedPredicateMember_nd(u"p").empty());
}

// Enough keys to make the key index grow several times; keys that are
// prefixes of others; a key outside ASCII, asked for in upper case.
TEST(DebScopeInfo, ManyKeysAreEachFoundWithTheirOwnEntries) {
  auto scope = newScope();
  std::vector<std::u16string> keys{u"", u"ä", u"p", u"p1", u"p12"};
  for (int k = 0; k < 300; ++k) keys.push_back(u"member" + std::u16string(1, static_cast<char16_t>(u'a' + k % 26)) +
                                               std::u16string(static_cast<size_t>(k / 26), u'x'));
  for (size_t k = 0; k < keys.size(); ++k)
    for (size_t copy = 0; copy <= k % 3; ++copy)
      scope->insertPredicateMember(keys[k], predicateIn(scope, keys[k] + u"#" + std::u16string(1, u'0' + copy), 0));
  for (size_t k = 0; k < keys.size(); ++k) {
    auto found = namesOf(scope->_getNamedMember_nd(keys[k]));
    ASSERT_EQ(found.size(), k % 3 + 1) << k;
    EXPECT_EQ(found.front(), keys[k] + u"#0");
    EXPECT_EQ(found.back(), keys[k] + u"#" + std::u16string(1, u'0' + k % 3));
  }
  EXPECT_EQ(namesOf(scope->_getNamedMember_nd(u"Ä")), (std::vector<std::u16string>{u"ä#0", u"ä#1"}));
  EXPECT_EQ(namesOf(scope->_getNamedMember_nd(u"MEMBERAX")), (std::vector<std::u16string>{u"memberax#0", u"memberax#1"}));
  EXPECT_TRUE(scope->_getNamedMember_nd(u"p123").empty());
  EXPECT_TRUE(scope->_getNamedMember_nd(u"memberb" + std::u16string(12, u'x')).empty());
}

TEST(DebScopeInfo, SectionsOfTheMembers) {
  auto empty = newScope();
  EXPECT_TRUE(empty->sectionIsNotPresent());
  EXPECT_TRUE(empty->section_list().empty());
  EXPECT_FALSE(empty->hasDomainMember());

  auto scope = newScope(u"s", scopeKinds::interface);
  scope->insertPredicateMember(u"a", predicateIn(scope, u"a", 0));                                      // s_predicates
  scope->insertDomainMember(u"b", debDomainInfoImpl::_new(u"b", {}, 0, {}, scope));                     // s_domains
  scope->insertPredicateMember(u"c", predicateIn(scope, u"c", 0));                                      // s_predicates
  scope->insertDomainMember(u"d", debDomainInfoImpl::_new(u"d", {}, 0x81, {}, scope));                  // s_others
  EXPECT_EQ(scope->section_list(), (std::vector<section>{section::s_domains, section::s_predicates}));
  EXPECT_TRUE(scope->hasDomainMember());
  EXPECT_FALSE(scope->sectionIsNotPresent());
  EXPECT_EQ(scope->_getSectionMember_nd(section::s_predicates).size(), 2u);
  EXPECT_EQ(scope->_getAllSectionsMember_nd().size(), 3u);
  EXPECT_EQ(namesOf(scope->_getMemberInfoFromSection_nd(section::s_others)), (std::vector<std::u16string>{u"d"}));
  EXPECT_EQ(scope->_getOnlyDomainMember_nd().size(), 2u);

  // The list is computed once.
  scope->insertConstantMember(u"e", debConstantInfoImpl::_new(u"e", typeName{}, {}, scope));
  EXPECT_EQ(scope->section_list(), (std::vector<section>{section::s_domains, section::s_predicates}));
}

TEST(DebScopeInfo, NamePairsAndNames) {
  auto scope = newScope(u"ns\\sub\\cls");
  scope->setSupportedScope(u"a+b");
  scope->setSupportedScope(u"c");
  scope->setSupportedScope(u"d+e+f");
  EXPECT_EQ(scope->_getSupportedScope_nd(), (std::vector<std::u16string>{u"a", u"c", u"d"}));
  EXPECT_EQ(scope->getSupportedScopeNames_nd(),
            (std::vector<debScopeInfo::namePair>{{u"a", u"b"}, {u"c", u"c"}, {u"d", u"e+f"}}));

  EXPECT_FALSE(scope->_tryGetConstructionInterface());
  scope->setConstructionInterface(u"x+y");
  EXPECT_EQ(scope->_tryGetConstructionInterface(), u"x");
  EXPECT_EQ(scope->tryGetConstructionInterfaceNames(), (debScopeInfo::namePair{u"x", u"y"}));
  auto e = testing::runTimeErrorOf([&] { scope->setConstructionInterface(u"z"); });
  EXPECT_EQ(e.code(), 311u);
  EXPECT_EQ(e.description(), u"Attempt to assert the second instance of the determ fact 'constructionInterface_det' "
                             u"in the database 'zrk::debScopeInfoImpl' ");
  EXPECT_EQ(scope->_tryGetConstructionInterface(), u"x");

  EXPECT_EQ(scope->isNamespacedName(), (debScopeInfo::namePair{u"ns\\sub", u"cls"}));
  EXPECT_EQ(newScope(u"a\\b")->isNamespacedName(), (debScopeInfo::namePair{u"a", u"b"}));
  EXPECT_EQ(newScope(u"\\b")->isNamespacedName(), (debScopeInfo::namePair{u"", u"b"}));
  EXPECT_FALSE(newScope(u"b")->isNamespacedName());

  EXPECT_TRUE(newScope(u"_builtIn")->isBuiltinScope());
  EXPECT_FALSE(newScope(u"_BuiltIn")->isBuiltinScope());
  EXPECT_TRUE(newScope(u"_global")->isGlobalScope());
}

TEST(DebScopeInfo, KindTypeParametersAndRecordedFacts) {
  auto generic = debScopeInfoImpl::_new(u"map{K,V}", {u"K", u"V"}, scopeKinds::classDeclaration, {5, 9}, u"m.zar",
                                        u"unit");
  EXPECT_EQ(generic->arity(), 2);
  EXPECT_EQ(generic->bitMap(), itemInfo::bitMaps::bitmap_class);
  EXPECT_EQ(newScope()->bitMap(), itemInfo::bitMaps::bitmap_class_impl);
  EXPECT_EQ(newScope(u"i", scopeKinds::interface)->bitMap(), itemInfo::bitMaps::bitmap_interface);
  EXPECT_EQ(newScope(u"x", 7)->bitMap(), itemInfo::bitMaps::bitmap_projecttree_filenotfound);
  EXPECT_EQ(generic->scopeInfo(), generic);
  EXPECT_EQ(generic->section(), section::s_others);
  EXPECT_FALSE(generic->isLocal());
  EXPECT_TRUE(newScope()->isLocal());
  EXPECT_EQ(generic->_getFileName(), u"m.zar");
  EXPECT_EQ(generic->_getDebFileName(), u"unit");

  EXPECT_FALSE(generic->tryGetScopeFileInfo());
  generic->setScopeFileInfo(1, 2);
  generic->setScopeFileInfo(3, 4);
  EXPECT_EQ(generic->tryGetScopeFileInfo(), (debScopeInfo::scopeFileInfo{3, 4}));
  EXPECT_EQ(generic->_getScopeFileTime(), 0u);
  generic->setScopeFileTime(77);
  EXPECT_EQ(generic->_getScopeFileTime(), 77u);
  generic->addOpenedScope(u"core");
  generic->addOpenedNamespace(u"ns");
  generic->addScopeDependency(u"list", scopeKinds::interface);
  EXPECT_EQ(generic->_getOpenedScope_nd(), (std::vector<std::u16string>{u"core"}));
  EXPECT_EQ(generic->_getOpenedNamespace_nd(), (std::vector<std::u16string>{u"ns"}));
  EXPECT_EQ(generic->getScopeDependency_nd(),
            (std::vector<debScopeInfo::scopeDependency>{{u"list", scopeKinds::interface}}));
}

// A clause with code placed at address by its first line address.
std::shared_ptr<debClauseInfo> placedClause(const std::shared_ptr<debScopeInfo>& scope, std::u16string name,
                                            targetAddressRange offsets, targetAddress address) {
  auto clause = clauseIn(scope, name, 0, offsets);
  clause->addLineAddress(1, address, false);
  return clause;
}

TEST(DebScopeInfo, CodeRangeOfALoadedScope) {
  auto scope = newScope();
  EXPECT_FALSE(scope->inRange(0));
  EXPECT_FALSE(scope->inRange(UINT64_MAX));
  scope->insertClauseMember(u"a", placedClause(scope, u"a", {0x00, 0x1F}, 0x100));
  scope->insertClauseMember(u"n", clauseIn(scope, u"n", 0));  // no code
  scope->insertClauseMember(u"b", placedClause(scope, u"b", {0x200, 0x23F}, 0x300));
  EXPECT_FALSE(scope->inRange(0x100)) << "the empty range stays until it is cleared";
  scope->clearAddressRange();
  EXPECT_TRUE(scope->inRange(0x100));
  EXPECT_TRUE(scope->inRange(0x200)) << "between the clauses";
  EXPECT_TRUE(scope->inRange(0x33F));
  EXPECT_FALSE(scope->inRange(0xFF));
  EXPECT_FALSE(scope->inRange(0x340));
}

TEST(DebScopeInfo, CodeRangeOfAScopeMadeInMemory) {
  auto scope = newScope(u"@meta", scopeKinds::classImplementation, u"");
  scope->insertClauseMember(u"a", placedClause(scope, u"a", {0x00, 0xFF}, 0x500));
  scope->insertClauseMember(u"b", placedClause(scope, u"b", {0x00, 0xFF}, 0x100));
  EXPECT_TRUE(scope->inRange(0x100));
  EXPECT_TRUE(scope->inRange(0x5FF));
  EXPECT_FALSE(scope->inRange(0x600));
  EXPECT_FALSE(scope->inRange(0xFF));
}

TEST(DebScopeInfo, ClauseOfAnItemWithOrWithoutTheProgramPoint) {
  auto scope = newScope();
  auto plain = clauseIn(scope, u"p", 2);
  auto support = clauseIn(scope, u"p_explicit", 3);
  scope->insertClauseMember(u"p", plain);
  scope->insertClauseMember(u"p_explicit", clauseIn(scope, u"p_explicit", 2));
  scope->insertClauseMember(u"p_explicit", support);

  EXPECT_EQ(scope->_tryGetClauseMember_byItem(*predicateIn(scope, u"p", 2, 0, true)), support);
  EXPECT_EQ(scope->_tryGetClauseMember_byItem(*predicateIn(scope, u"p", 2)), plain);
  EXPECT_FALSE(scope->_tryGetClauseMember_byItem(*predicateIn(scope, u"p", 0, 0, true)));
  EXPECT_FALSE(scope->_tryGetClauseMember_byItem(*predicateIn(scope, u"q", 2)));
}

TEST(DebScopeInfo, PredicateOfASupportPredicate) {
  auto item = [](const std::shared_ptr<debScopeInfo>& s) { return predicateIn(s, u"p_explicit", 3); };
  struct pointCase {
    int programPoints;  // members p of arity 2 with the attribute
    bool answersP;
  };
  for (pointCase c : {pointCase{0, false}, pointCase{1, true}, pointCase{2, false}}) {
    auto scope = newScope();
    auto declared = predicateIn(scope, u"p_explicit", 3);
    scope->insertPredicateMember(u"p_explicit", declared);
    scope->insertPredicateMember(u"p", predicateIn(scope, u"p", 2));  // no attribute: never counted
    std::shared_ptr<debPredicateInfo> point;
    for (int k = 0; k < c.programPoints; ++k) {
      point = predicateIn(scope, u"p", 2, 0, true);
      scope->insertPredicateMember(u"p", point);
    }
    auto found = scope->_tryGetPredicateOrPropertyMember_byItem(*item(scope));
    EXPECT_EQ(found, c.answersP ? point : declared) << c.programPoints;
    EXPECT_EQ(scope->_isProgramPointSupportPredicateDeclaration(*declared) != nullptr, c.answersP);
    EXPECT_EQ(declared->isInternal(), c.answersP);
  }
  auto scope = newScope();
  EXPECT_FALSE(scope->_tryGetPredicateOrPropertyMember_byItem(*item(scope)));
  // Only declarations in s_predicates are support predicate declarations.
  auto property = predicateIn(scope, u"p_explicit", 3, 0x40);
  scope->insertPredicateMember(u"p", predicateIn(scope, u"p", 2, 0x40, true));
  EXPECT_FALSE(scope->_isProgramPointSupportPredicateDeclaration(*property));
}

TEST(DebScopeInfo, MembersByCursor) {
  auto scope = newScope();
  scope->insertClauseMember(u"a", clauseIn(scope, u"a", 0, {}, 0x3000));
  scope->insertClauseMember(u"b", clauseIn(scope, u"b", 0, {}, 0x4000));
  scope->insertClauseMember(u"c", clauseIn(scope, u"c", 0, {}, 0x3000));
  EXPECT_EQ(namesOf(scope->_getMemberInfoByCursor_nd(0x3000)), (std::vector<std::u16string>{u"a", u"c"}));
}

TEST(DebScopeInfo, AMemberKeptWithoutItsScope) {
  auto scope = newScope(u"gone");
  auto clause = clauseIn(scope, u"c", 0);
  scope->insertClauseMember(u"c", clause);
  EXPECT_EQ(clause->_getNameQualifier(), u"gone::");
  scope.reset();
  EXPECT_FALSE(clause->scopeInfo());
  EXPECT_EQ(clause->_getNameQualifier(), u"");
  EXPECT_FALSE(clause->_tryGetDeclaration_fromOwnScope());
  EXPECT_EQ(clause->name(), u"c");
}

}  // namespace
}  // namespace zrk
