// The library through its exports (and, to see what a read replays, the
// tests' recording callback object), as the compiler and the
// development environment use it: the compiler writes a unit, the
// development environment loads and queries it and writes the all-scopes
// info file, which the compiler's next writer reads to skip the scopes that
// did not change.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/path.h"
#include "platform/fileTime.h"
#include "symbolAtlas/debClauseInfo.h"
#include "symbolAtlas/symbolAtlasDll.h"
#include "symbolAtlas/tests/browseUnitFiles.h"
#include "symbolAtlas/tests/recordingStream.h"

namespace zrk {
namespace {

using namespace browseRecord;
using browseCommonTypes::readSkipResponse;

class SymbolAtlasDll : public ::testing::Test {
 protected:
  std::u16string directory() const { return folder_.directory(); }
  std::u16string browseFile() const { return folder_.file(u"unit.bro"); }
  std::u16string listFile() const { return symbolAtlasDll::_getScopeFileName(u"list", 0, 0, directory()); }
  std::vector<char> bytesOf(const std::u16string& file) const {
    std::ifstream in(path::hostPath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The compiler's browse phase: the unit's browse file under its lock, the
  // interface list and the implementation worker (which supports list) of
  // source fingerprint fingerprint; answers whether the writer took the
  // interface.
  bool compileUnit(uint64_t fingerprint) {
    readSkipResponse listAnswer = readSkipResponse::skip;
    symbolAtlasDll::guardFileOperation(browseFile(), [&] {
      fileOutputStream out(browseFile());
      auto writer = symbolAtlasDll::_getWriter(out, directory(), nullptr);
      uint32_t file = writer->fileInfoStart({u"Unit.zar", fingerprint, 17}).identifier;
      openingResult list = writer->scopeStart({u"list", {}, 0, {0x1000, 0x5000}});
      listAnswer = list.answer;
      if (list.answer == readSkipResponse::read) {
        uint32_t append = writer->predicateInfoStart({u"append", 0x01, 3, {0x2000, 0x2020}}).identifier;
        writer->predicateInfoEnd(append);
        writer->scopeEnd(list.identifier);
      }
      uint32_t worker = writer->scopeStart({u"worker", {}, 2, {0x6000, 0x9000}}).identifier;
      writer->scopeExtraInfo({12, u"list"});
      uint32_t clause = writer->clauseInfoStart({u"append", 0, 1, 0x01, 3, {0x100, 0x17F}, {0x7000, 0x8000}, {}})
                            .identifier;
      writer->clauseInfoEnd(clause);
      writer->scopeEnd(worker);
      writer->fileInfoEnd(file);
      out.close();
      return true;
    });
    return listAnswer == readSkipResponse::read;
  }

  std::shared_ptr<symbolAtlas> loadUnit() {
    auto db = symbolAtlasDll::_mk_symbolAtlas(directory());
    symbolAtlasDll::guardFileOperation(browseFile(), [&] {
      db->refresh(browseFile());
      return true;
    });
    return db;
  }

  // The development environment's all-scopes info file, from its database;
  // fingerprint replaces the scopes' own when given.
  void writeScopesInfo(const symbolAtlas& db, std::optional<uint64_t> fingerprint = std::nullopt) {
    std::u16string infoFile = symbolAtlasDll::_getScopeInfoFileName(directory());
    symbolAtlasDll::guardFileOperation(infoFile, [&] {
      auto info = symbolAtlasDll::_mk_browseScopesInfoFile(infoFile);
      for (const auto& scope : db._getScope_nd()) {
        auto recorded = scope->tryGetScopeFileInfo();
        info->writeScopeInfo(scope->name(), scope->_getKind(), fingerprint.value_or(recorded->fingerprint),
                             recorded->compilerFingerprint);
      }
      info->close();
      return true;
    });
  }

  testing::browseFolder folder_;
};

TEST_F(SymbolAtlasDll, CompileLoadQueryAndSkipUnchangedScopes) {
  EXPECT_TRUE(compileUnit(5));
  auto db = loadUnit();

  std::u16string unit = db->_getAbsolutePath(u"Unit.zar");
  EXPECT_EQ(db->getFile_nd(), (std::vector<std::pair<std::u16string, uint64_t>>{{unit, 5}}));
  auto list = db->_tryGetScope(u"LIST", 0);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->_getDebFileName(), u"unit");
  auto clause = db->_getClauseByFileAndOffset(unit, 0x100);
  ASSERT_TRUE(clause);
  EXPECT_EQ(clause->_getNameQualifier(), u"worker::");
  auto declared = db->_tryGetPredicateByClause(*clause);
  ASSERT_TRUE(declared) << "the object clause implements the supported interface's predicate";
  EXPECT_EQ(declared->scopeInfo(), list);
  auto pattern = symbolAtlasDll::_mk_debPredicateInfo(u"append", 0x01, 3, {}, list);
  EXPECT_TRUE(pattern->isPredicateOrClauseMatch(*list->_getNamedPredicateMember_nd(u"append").at(0)));

  // With the info file the next compilation of the same source skips the
  // interface, leaving its scope file as it is.
  writeScopesInfo(*db);
  auto before = platform::getFileAttributes(listFile())->lastWriteTime;
  std::vector<char> bytes = bytesOf(listFile());
  EXPECT_FALSE(compileUnit(5));
  EXPECT_EQ(platform::getFileAttributes(listFile())->lastWriteTime, before);
  EXPECT_EQ(bytesOf(listFile()), bytes);
  auto reloaded = loadUnit();
  EXPECT_EQ(reloaded->_tryGetScope(u"list", 0)->_getNamedPredicateMember_nd(u"append").size(), 1u);

  // The info file decides before the scope file's head: an entry of another
  // fingerprint makes the writer take the interface again.
  writeScopesInfo(*db, 99);
  EXPECT_TRUE(compileUnit(5));
}

TEST_F(SymbolAtlasDll, TheReadExportReplaysAFile) {
  compileUnit(5);
  testing::recordingStream calls;
  bool read = symbolAtlasDll::guardFileOperation_dt(browseFile(), [&] {
    fileInputStream in(browseFile());
    return symbolAtlasDll::_read(in, calls) == browseCommonTypes::status::success;
  });
  EXPECT_TRUE(read);
  std::vector<std::u16string> operations;
  for (const auto& call : calls.calls) operations.push_back(call.operation);
  EXPECT_EQ(operations, (std::vector<std::u16string>{u"fileInfoStart", u"scopeStart", u"scopeEnd", u"scopeStart",
                                                     u"scopeEnd", u"fileInfoEnd"}));
}

}  // namespace
}  // namespace zrk
