// The browse database's loading: refresh of browse files written by the
// record writer, the bookkeeping of source files and scopes, and the record
// callbacks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/debMemberInfo.h"
#include "symbolAtlas/symbolAtlasImpl.h"
#include "symbolAtlas/tests/browseUnitFiles.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using namespace browseRecord;
using browseCommonTypes::readSkipResponse;
using testing::bodyStep;
using testing::endRecord;
using testing::scopeSource;
using testing::sourceFile;

const scopeStart listInterface{u"list", {}, 0, {0x1000, 0x9000}};
const scopeStart shapeClass{u"Shape", {}, 1, {0x1000, 0x9000}};
const scopeStart workerImplementation{u"worker", {}, 2, {0x1000, 0x9000}};

// An interface with one predicate.
scopeSource listScope(std::u16string predicate = u"append") {
  return {listInterface, {bodyStep{predicateInfoStart{predicate, 0, 3, {0x2000, 0x2010}}}, endRecord}};
}
scopeSource shapeScope() { return {shapeClass, {bodyStep{predicateInfoStart{u"new", 0x02, 0, {}}}}}; }
// An implementation with one clause.
scopeSource workerScope() {
  return {workerImplementation,
          {bodyStep{clauseInfoStart{u"run", 0, 1, 0, 0, {0x10, 0x40}, {0x3000, 0x3FFF}, {}}}, endRecord}};
}

sourceFile source(std::u16string name, uint64_t fingerprint, std::vector<scopeSource> scopes) {
  return {fileInfoStart{std::move(name), fingerprint, 7}, std::move(scopes), {}};
}

class SymbolAtlasLoading : public ::testing::Test {
 protected:
  std::shared_ptr<symbolAtlasImpl> newDatabase() const { return std::make_shared<symbolAtlasImpl>(folder_.file(u"")); }
  std::u16string browseFile(std::u16string_view name) const { return folder_.file(name); }
  // Refreshes inside the browse file's lock, as the development environment does.
  static void refresh(symbolAtlas& db, const std::u16string& file) {
    symbolAtlasDll::guardFileOperation(file, [&] {
      db.refresh(file);
      return true;
    });
  }
  uint32_t countOf(const symbolAtlas& db, std::u16string_view file) const {
    auto info = db._tryGetFileInfo(db._getAbsolutePath(file));
    return info ? info->_getReferenceCount() : 0;
  }

  testing::browseFolder folder_;
};

TEST_F(SymbolAtlasLoading, ABrowseFileBringsItsSourceFilesAndScopes) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(a, {source(u"S.zar", 1, {listScope(), shapeScope(), workerScope()})});
  auto db = newDatabase();
  refresh(*db, a);

  std::u16string s = db->_getAbsolutePath(u"s.zar");
  EXPECT_EQ(db->_getAbsolutePath(u"S.zar"), s);
  EXPECT_EQ(db->getFile_nd(), (std::vector<std::pair<std::u16string, uint64_t>>{{s, 1}}));
  auto file = db->_tryGetFileInfo(s);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->_getReferenceCount(), 1u);
  EXPECT_EQ(file->_getScope_nd().size(), 3u);
  EXPECT_EQ(file->_getDebFile()->_getDebShortFileName(), u"a");

  auto shape = db->_tryGetScope(u"SHAPE", 1);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->name(), u"Shape");
  EXPECT_EQ(shape->_getFileName(), s);
  EXPECT_EQ(shape->_getDebFileName(), u"a");
  EXPECT_EQ(shape->tryGetScopeFileInfo(), (debScopeInfo::scopeFileInfo{1, 7}));
  EXPECT_EQ(shape->_getScopeFileTime(), platform::getFileAttributes(folder_.scopeFile(shapeClass))->lastWriteTime);
  EXPECT_EQ(db->_getNamedMemberInScope_nd(u"shape", u"NEW").size(), 1u);
  EXPECT_EQ(db->_tryGetScope(u"worker", 2)->_getNamedClauseMember_nd(u"run").size(), 1u);
}

