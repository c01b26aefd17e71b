// The browse database's queries, over browse files written by the record
// writer and loaded with refresh.
#include <gtest/gtest.h>

#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/symbolAtlasImpl.h"
#include "symbolAtlas/tests/browseUnitFiles.h"

namespace zrk {
namespace {

using namespace browseRecord;
using testing::bodyStep;
using testing::endRecord;
using testing::scopeSource;
using testing::sourceFile;

bodyStep supports(std::u16string name) { return {scopeExtraInfo{12, std::move(name)}}; }
bodyStep predicate(std::u16string name, uint32_t arity, predBits bits = 0) {
  return {predicateInfoStart{std::move(name), bits, arity, {}}};
}
bodyStep clause(std::u16string name, uint32_t arity, predBits bits, codeRange code = {}) {
  return {clauseInfoStart{std::move(name), 0, 0, bits, arity, code, {}, {}}};
}
scopeSource interface(std::u16string name, std::vector<bodyStep> body, std::vector<std::u16string> parameters = {}) {
  return {scopeStart{std::move(name), std::move(parameters), 0, {}}, std::move(body)};
}

// Interfaces a (supports b and c), b and c (both support d: a diamond) and
// d (supports a: a cycle, and declares draw/1); the class painter with
// construction interface painterCtor, and its implementation, which
// supports a; the implementation lonely, which has no class.
std::vector<sourceFile> painterUnit() {
  std::vector<scopeSource> scopes = {
      interface(u"a", {supports(u"b"), supports(u"c")}),
      interface(u"b", {supports(u"d")}),
      interface(u"c", {supports(u"d")}),
      interface(u"d", {supports(u"a"), predicate(u"draw", 1, 0x01), endRecord}),
      interface(u"painterCtor", {predicate(u"make", 0, 0x03), endRecord}),
      {scopeStart{u"painter", {}, 1, {}},
       {bodyStep{scopeExtraInfo{14, u"painterCtor"}}, predicate(u"count", 0), endRecord, predicate(u"new", 0, 0x03),
        endRecord}},
      {scopeStart{u"painter", {}, 2, {}},
       {supports(u"a"), predicate(u"helper", 0, 0x04), endRecord, clause(u"draw", 1, 0x01), endRecord,
        clause(u"count", 0, 0x00), endRecord, clause(u"new", 0, 0x03), endRecord, clause(u"helper", 0, 0x04), endRecord,
        clause(u"make", 0, 0x03), endRecord, clause(u"paint", 2, 0x01), endRecord}},
      interface(u"lonely", {predicate(u"solo", 0), endRecord}),
      {scopeStart{u"lonely", {}, 2, {}}, {clause(u"solo", 0, 0x00), endRecord}},
  };
  return {{fileInfoStart{u"painter.zar", 1, 1}, std::move(scopes), {}}};
}

class SymbolAtlasQueries : public ::testing::Test {
 protected:
  std::shared_ptr<symbolAtlasImpl> load(const std::vector<sourceFile>& unit) {
    std::u16string browseFile = folder_.file(u"unit.bro");
    testing::writeBrowseFile(browseFile, unit);
    auto db = std::make_shared<symbolAtlasImpl>(folder_.file(u""));
    symbolAtlasDll::guardFileOperation(browseFile, [&] {
      db->refresh(browseFile);
      return true;
    });
    return db;
  }
  std::shared_ptr<debClauseInfo> clauseOf(const symbolAtlas& db, std::u16string_view scope,
                                          std::u16string_view name) const {
    return db._tryGetScope(scope, 2)->_getNamedClauseMember_nd(name).at(0);
  }

