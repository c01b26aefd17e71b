// The record writer: the main browse file, the scope files and the
// decision whether a scope file is written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"
#include "symbolAtlas/browseFileNames.h"
#include "symbolAtlas/browseRecordReader.h"
#include "symbolAtlas/browseRecordWriter.h"
#include "symbolAtlas/browseScopesInfoFile.h"
#include "symbolAtlas/recordCalls.h"
#include "symbolAtlas/tests/recordGenerator.h"
#include "symbolAtlas/tests/recordTestSupport.h"
#include "symbolAtlas/tests/recordingStream.h"

namespace zrk {
namespace {

using namespace browseRecord;
using browseCommonTypes::readSkipResponse;
using testing::recordedCall;
using testing::recordFile;
using testing::stringStorage;

const fileInfoStart unit{u"a.zar", 5, 6};
const scopeStart listInterface{u"list", {}, 0, {1, 2}};
const scopeStart worker{u"worker", {}, 2, {3, 4}};
const predicateInfoStart run{u"run", 0, 1, {5, 6}};
const clauseInfoStart runClause{u"run", 3, 1, 0, 1, {16, 32}, {5, 6}, {7, 8}};
const variableInfo x{u"X", typeVariable{u"T"}, {7, 8}, {{16, 20}}, varEBPRegisterBase{-8}};

class BrowseRecordWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "locks");
    ::setenv("ZRK_LOCK_DIR", (folder_.path() / "locks").c_str(), 1);
  }
  void TearDown() override { ::unsetenv("ZRK_LOCK_DIR"); }

  std::u16string directory() const { return path::fromHostPath(folder_.path().string()); }
  std::u16string scopeFile(const scopeStart& s) const {
    return _getScopeFileName(s.name, static_cast<int32_t>(s.typeParameters.size()), s.kind, directory());
  }
  std::vector<uint8_t> bytesOf(const std::u16string& file) const {
    std::ifstream in(path::hostPath(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeFile(const std::u16string& file, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path::hostPath(file), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A scope file whose head is version and then first.
  void writeScopeFile(const scopeStart& s, const browseCommonTypes::version& version, std::optional<record> first) {
    recordFile f(stringStorage::table, 0, version);
    if (first) f.write(*first);
    writeFile(scopeFile(s), f.finish());
  }
  static std::vector<recordedCall> replay(std::span<const uint8_t> bytes) {
    memoryInputStream in(bytes);
    testing::recordingStream calls;
    browseRecordReader()._read(in, calls);
    return calls.calls;
  }
  std::vector<recordedCall> replayFile(const std::u16string& file) const {
    std::vector<uint8_t> bytes = bytesOf(file);
    return replay(bytes);
  }
  std::string logText() const { return {log_.bytes().begin(), log_.bytes().end()}; }

  platform::testing::ScratchFolder folder_;
  memoryOutputStream main_;
  memoryOutputStream log_;
};

TEST_F(BrowseRecordWriter, AUnitWithAnUnchangedInterfaceAndAnImplementation) {
  writeScopeFile(listInterface, testing::scopeVersion, scopeFileInfo{5, 6});
  std::vector<uint8_t> oldInterface = bytesOf(scopeFile(listInterface));
  browseRecordWriter writer(main_, directory(), &log_);
  openingResult opened = writer.fileInfoStart(unit);
  EXPECT_EQ(opened.identifier, 1u);
  EXPECT_EQ(opened.answer, readSkipResponse::read);
  EXPECT_FALSE(opened.code);
  opened = writer.scopeStart(listInterface);
  EXPECT_EQ(opened.identifier, 0u);
  EXPECT_EQ(opened.answer, readSkipResponse::skip);
  EXPECT_FALSE(opened.code);
  opened = writer.scopeStart(worker);
  EXPECT_EQ(opened.identifier, 3u);
  EXPECT_EQ(opened.answer, readSkipResponse::read);
  uint32_t predicate = writer.predicateInfoStart(run).identifier;
  uint32_t clause = writer.clauseInfoStart(runClause).identifier;
  EXPECT_EQ(predicate, 5u);
  EXPECT_EQ(clause, 6u);
  EXPECT_FALSE(writer.variableInfo(x));
  writer.clauseInfoEnd(clause);
  writer.predicateInfoEnd(predicate);
  writer.scopeEnd(3);
  writer.fileInfoEnd(1);
  EXPECT_FALSE(writer.lastTraceId());

  // Identifiers 1 to 7 in order; the scope file's records follow its
  // scopeStart's number.
  std::string log = logText();
  std::vector<std::string> ids;
  for (size_t at = 0; (at = log.find("RecordId=", at)) != std::string::npos; at += 9)
    ids.push_back((log.compare(log.rfind('\n', at) + 1, 9, "NestedEnd") == 0 ? "end " : "") +
                  log.substr(at + 9, log.find('\n', at) - at - 9));
  EXPECT_EQ(ids,
            (std::vector<std::string>{"1", "2", "end 2", "3", "4", "5", "6", "7", "end 6", "end 5", "end 3", "end 1"}));

  EXPECT_EQ(replay(main_.bytes()), (std::vector<recordedCall>{{u"fileInfoStart", unit},
                                                              {u"scopeStart", listInterface},
                                                              {u"scopeEnd", std::nullopt, 2},
                                                              {u"scopeStart", worker},
                                                              {u"scopeEnd", std::nullopt, 3},
                                                              {u"fileInfoEnd", std::nullopt, 1}}));
  EXPECT_EQ(replayFile(scopeFile(worker)), (std::vector<recordedCall>{{u"scopeFileInfo", scopeFileInfo{5, 6}},
                                                                      {u"predicateInfoStart", run},
                                                                      {u"clauseInfoStart", runClause},
                                                                      {u"variableInfo", x},
                                                                      {u"clauseInfoEnd", std::nullopt, 3},
                                                                      {u"predicateInfoEnd", std::nullopt, 2}}));
  EXPECT_EQ(bytesOf(scopeFile(listInterface)), oldInterface);
  EXPECT_FALSE(std::filesystem::exists(path::hostPath(scopeFile(worker) + u".new")));

  // The main file keeps offset 0; the scope file's offset names its table.
  auto offset = [](const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  };
  std::vector<uint8_t> mainBytes(main_.bytes().begin(), main_.bytes().end());
  EXPECT_EQ(offset(mainBytes, 46), 0u);
  std::vector<uint8_t> scopeBytes = bytesOf(scopeFile(worker));
  uint32_t table = offset(scopeBytes, 44);
  ASSERT_GT(table, 54u);
  EXPECT_EQ(scopeBytes[table - 2], 0xFF);
  EXPECT_EQ(scopeBytes[table - 1], 0xFF);
}

TEST_F(BrowseRecordWriter, TheAllScopesInfoFileDecidesForInterfacesOnly) {
  writeScopeFile(listInterface, testing::scopeVersion, scopeFileInfo{1, 1});
  writeScopeFile(worker, testing::scopeVersion, scopeFileInfo{5, 6});
  {
    auto info = browseScopesInfoFileImpl::_new(_getScopeInfoFileName(directory()));
    info->writeScopeInfo(u"list", 0, 5, 6);
    info->writeScopeInfo(u"worker", 2, 5, 6);
    info->writeScopeInfo(u"vector", 1, 5, 7);
    info->close();
  }
  scopeStart vector{u"vector", {}, 1, {}};
  writeScopeFile(vector, testing::scopeVersion, scopeFileInfo{5, 6});
  browseRecordWriter writer(main_, directory());
  writer.fileInfoStart(unit);
  EXPECT_EQ(writer.scopeStart(listInterface).answer, readSkipResponse::skip);  // sameInfo, despite its head
  openingResult implementation = writer.scopeStart(worker);
  EXPECT_EQ(implementation.answer, readSkipResponse::read);  // always written
  writer.scopeEnd(implementation.identifier);
  openingResult declaration = writer.scopeStart(vector);
  EXPECT_EQ(declaration.answer, readSkipResponse::read);  // changedInfo, despite its head
  writer.scopeEnd(declaration.identifier);
  scopeStart missing{u"missing", {}, 0, {}};
  openingResult noFile = writer.scopeStart(missing);
  EXPECT_EQ(noFile.answer, readSkipResponse::read);
  writer.scopeEnd(noFile.identifier);
  EXPECT_TRUE(std::filesystem::exists(path::hostPath(scopeFile(missing))));
}

TEST_F(BrowseRecordWriter, WithoutAnInfoFileTheHeadOfTheScopeFileDecides) {
  browseCommonTypes::version minor2{u"Zarnik Scope Info", 17, 2, 0};
  struct Case {
    const char* what;
    browseCommonTypes::version version;
    std::optional<record> first;
    readSkipResponse expected;
  } cases[] = {
      {"the same head", testing::scopeVersion, scopeFileInfo{5, 6}, readSkipResponse::skip},
      {"minor version 2", minor2, scopeFileInfo{5, 6}, readSkipResponse::read},
      {"another compiler fingerprint", testing::scopeVersion, scopeFileInfo{5, 7}, readSkipResponse::read},
      {"another fingerprint", testing::scopeVersion, scopeFileInfo{4, 6}, readSkipResponse::read},
      {"another first record", testing::scopeVersion, scopeFromInfo{u"x"}, readSkipResponse::read},
      {"nothing after the version", testing::scopeVersion, std::nullopt, readSkipResponse::read},
  };
  for (const auto& c : cases) {
    writeScopeFile(listInterface, c.version, c.first);
    memoryOutputStream main;
    browseRecordWriter writer(main, directory());
    writer.fileInfoStart(unit);
    openingResult opened = writer.scopeStart(listInterface);
    EXPECT_EQ(opened.answer, c.expected) << c.what;
    EXPECT_FALSE(opened.code) << c.what;
    if (opened.answer == readSkipResponse::read) writer.scopeEnd(opened.identifier);
  }
  // A directory of the scope file's name is no scope file.
  std::filesystem::remove(path::hostPath(scopeFile(listInterface)));
  std::filesystem::create_directory(path::hostPath(scopeFile(listInterface)));
  browseRecordWriter writer(main_, directory());
  writer.fileInfoStart(unit);
  EXPECT_EQ(writer.scopeStart(listInterface).answer, readSkipResponse::read);
}

TEST_F(BrowseRecordWriter, ScopeLevelCallbacksWithoutAScopeFile) {
  browseRecordWriter writer(main_, directory(), &log_);
  uint32_t file = writer.fileInfoStart(unit).identifier;
  openingResult opened = writer.predicateInfoStart(run);
  EXPECT_EQ(opened.identifier, 0u);
  EXPECT_EQ(opened.answer, readSkipResponse::read);
  EXPECT_FALSE(opened.code);
  writer.predicateInfoEnd(0);
  EXPECT_FALSE(writer.variableInfo(x));
  EXPECT_FALSE(writer.scopeDependency(scopeDependency{u"list", 0}));
  EXPECT_FALSE(writer.unknown(unknownKind{40, 8}));
  writer.scopeFileInfo(scopeFileInfo{1, 2});
  writer.fileInfoEnd(file);
  EXPECT_EQ(replay(main_.bytes()), (std::vector<recordedCall>{{u"fileInfoStart", unit},
                                                              {u"scopeDependency", scopeDependency{u"list", 0}},
                                                              {u"fileInfoEnd", std::nullopt, 1}}));
  EXPECT_EQ(logText(),
            "\nfileInfoStart(\"a.zar\", 5, 6) RecordId=1\nNestedEnd RecordId=0"
            "\nscopeDependency(\"list\", 0) RecordId=2\nNestedEnd RecordId=1");
}

TEST_F(BrowseRecordWriter, ASkippedScopeIsLoggedAndClosedAtOnce) {
  writeScopeFile(listInterface, testing::scopeVersion, scopeFileInfo{5, 6});
  browseRecordWriter writer(main_, directory(), &log_);
  writer.fileInfoStart(unit);
  writer.scopeStart(listInterface);
  EXPECT_EQ(logText(),
            "\nfileInfoStart(\"a.zar\", 5, 6) RecordId=1"
            "\nscopeStart(\"list\", [], 0, cursorRange(1, 2)) RecordId=2\nNestedEnd RecordId=2");
}

TEST_F(BrowseRecordWriter, ASecondChangedScopeWhileOneIsOpenIsRefused) {
  browseRecordWriter writer(main_, directory());
  writer.fileInfoStart(unit);
  uint32_t first = writer.scopeStart(worker).identifier;
  scopeStart other{u"other", {}, 2, {}};
  openingResult second = writer.scopeStart(other);
  EXPECT_EQ(second.identifier, 0u);
  EXPECT_EQ(second.answer, readSkipResponse::skip);
  ASSERT_TRUE(second.code);
  EXPECT_EQ(second.code, writer.lastTraceId());
  try {
    std::rethrow_exception(second.code);
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"browseRecordWriter::checkNestedScopes");
    EXPECT_EQ(e.extra(u"Arguments"), u"nested scopes cannot be handled");
  }
  // The refused scope's record stays in the main file, open: its length is
  // not patched.
  std::vector<uint8_t> b(main_.bytes().begin(), main_.bytes().end());
  size_t last = b.size() - (6 + 2 + 2 * 6 + 1 + 1 + 8);
  EXPECT_EQ(b[last + 4], scopeStart::recordKind);
  EXPECT_EQ(b[last] | b[last + 1] | b[last + 2] | b[last + 3], 0);
  writer.scopeEnd(first);
  EXPECT_TRUE(std::filesystem::exists(path::hostPath(scopeFile(worker))));
}

// A scope file that cannot be written gives its scope up: the next changed
// scope opens a file of its own.
TEST_F(BrowseRecordWriter, AFailedScopeFileWriteClosesTheScope) {
  std::u16string missingDirectory = directory() + u"/no/such";
  browseRecordWriter writer(main_, missingDirectory);
  writer.fileInfoStart(unit);
  uint32_t first = writer.scopeStart(worker).identifier;
  ASSERT_NE(first, 0u);
  auto trace = testing::traceOfCall([&] { writer.scopeEnd(first); });
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].kind, u"browseRecord::guardFileOperation_dt");
  EXPECT_EQ(trace[0].text, u"Filename = " + missingDirectory + u"/worker_zar.Scope");
  EXPECT_EQ(trace[1].kind, u"zrk::binaryFile::createFailed");
  openingResult next = writer.scopeStart(scopeStart{u"next", {}, 2, {}});
  EXPECT_FALSE(next.code);
  EXPECT_EQ(next.answer, readSkipResponse::read);
  EXPECT_NE(next.identifier, 0u);
}