TEST_F(SymbolAtlasLoading, AMissingBrowseFileChangesNothing) {
  auto a = browseFile(u"a.bro");
  // Two clauses whose code offsets overlap: a search finds the first, the
  // cache keeps the last answer.
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1,
                 {{workerImplementation,
                   {bodyStep{clauseInfoStart{u"first", 0, 0, 0, 0, {0x10, 0x40}, {}, {}}}, endRecord,
                    bodyStep{clauseInfoStart{u"second", 0, 0, 0, 0, {0x20, 0x60}, {}, {}}}, endRecord}}})});
  auto db = newDatabase();
  refresh(*db, a);
  std::u16string s = db->_getAbsolutePath(u"s.zar");
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x50)->name(), u"second");
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x30)->name(), u"second") << "from the cache";

  refresh(*db, browseFile(u"missing.bro"));
  EXPECT_EQ(db->_getClauseByFileAndOffset(s, 0x30)->name(), u"second") << "the cache is kept";
  EXPECT_EQ(db->_getScope_nd().size(), 1u);

  refresh(*db, a);
  EXPECT_EQ(db->_getClauseByFileAndOffset(db->_getAbsolutePath(u"s.zar"), 0x30)->name(), u"first")
      << "a refresh empties the cache";
}

TEST_F(SymbolAtlasLoading, RefreshingTwiceRebuildsEverything) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope(), workerScope()}), source(u"t.zar", 2, {shapeScope()})});
  auto db = newDatabase();
  refresh(*db, a);
  auto fileBefore = db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"));
  auto listBefore = db->_tryGetScope(u"list", 0);
  refresh(*db, a);
  EXPECT_NE(db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar")), fileBefore);
  EXPECT_NE(db->_tryGetScope(u"list", 0), listBefore);
  EXPECT_EQ(countOf(*db, u"s.zar"), 1u);
  EXPECT_EQ(countOf(*db, u"t.zar"), 1u);
  EXPECT_EQ(db->_getScope_nd().size(), 3u);
  // The item taken before stays usable.
  EXPECT_EQ(listBefore->_getNamedPredicateMember_nd(u"append").size(), 1u);
}

TEST_F(SymbolAtlasLoading, AnUnchangedSourceFileSharedByTwoBrowseFiles) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope(), shapeScope()})});
  testing::writeBrowseFile(b, {source(u"s.zar", 1, {listScope(), shapeScope()}), source(u"u.zar", 3, {})});
  auto db = newDatabase();
  int hooks = 0;
  db->userHook([&] { ++hooks; });
  refresh(*db, a);
  auto list = db->_tryGetScope(u"list", 0);
  auto shape = db->_tryGetScope(u"shape", 1);
  refresh(*db, b);
  EXPECT_EQ(countOf(*db, u"s.zar"), 2u);
  EXPECT_EQ(db->_tryGetScope(u"list", 0), list) << "kept: its scope file did not change";
  EXPECT_EQ(db->_tryGetScope(u"shape", 1), shape);
  EXPECT_EQ(hooks, 4) << "two scopes read, two kept";

  // Refreshing b again: a still mentions s.zar; only the scope file whose
  // time moved is read again.
  testing::browseFolder::touch(folder_.scopeFile(listInterface));
  refresh(*db, b);
  EXPECT_EQ(countOf(*db, u"s.zar"), 2u);
  auto rebuilt = db->_tryGetScope(u"list", 0);
  EXPECT_NE(rebuilt, list);
  EXPECT_EQ(rebuilt->_getNamedPredicateMember_nd(u"append").size(), 1u);
  EXPECT_EQ(db->_tryGetScope(u"shape", 1), shape);
  EXPECT_EQ(db->_getScopeInfo_nd(u"list").size(), 1u);
  auto scopes = db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"))->_getScope_nd();
  EXPECT_EQ(std::count(scopes.begin(), scopes.end(), list), 0) << "the old scope left its file";
  EXPECT_EQ(std::count(scopes.begin(), scopes.end(), rebuilt), 1);

  // b no longer mentions s.zar: a still holds it.
  testing::writeBrowseFile(b, {source(u"u.zar", 3, {})});
  refresh(*db, b);
  EXPECT_EQ(countOf(*db, u"s.zar"), 1u);
  EXPECT_EQ(db->_tryGetScope(u"list", 0), rebuilt);
  testing::writeBrowseFile(a, {});
  refresh(*db, a);
  EXPECT_FALSE(db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar")));
  EXPECT_FALSE(db->_tryGetScope(u"list", 0));
}