  testing::browseFolder folder_;
};

TEST_F(SymbolAtlasQueries, ClauseByFileAndOffset) {
  // first and second overlap: a search finds first, the cache the last
  // answer.
  auto db = load({{fileInfoStart{u"s.zar", 1, 1},
                   {{scopeStart{u"worker", {}, 2, {}},
                     {clause(u"empty", 0, 0, {0, 0}), endRecord, clause(u"first", 0, 0, {0x10, 0x40}), endRecord,
                      clause(u"second", 0, 0, {0x20, 0x60}), endRecord}}},
                   {}}});
  std::u16string s = db->_getAbsolutePath(u"s.zar");
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x10)->name(), u"first");
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x40)->name(), u"first");
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x60)->name(), u"second");
  EXPECT_FALSE(db->_getClauseByFileAndOffset(s, 0x61));
  EXPECT_FALSE(db->_getClauseByFileAndOffset(s, 0)) << "a range ending at 0 is never found";
  std::u16string otherCase = s.substr(0, s.size() - 5) + u"S.zar";
  EXPECT_FALSE(db->_getClauseByFileAndOffset(otherCase, 0x50)) << "the name is looked up as given";
  EXPECT_FALSE(db->_getClauseByFileAndOffset(u"other.zar", 0x30));
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x30)->name(), u"second") << "failed look-ups kept the cache";
  db->clearClauseCache();
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x30)->name(), u"first");
}

TEST_F(SymbolAtlasQueries, MembersOfAllScopesAndOfOne) {
  auto db = load(painterUnit());
  std::vector<std::u16string> predicates;
  for (const auto& [item, name] : db->_getPredicateMember_nd()) predicates.push_back(name);
  // Scopes in key order: a, b, c, d, lonely (interface, then implementation),
  // painter (class, then implementation), painterctor.
  EXPECT_EQ(predicates, (std::vector<std::u16string>{u"draw", u"solo", u"count", u"new", u"helper", u"make"}));
  EXPECT_EQ(db->_getClauseMemberInScope_nd(u"PAINTER", 2).size(), 6u);
  EXPECT_TRUE(db->_getClauseMemberInScope_nd(u"painter", 1).empty());
  EXPECT_EQ(db->_getPredicateMemberInScope_nd(u"painter", 1).size(), 2u);
  EXPECT_TRUE(db->_getConstantMember_nd().empty());
  EXPECT_TRUE(db->_getFactMember_nd().empty());
  EXPECT_TRUE(db->_getDomainMember_nd().empty());
  EXPECT_EQ(db->_getNamedMemberInScope_nd(u"painter", u"count").size(), 2u) << "the class's predicate and the clause";
}

TEST_F(SymbolAtlasQueries, SupportedPredicateThroughACycleAndADiamond) {
  auto db = load(painterUnit());
  auto draw = db->_tryGetSupportedPredicateOrProperty_byItem(*clauseOf(*db, u"painter", u"draw"));
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->scopeInfo()->name(), u"d");
  EXPECT_FALSE(db->_tryGetSupportedPredicateOrProperty_byItem(*clauseOf(*db, u"painter", u"paint")))
      << "the search ends although the supports form a cycle";
  // The class's construction interface is searched before the supports.
  auto make = db->_tryGetSupportedPredicateOrProperty_byItem(*clauseOf(*db, u"painter", u"make"));
  ASSERT_TRUE(make);
  EXPECT_EQ(make->scopeInfo()->name(), u"painterCtor");
  // From an interface: its supports.
  auto a = db->_tryGetScope(u"a", 0);
  auto pattern = symbolAtlasDll::_mk_debPredicateInfo(u"draw", 0x01, 1, {}, a);
  EXPECT_EQ(db->_tryGetSupportedPredicateOrProperty_byItem(*pattern), draw);
}

TEST_F(SymbolAtlasQueries, PredicateOfAClause) {
  auto db = load(painterUnit());
  auto predicateOf = [&](std::u16string_view scope, std::u16string_view name) {
    auto found = db->_tryGetPredicateByClause(*clauseOf(*db, scope, name));
    return found ? found->scopeInfo()->name() + u"::" + found->name() : std::u16string(u"none");
  };
  EXPECT_EQ(predicateOf(u"painter", u"helper"), u"painter::helper") << "local: the own scope";
  EXPECT_EQ(predicateOf(u"painter", u"count"), u"painter::count") << "class level: the class";
  EXPECT_EQ(predicateOf(u"painter", u"new"), u"painter::new") << "a constructor: the class";
  EXPECT_EQ(predicateOf(u"painter", u"draw"), u"d::draw") << "an object clause: the supported interfaces";
  EXPECT_EQ(predicateOf(u"lonely", u"solo"), u"none") << "no class of that name, although an interface declares it";
  EXPECT_EQ(db->_tryGetClassImplementation_byItem(*db->_tryGetScope(u"painter", 1)->_getNamedPredicateMember_nd(u"count").at(0)),
            db->_tryGetScope(u"painter", 2));
  EXPECT_FALSE(db->_tryGetClassImplementation_byItem(*db->_tryGetScope(u"d", 0)));
}