// A scope file is replaced whole or not at all.
TEST_F(BrowseRecordWriter, AScopeFileIsReplacedWholeOrNotAtAll) {
  writeScopeFile(worker, testing::scopeVersion, scopeFileInfo{1, 1});
  std::vector<uint8_t> old = bytesOf(scopeFile(worker));
  std::filesystem::create_directory(path::hostPath(scopeFile(worker) + u".new"));
  browseRecordWriter writer(main_, directory());
  writer.fileInfoStart(unit);
  uint32_t scope = writer.scopeStart(worker).identifier;
  writer.predicateInfoStart(run);
  EXPECT_FALSE(testing::traceOfCall([&] { writer.scopeEnd(scope); }).empty());
  EXPECT_EQ(bytesOf(scopeFile(worker)), old);
}

// Units of generated scopes written through the writer read back, file by
// file, as the calls that were made: the main file holds the unit, one
// empty scopeStart per scope and the dependencies outside scopes; each
// scope file its scopeFileInfo and the scope's records.
TEST_F(BrowseRecordWriter, WhatIsWrittenReadsBackAsTheCallsMade) {
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    testing::recordGenerator generate(seed);
    memoryOutputStream main;
    browseRecordWriter writer(main, directory());
    testing::recordingStream expectedMain;
    // The numbers the reader gives the records of a file, in order.
    uint32_t mainRecords = 0;
    fileInfoStart file{u"unit.zar", generate.word64(), generate.word32()};
    uint32_t fileId = writer.fileInfoStart(file).identifier;
    expectedMain.fileInfoStart(file);
    ++mainRecords;
    std::vector<std::pair<std::u16string, testing::recordingStream>> scopes;
    for (uint32_t k = 0; k < 6; ++k) {
      scopeDependency between{generate.text(), static_cast<uint8_t>(generate.below(3))};
      EXPECT_FALSE(writer.scopeDependency(between));
      expectedMain.scopeDependency(between);
      ++mainRecords;
      scopeStart scope{u"scope" + fromUtf8(std::to_string(k)), {}, static_cast<uint8_t>(2 * (k % 2)), {}};
      openingResult opened = writer.scopeStart(scope);
      ASSERT_EQ(opened.answer, readSkipResponse::read);
      expectedMain.scopeStart(scope);
      uint32_t scopeNumber = ++mainRecords;
      testing::recordingStream expectedScope;
      expectedScope.scopeFileInfo(scopeFileInfo{file.fingerprint, file.compilerFingerprint});
      uint32_t scopeRecords = 1;
      // Open records: the writer's identifier and the reader's number.
      std::vector<std::tuple<record, uint32_t, uint32_t>> open;
      for (uint32_t i = 0; i < 60; ++i) {
        while (!open.empty() && generate.below(3) == 0) {
          auto [r, written, number] = open.back();
          closingOf(r)(writer, written);
          closingOf(r)(expectedScope, number);
          open.pop_back();
        }
        record r = generate.any();
        if (std::holds_alternative<fileInfoStart>(r) || std::holds_alternative<scopeStart>(r) ||
            std::holds_alternative<scopeFileInfo>(r) || (isOpening(r) && open.size() == 3))
          continue;
        openingResult answered = callRecord(writer, r);
        ASSERT_FALSE(answered.code) << toUtf8Lossy(recordText(r));
        callRecord(expectedScope, r);
        ++scopeRecords;
        if (isOpening(r)) open.emplace_back(r, answered.identifier, scopeRecords);
      }
      for (; !open.empty(); open.pop_back()) {
        closingOf(std::get<0>(open.back()))(writer, std::get<1>(open.back()));
        closingOf(std::get<0>(open.back()))(expectedScope, std::get<2>(open.back()));
      }
      writer.scopeEnd(opened.identifier);
      expectedMain.scopeEnd(scopeNumber);
      scopes.emplace_back(scopeFile(scope), std::move(expectedScope));
    }
    writer.fileInfoEnd(fileId);
    expectedMain.fileInfoEnd(1);
    ASSERT_EQ(replay(main.bytes()), expectedMain.calls) << "seed " << seed;
    for (const auto& [name, expected] : scopes) ASSERT_EQ(replayFile(name), expected.calls) << "seed " << seed;
  }
}

}  // namespace
}  // namespace zrk