TEST_F(SymbolAtlasLoading, AChangedFingerprintReplacesTheSourceFile) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope()})});
  testing::writeBrowseFile(b, {source(u"s.zar", 1, {listScope()})});
  auto db = newDatabase();
  refresh(*db, a);
  refresh(*db, b);
  auto old = db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"));
  auto list = db->_tryGetScope(u"list", 0);

  testing::writeBrowseFile(a, {source(u"s.zar", 2, {listScope(u"prepend")})});
  refresh(*db, a);
  auto replaced = db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"));
  ASSERT_NE(replaced, old);
  EXPECT_EQ(replaced->_getFingerprint(), 2u);
  EXPECT_EQ(replaced->_getReferenceCount(), 2u) << "the old count (1 after forgetting a) plus 1";
  auto reread = db->_tryGetScope(u"list", 0);
  EXPECT_NE(reread, list);
  EXPECT_EQ(reread->_getNamedPredicateMember_nd(u"prepend").size(), 1u);
  EXPECT_EQ(db->_getScope_nd().size(), 1u);
}

TEST_F(SymbolAtlasLoading, AFileThatTheCheckRefusesIsListedButNotLoaded) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope()}), source(u"x.zar", 2, {shapeScope()})});
  auto db = newDatabase();
  std::vector<std::u16string> asked;
  db->userFileCheck([&](const std::u16string& name) {
    asked.push_back(name);
    return !name.ends_with(u"x.zar");
  });
  refresh(*db, a);
  EXPECT_EQ(asked, (std::vector<std::u16string>{db->_getAbsolutePath(u"s.zar"), db->_getAbsolutePath(u"x.zar")}));
  EXPECT_FALSE(db->_tryGetFileInfo(db->_getAbsolutePath(u"x.zar")));
  EXPECT_FALSE(db->_tryGetScope(u"shape", 1));
  EXPECT_EQ(db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"))->_getDebFile()->_getReferencedFile_nd(),
            (std::vector<std::u16string>{db->_getAbsolutePath(u"s.zar"), db->_getAbsolutePath(u"x.zar")}));
}

// A skipped file record took no reference: forgetting its browse file must
// not release a reference that another browse file took.
TEST_F(SymbolAtlasLoading, ForgettingABrowseFileReleasesOnlyTheReferencesItTook) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  testing::writeBrowseFile(a, {source(u"x.zar", 2, {shapeScope()})});
  testing::writeBrowseFile(b, {source(u"x.zar", 2, {shapeScope()})});
  auto db = newDatabase();
  bool accept = false;
  db->userFileCheck([&](const std::u16string&) { return accept; });
  refresh(*db, a);
  accept = true;
  refresh(*db, b);
  EXPECT_EQ(countOf(*db, u"x.zar"), 1u);
  testing::writeBrowseFile(a, {});
  refresh(*db, a);
  EXPECT_EQ(countOf(*db, u"x.zar"), 1u) << "b's reference stays";
  EXPECT_TRUE(db->_tryGetScope(u"shape", 1));
}

TEST_F(SymbolAtlasLoading, ScopeFilesRebuiltReplacedOrGone) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope(), shapeScope()})});
  testing::writeBrowseFile(b, {source(u"s.zar", 1, {listScope(), shapeScope()})});
  auto db = newDatabase();
  refresh(*db, a);
  refresh(*db, b);
  auto list = db->_tryGetScope(u"list", 0);

  // Unchanged: kept.
  refresh(*db, b);
  EXPECT_EQ(db->_tryGetScope(u"list", 0), list);

  // Replaced by another compilation of the scope (written under its lock).
  testing::writeBrowseFile(browseFile(u"c.bro"), {source(u"s.zar", 9, {listScope(u"prepend")})});
  testing::browseFolder::touch(folder_.scopeFile(listInterface));
  refresh(*db, b);
  auto replaced = db->_tryGetScope(u"list", 0);
  EXPECT_NE(replaced, list);
  EXPECT_EQ(replaced->_getNamedPredicateMember_nd(u"prepend").size(), 1u);
  EXPECT_TRUE(replaced->_getNamedPredicateMember_nd(u"append").empty());
  EXPECT_EQ(replaced->tryGetScopeFileInfo(), (debScopeInfo::scopeFileInfo{9, 7}));

  // Gone: the scope disappears from the tables and from its file.
  std::filesystem::remove(path::hostPath(folder_.scopeFile(listInterface)));
  refresh(*db, b);
  EXPECT_FALSE(db->_tryGetScope(u"list", 0));
  EXPECT_EQ(db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"))->_getScope_nd().size(), 1u);
  EXPECT_TRUE(db->_tryGetScope(u"shape", 1));
}