TEST_F(SymbolAtlasQueries, ScopesByPartialNameAndArity) {
  auto db = load({{fileInfoStart{u"s.zar", 1, 1},
                   {interface(u"ns\\map{K,V}", {{domainInfoStart{u"entry", {u"X"}, 1, {}}}, endRecord}, {u"K", u"V"}),
                    interface(u"other\\map{T}", {}, {u"T"}), interface(u"ns\\list", {}), interface(u"set", {}),
                    interface(u"_hidden", {}), interface(u"", {})},
                   {}}});
  auto named = [&](std::u16string_view name, browseCommonTypes::arity arity) {
    auto found = db->_tryGetScope_byMaybePartialNameAndArity(name, arity, 0);
    return found ? found->name() : std::u16string(u"none");
  };
  EXPECT_EQ(named(u"SET", 0), u"set") << "exact";
  EXPECT_EQ(named(u"List", 0), u"ns\\list") << "without the namespace";
  EXPECT_EQ(named(u"map", -1), u"ns\\map{K,V}") << "without type parameters, any arity: the first in table order";
  EXPECT_EQ(named(u"map", 1), u"other\\map{T}");
  EXPECT_EQ(named(u"map", 2), u"ns\\map{K,V}");
  EXPECT_EQ(named(u"map", 3), u"none");
  EXPECT_EQ(named(u"map", 0), u"none") << "arity 0: exact and short names only";
  EXPECT_EQ(named(u"map{K,V}", -1), u"ns\\map{K,V}") << "the short name holds the parameters";
  EXPECT_EQ(named(u"map{K}", -1), u"none");
  EXPECT_FALSE(db->_tryGetScope_byMaybePartialNameAndArity(u"set", -1, 1)) << "another kind";

  EXPECT_EQ(db->_tryGetDomainInfoByNameAndArity(u"NS\\MAP{K,V}", 2, u"Entry", 1)->name(), u"entry");
  EXPECT_FALSE(db->_tryGetDomainInfoByNameAndArity(u"ns\\map{K,V}", 2, u"entry", 0));
  EXPECT_FALSE(db->_tryGetDomainInfoByNameAndArity(u"ns\\map{K,V}", -1, u"entry", 1));

  EXPECT_EQ(db->_getScopeName_nd(0),
            (std::vector<std::u16string>{u"", u"ns\\list", u"ns\\map{K,V}", u"other\\map{T}", u"set"}));
  EXPECT_TRUE(db->_getScopeName_nd(2).empty());
}