TEST_F(SymbolAtlasLoading, AScopeOfTheSameNameWithOtherTypeParametersIsAdded) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {{{u"pair", {}, 0, {}}, {}}})});
  testing::writeBrowseFile(b, {source(u"s.zar", 1, {{{u"pair", {u"A", u"B"}, 0, {}}, {}}})});
  auto db = newDatabase();
  refresh(*db, a);
  refresh(*db, b);
  auto pairs = db->_getScopeInfo_nd(u"PAIR");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0]->arity(), 0);
  EXPECT_EQ(pairs[1]->arity(), 2);
}

TEST_F(SymbolAtlasLoading, ARebuiltScopeIsNotCurrentForTheRecordsThatFollow) {
  auto a = browseFile(u"a.bro");
  auto b = browseFile(u"b.bro");
  sourceFile withDependency = source(u"s.zar", 1, {listScope()});
  withDependency.dependencies = {{u"core", 0}};
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope()})});
  testing::writeBrowseFile(b, {withDependency});
  auto db = newDatabase();
  refresh(*db, a);
  testing::browseFolder::touch(folder_.scopeFile(listInterface));
  refresh(*db, b);
  EXPECT_TRUE(db->_tryGetScope(u"list", 0)->getScopeDependency_nd().empty());
  EXPECT_EQ(db->_tryGetFileInfo(db->_getAbsolutePath(u"s.zar"))->getScopeDependency_nd(),
            (std::vector<debScopeInfo::scopeDependency>{{u"core", 0}}));
}

TEST_F(SymbolAtlasLoading, ScopeExtraRecords) {
  auto a = browseFile(u"a.bro");
  auto extra = [](scopeExtraKind kind, std::u16string text) { return bodyStep{scopeExtraInfo{kind, std::move(text)}}; };
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1,
                 {{shapeClass,
                   {extra(12, u"OBJECT"), extra(12, u"Object"), extra(12, u"drawable+drawableEx"), extra(14, u"shape"),
                    extra(11, u"core"), extra(15, u"pfc\\gui"), extra(10, u"base"), extra(13, u"other")}}})});
  auto db = newDatabase();
  refresh(*db, a);
  auto shape = db->_tryGetScope(u"shape", 1);
  EXPECT_EQ(shape->getSupportedScopeNames_nd(), (std::vector<debScopeInfo::namePair>{{u"drawable", u"drawableEx"}}));
  EXPECT_EQ(shape->_tryGetConstructionInterface(), u"shape");
  EXPECT_EQ(shape->_getOpenedScope_nd(), (std::vector<std::u16string>{u"core"}));
  EXPECT_EQ(shape->_getOpenedNamespace_nd(), (std::vector<std::u16string>{u"pfc\\gui"}));
}

TEST_F(SymbolAtlasLoading, FunctorsAndFactsAreNumberedPerDomain) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1,
                 {{workerImplementation,
                   {bodyStep{domainInfoStart{u"shape", {}, 1, {}}},
                    bodyStep{domainFunctorAlternativeStart2{u"Box", {}}}, endRecord,
                    bodyStep{domainFunctorAlternativeStart2{u"circle", {}}}, endRecord,
                    bodyStep{domainFunctorAlternativeStart2{u"line", {}}}, endRecord, endRecord,
                    bodyStep{domainInfoStart{u"db", {}, 4, {}}},
                    bodyStep{factInfoStart{u"count", 4, 0, {}, 77}}, endRecord,
                    bodyStep{factInfoStart{u"seen", 0, 0x40, {}, 78}}, endRecord, endRecord,
                    bodyStep{factInfoStart{u"outside", 0, 0, {}, 0}}, endRecord,
                    bodyStep{domainInfoStart{u"classDb", {}, 2, {}}},
                    bodyStep{factInfoStart{u"total", 0, 0, {}, 0}}, endRecord, endRecord}}})});
  auto db = newDatabase();
  refresh(*db, a);
  auto worker = db->_tryGetScope(u"worker", 2);
  auto shape = worker->_getNamedDomainMember_nd(u"shape").at(0);
  std::vector<uint32_t> numbers;
  for (const auto& functor : shape->_getFunctor_nd()) numbers.push_back(functor->_getFNo());
  EXPECT_EQ(numbers, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(shape->_tryGetFunctor(1)->name(), u"Box");
  EXPECT_EQ(worker->_getNamedMember_nd(u"box").size(), 1u);

  auto facts = worker->_getNamedDomainMember_nd(u"db").at(0)->_getFact_nd();
  ASSERT_EQ(facts.size(), 2u);
  EXPECT_EQ(facts[0]->_getFNo(), 0u);
  EXPECT_EQ(facts[1]->_getFNo(), 1u);
  EXPECT_TRUE(facts[0]->isObject());
  EXPECT_TRUE(facts[0]->isFactVariable());
  EXPECT_TRUE(facts[1]->isProperty());
  EXPECT_TRUE(worker->_getNamedMember_nd(u"outside").empty()) << "a fact outside a domain makes nothing";
  auto total = worker->_getNamedFactMember_nd(u"total").at(0);
  EXPECT_FALSE(total->isObject());
  EXPECT_EQ(total->_getFNo(), 0u);
  EXPECT_TRUE(db->existDB(u"worker"));
  EXPECT_EQ(db->_getDbDomList(u"worker").size(), 1u);
  EXPECT_EQ(db->_getDbObjDomList(u"worker").at(0)->name(), u"db");
}

// A refresh that fails after taking references records its browse file, so
// that the next refresh releases them, and leaves no current item.
TEST_F(SymbolAtlasLoading, AFactInAnInternalFactDatabaseFailsTheRefresh) {
  for (kind_dom kind : {kind_dom{0x82}, kind_dom{0x84}}) {
    auto a = browseFile(kind == 0x82 ? u"a82.bro" : u"a84.bro");
    testing::writeBrowseFile(
        a, {source(u"s.zar", 1, {listScope()}),
            source(u"t.zar", 2,
                   {{workerImplementation,
                     {bodyStep{domainInfoStart{u"db", {}, kind, {}}}, bodyStep{factInfoStart{u"f", 0, 0, {}, 0}}}}})});
    auto db = newDatabase();
    auto trace = testing::traceOfCall([&] { refresh(*db, a); });
    ASSERT_EQ(trace.size(), 5u) << int{kind};
    EXPECT_EQ(trace[0].kind, u"browseRecord::guardFileOperation_dt");
    EXPECT_EQ(trace[1].kind, u"zrk::symbolAtlasDll::dispatchRecordException");
    EXPECT_EQ(trace[2], (testing::traced{u"zrk::symbolAtlasImpl::readScopeFileException", u"An exception during readScopeFile"}));
    EXPECT_EQ(trace[3].kind, u"zrk::symbolAtlasDll::dispatchRecordException");
    EXPECT_EQ(trace[4], (testing::traced{u"zrk::symbolAtlasImpl::invalidFactDomain_exception", u"Invalid fact domain"}));
    // What was read stays, the failing scope with what it read before.
    EXPECT_EQ(countOf(*db, u"s.zar"), 1u);
    EXPECT_EQ(countOf(*db, u"t.zar"), 1u);
    EXPECT_EQ(db->_tryGetScope(u"worker", 2)->_getNamedDomainMember_nd(u"db").size(), 1u);
    // No current file is left: a scope record outside a refresh is skipped.
    EXPECT_EQ(db->scopeStart(shapeClass).answer, readSkipResponse::skip);
    EXPECT_FALSE(db->_tryGetScope(u"shape", 1));

    testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope()})});
    refresh(*db, a);
    EXPECT_EQ(countOf(*db, u"s.zar"), 1u);
    EXPECT_FALSE(db->_tryGetFileInfo(db->_getAbsolutePath(u"t.zar"))) << "released by the next refresh";
    EXPECT_FALSE(db->_tryGetScope(u"worker", 2));
  }
}