TEST_F(SymbolAtlasQueries, MetaClausesAndMetaScopes) {
  auto db = load({{fileInfoStart{u"s.zar", 1, 1}, {interface(u"set", {})}, {}}});
  std::u16string s = db->_getAbsolutePath(u"s.zar");

  auto main = db->_getMetaClause(u"Main", u"C:\\Src\\A.zar");
  EXPECT_EQ(main->name(), u"Main");
  EXPECT_EQ(main->offsetRange(), (browseCommonTypes::targetAddressRange{0, (uint64_t{1} << 60) - 1}));
  EXPECT_EQ(main->cursorRange(), (browseCommonTypes::cursorRange{0, (1u << 28) - 1}));
  auto meta = main->scopeInfo();
  EXPECT_EQ(meta->name(), u"@C:\\Src\\A.zar");
  EXPECT_EQ(meta->_getKind(), 2);
  EXPECT_EQ(meta->_getFileName(), u"C:\\Src\\A.zar");
  EXPECT_EQ(meta->_getDebFileName(), u"");

  // The first file wins for a name; no meta scope is made for the second.
  EXPECT_EQ(db->_getMetaClause(u"Main", u"C:\\Src\\B.zar"), main);
  EXPECT_TRUE(db->_getScopeInFile_nd(u"C:\\Src\\B.zar").empty());
  // The empty name answers the last meta clause, whatever the file.
  EXPECT_EQ(db->_getMetaClause(u"", u"other.zar"), main);

  // Another name in the same file, then the first one again: found, not
  // made twice (its key is lower-cased as every member's).
  auto helper = db->_getMetaClause(u"Helper", u"C:\\Src\\A.zar");
  EXPECT_NE(helper, main);
  EXPECT_EQ(helper->scopeInfo(), meta);
  EXPECT_EQ(db->_getMetaClause(u"Main", u"C:\\Src\\A.zar"), main);
  EXPECT_EQ(meta->_getOnlyClausesMember_nd().size(), 2u);

  // Capital letters: the enumerations find the meta scope, the look-ups
  // that lower-case the name do not.
  auto all = db->_getScope_nd();
  EXPECT_EQ(std::count(all.begin(), all.end(), meta), 1);
  EXPECT_EQ(db->_getScopeInFile_nd(u"C:\\Src\\A.zar", 2), (std::vector<std::shared_ptr<debScopeInfo>>{meta}));
  EXPECT_TRUE(db->_getScopeInFile_nd(u"C:\\Src\\A.zar", 0).empty()) << "another kind";
  EXPECT_EQ(db->_getScopeInFile_nd(u"C:\\Src\\A.zar").size(), 1u);
  EXPECT_TRUE(db->_getScopeInFile_nd(u"c:\\src\\a.zar").empty()) << "the meta-scope test is exact";
  EXPECT_FALSE(db->_tryGetScope(u"@C:\\Src\\A.zar", 2));
  EXPECT_TRUE(db->_getScopeInfo_nd(u"@C:\\Src\\A.zar").empty());

  // A file with browse information and a meta scope answers the meta scope.
  EXPECT_EQ(db->_getScopeInFile_nd(s, 0).size(), 1u);
  auto fileMeta = db->_getMetaClause(u"x", s)->scopeInfo();
  EXPECT_EQ(db->_getScopeInFile_nd(s, 0), (std::vector<std::shared_ptr<debScopeInfo>>{}));
  EXPECT_EQ(db->_getScopeInFile_nd(s, 2), (std::vector<std::shared_ptr<debScopeInfo>>{fileMeta}));
  EXPECT_EQ(db->_tryGetScope(u"set", 0)->name(), u"set") << "its scopes stay";
}

TEST_F(SymbolAtlasQueries, TheFirstMetaClauseMayHaveTheEmptyName) {
  auto db = std::make_shared<symbolAtlasImpl>(folder_.file(u""));
  auto nameless = db->_getMetaClause(u"", u"a.zar");
  EXPECT_EQ(nameless->name(), u"");
  EXPECT_EQ(nameless->scopeInfo()->name(), u"@a.zar");
  // Meta clauses take line addresses that extend their range.
  nameless->addLineAddress(3, 0x401000, true);
  nameless->addLineAddress(4, 0x401020, true);
  EXPECT_TRUE(nameless->inRange(0x401010));
  EXPECT_EQ(nameless->_getLineByAddress(0x401030), 0u);
  EXPECT_EQ(nameless->_getLineByAddress(0x401020), 4u);
  EXPECT_TRUE(nameless->scopeInfo()->inRange(0x401020));
}

TEST_F(SymbolAtlasQueries, LoadFlagAndDirectory) {
  symbolAtlasImpl db(u"C:\\Work\\Proj");
  EXPECT_FALSE(db.isLoaded());
  db.isLoaded(true);
  EXPECT_TRUE(db.isLoaded());
  EXPECT_EQ(db._getAbsolutePath(u"Src\\..\\A.zar"), u"c:\\work\\proj\\a.zar");
  EXPECT_EQ(db._getAbsolutePath(u"D:\\Other\\B.zar"), u"d:\\other\\b.zar");
  EXPECT_FALSE(db._tryGetFileInfo(u"c:\\work\\proj\\a.zar"));
  EXPECT_TRUE(db.getFile_nd().empty());
}

}  // namespace
}  // namespace zrk