TEST_F(SymbolAtlasLoading, ArgumentsCommentsAndAttributesGoToTheirItems) {
  auto a = browseFile(u"a.bro");
  auto type = browseCommonTypes::typeName{u"", 0, u"integer", 0};
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1,
                 {{workerImplementation,
                   {bodyStep{commentInfo{u"% the worker", false, {}}},
                    bodyStep{predicateInfoStart{u"run", 0x04, 1, {}}},
                    bodyStep{clauseInfoStart{u"run", 0, 0, 0x04, 1, {0x10, 0x20}, {}, {}}},
                    bodyStep{argumentInfo{u"X", type, 1}},
                    bodyStep{commentInfo{u"% X counts", true, {1, 2}}},
                    bodyStep{attributeInfo{{u"used", {}}}},
                    bodyStep{nameReferenceInfo{u"core", u"integer", 1, 0, false, {3, 4}}},
                    bodyStep{synonymDomain{type}}, endRecord, endRecord,
                    bodyStep{clauseInfoStart{u"stop", 0, 0, 0, 0, {0x30, 0x40}, {}, {}}},
                    bodyStep{argumentInfo{u"Y", type, 2}},
                    bodyStep{variableInfo{u"Y", type, {}, {{0x30, 0x38}}, browseCommonTypes::varEBPRegisterBase{-4}}},
                    endRecord,
                    bodyStep{domainInfoStart{u"shape", {}, 1, {}}},
                    bodyStep{domainFunctorAlternativeStart2{u"box", {}}},
                    bodyStep{argumentInfo{u"Width", type, 4}}, endRecord,
                    bodyStep{argumentInfo{u"Z", type, 3}}, endRecord}}})});
  auto db = newDatabase();
  refresh(*db, a);
  auto worker = db->_tryGetScope(u"worker", 2);
  EXPECT_EQ(worker->getComment_nd().size(), 1u);
  auto run = worker->_getNamedPredicateMember_nd(u"run").at(0);
  EXPECT_EQ(run->getArgument_nd(), (std::vector<flowArgument>{{u"X", type, 1}}));
  EXPECT_EQ(run->_tryGetSynonymType(), browseCommonTypes::typeExpression(type));
  EXPECT_TRUE(run->getComment_nd().empty());
  auto runClause = worker->_getNamedClauseMember_nd(u"run").at(0);
  EXPECT_TRUE(runClause->_getArgument_nd().empty());
  EXPECT_EQ(runClause->getComment_nd(), (std::vector<itemInfo::comment>{{u"% X counts", true, {1, 2}}}));
  EXPECT_TRUE(runClause->hasUsedAttribute());
  EXPECT_EQ(runClause->getNameReference_nd().size(), 1u);
  auto stop = worker->_getNamedClauseMember_nd(u"stop").at(0);
  EXPECT_EQ(stop->_getArgument_nd(), (std::vector<debClauseInfo::argumentInfo>{{u"Y", type, 2}}));
  ASSERT_EQ(stop->_getVariableByName_nd(u"y").size(), 1u);
  EXPECT_EQ(stop->_getVariableByName_nd(u"y")[0].codeRanges,
            (std::vector<browseCommonTypes::targetAddressRange>{{0x30, 0x38}}));
  auto box = worker->_getNamedDomainMember_nd(u"shape").at(0)->_tryGetFunctor(1);
  EXPECT_EQ(box->getArgument_nd(), (std::vector<debFunctorInfo::argument>{{u"Width", type}}));
  EXPECT_EQ(worker->_getNamedDomainMember_nd(u"shape").at(0)->getPredicateDomainArgument_nd(),
            (std::vector<flowArgument>{{u"Z", type, 3}}));
}

TEST_F(SymbolAtlasLoading, CodeOffsetsAreWidenedWithoutSign) {
  auto a = browseFile(u"a.bro");
  auto type = browseCommonTypes::typeName{};
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1,
                 {{workerImplementation,
                   {bodyStep{clauseInfoStart{u"high", 0, 0, 0, 0, {0x80000010, 0xFFFFFFF0}, {}, {}}},
                    bodyStep{variableInfo{u"V", type, {}, {{0x80000020, 0x90000000}}, browseCommonTypes::varInaccessible{}}},
                    endRecord}}})});
  auto db = newDatabase();
  refresh(*db, a);
  auto clause = db->_tryGetScope(u"worker", 2)->_getNamedClauseMember_nd(u"high").at(0);
  EXPECT_EQ(clause->offsetRange(), (browseCommonTypes::targetAddressRange{0x80000010, 0xFFFFFFF0}));
  EXPECT_EQ(clause->_getVariable_nd().at(0).codeRanges,
            (std::vector<browseCommonTypes::targetAddressRange>{{0x80000020, 0x90000000}}));
  EXPECT_EQ(db->_getClauseByFileAndOffset(db->_getAbsolutePath(u"s.zar"), 0xFFFFFFF0), clause);
}

// A scope file that holds its own scope's record would be read from inside
// itself without end.
TEST_F(SymbolAtlasLoading, AScopeFileThatLeadsBackToItselfIsRefused) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(a, {source(u"s.zar", 1, {listScope()})});
  testing::recordFile own(testing::stringStorage::table);
  own.write(browseRecord::scopeFileInfo{1, 7});
  own.close(own.write(listInterface));
  std::vector<uint8_t> bytes = own.finish();
  std::ofstream(path::hostPath(folder_.scopeFile(listInterface)), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  auto db = newDatabase();
  auto trace = testing::traceOfCall([&] { refresh(*db, a); });
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), (testing::traced{u"symbolAtlasImpl::readScopeFile", u"The scope file is being read already"}));
  EXPECT_EQ(db->_getScopeInfo_nd(u"list").size(), 2u) << "the scopes made before stay";
}

TEST_F(SymbolAtlasLoading, RecordsThatNeedACurrentItem) {
  symbolAtlasImpl db(folder_.file(u""));
  auto unset = [](const std::function<void()>& call) { return testing::runTimeErrorOf(call).description(); };
  EXPECT_EQ(unset([&] { db.fileInfoStart({u"s.zar", 1, 1}); }),
            u"Single fact 'currentBrowseFileInfo' from internal database 'zrk::symbolAtlasImpl' has no value");
  EXPECT_EQ(unset([&] { db.predicateInfoStart({u"p", 0, 0, {}}); }),
            u"Single fact 'currentScope' from internal database 'zrk::symbolAtlasImpl' has no value");
  EXPECT_EQ(unset([&] { db.scopeExtraInfo({14, u"x"}); }),
            u"Single fact 'currentScope' from internal database 'zrk::symbolAtlasImpl' has no value");
  EXPECT_EQ(unset([&] { db.domainFunctorAlternativeStart2({u"f", {}}); }),
            u"Single fact 'currentDomainInfo' from internal database 'zrk::symbolAtlasImpl' has no value");
  EXPECT_EQ(unset([&] { db.variableInfo({u"V", browseCommonTypes::typeName{}, {}, {}, {}}); }),
            u"Single fact 'currentClauseInfo' from internal database 'zrk::symbolAtlasImpl' has no value");
  // Records that test their fields first do nothing.
  EXPECT_FALSE(db.commentInfo({u"% alone", false, {}}));
  EXPECT_FALSE(db.argumentInfo({u"X", browseCommonTypes::typeName{}, 1}));
  EXPECT_FALSE(db.scopeDependency({u"core", 0}));
  EXPECT_FALSE(db.scopeExtraInfo({12, u"object"}));
  db.scopeFileInfo({1, 2});
  EXPECT_EQ(db.factInfoStart({u"f", 0, 0, {}, 0}).answer, readSkipResponse::read);
  EXPECT_EQ(db.scopeStart(listInterface).answer, readSkipResponse::skip);
  EXPECT_EQ(unset([&] { db.predicateInfoStart({u"p", 0, 0x80000000u, {}}); }),
            u"Single fact 'currentScope' from internal database 'zrk::symbolAtlasImpl' has no value");
}

TEST_F(SymbolAtlasLoading, AnArityAboveTheLargestIntegerIsARangeError) {
  auto a = browseFile(u"a.bro");
  testing::writeBrowseFile(
      a, {source(u"s.zar", 1, {{workerImplementation, {bodyStep{predicateInfoStart{u"p", 0, 0x80000000u, {}}}}}})});
  auto db = newDatabase();
  auto trace = testing::traceOfCall([&] { refresh(*db, a); });
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), (testing::traced{u"error 302", u"The value '2147483648' is not in range [-1 .. 2147483647] of "
                                                         u"the domain 'core::positiveOptional'"}));
}

}  // namespace
}  // namespace zrk
