// The record reader replaying streams into a recording callback.
#include <gtest/gtest.h>

#include "symbolAtlas/browseRecordReader.h"
#include "symbolAtlas/tests/recordTestSupport.h"
#include "symbolAtlas/tests/recordingStream.h"

namespace zrk {
namespace {

using namespace browseRecord;
using browseCommonTypes::status;
using testing::recordedCall;
using testing::recordFile;
using testing::stringStorage;

const fileInfoStart unit{u"a.zar", 5, 6};
const scopeStart scope{u"s", {}, 2, {1, 2}};
const predicateInfoStart predicate{u"p", 0, 1, {3, 4}};
const clauseInfoStart clause{u"p", 3, 1, 0, 1, {16, 32}, {3, 4}, {}};
const variableInfo variable{u"X", typeVariable{u"T"}, {5, 6}, {}, varInaccessible{}};
const scopeExtraInfo extra{11, u"list"};

struct read {
  std::vector<recordedCall> calls;
  status answer;
};

read readBytes(const std::vector<uint8_t>& bytes, testing::recordingStream& callback) {
  memoryInputStream in(bytes);
  browseRecordReader reader;
  status answer = reader._read(in, callback);
  EXPECT_EQ(reader.lastStatus(), answer);
  return {callback.calls, answer};
}

read readBytes(const std::vector<uint8_t>& bytes) {
  testing::recordingStream callback;
  return readBytes(bytes, callback);
}

TEST(BrowseRecordReader, VersionStatuses) {
  struct Case {
    std::u16string name;
    uint32_t major, minor;
    status expected;
    bool dispatched;
  } cases[] = {
      {u"Zarnik Browse Info", 17, 1, status::success, true},
      {u"Zarnik Scope Info", 17, 1, status::success, true},
      {u"Zarnik Browse Info", 17, 2, status::minorVersionDeviation, true},
      {u"Zarnik Scope Info", 17, 0, status::minorVersionDeviation, true},
      {u"Zarnik Browse Info", 16, 1, status::majorVersionDeviation, false},
      {u"Zarnik Browse Info", 18, 1, status::majorVersionDeviation, false},
      {u"zarnik browse info", 17, 1, status::majorVersionDeviation, false},
      {u"Zarnik Info for All Scopes", 17, 1, status::majorVersionDeviation, false},
  };
  for (const auto& c : cases) {
    recordFile f(stringStorage::inPlace, 0, browseCommonTypes::version{c.name, c.major, c.minor, 0});
    f.write(extra);
    read r = readBytes(f.finish());
    EXPECT_EQ(r.answer, c.expected) << c.major << "." << c.minor;
    EXPECT_EQ(r.calls.size(), c.dispatched ? 1u : 0u) << c.major << "." << c.minor;
  }
}

TEST(BrowseRecordReader, AStreamOfItsVersionAloneCallsNothing) {
  for (auto strings : {stringStorage::inPlace, stringStorage::table}) {
    read r = readBytes(recordFile(strings).finish());
    EXPECT_EQ(r.answer, status::success);
    EXPECT_TRUE(r.calls.empty());
  }
}

TEST(BrowseRecordReader, NestingsCloseInnermostFirstWithTheirOwnIdentifiers) {
  recordFile f(stringStorage::table);
  uint32_t u = f.write(unit);
  uint32_t s = f.write(scope);
  uint32_t p = f.write(predicate);
  uint32_t c = f.write(clause);
  f.write(variable);
  f.close(c);
  f.close(p);
  f.close(s);
  f.write(scopeDependency{u"other", 0});
  f.close(u);
  read r = readBytes(f.finish());
  EXPECT_EQ(r.calls, (std::vector<recordedCall>{{u"fileInfoStart", unit},
                                                {u"scopeStart", scope},
                                                {u"predicateInfoStart", predicate},
                                                {u"clauseInfoStart", clause},
                                                {u"variableInfo", variable},
                                                {u"clauseInfoEnd", std::nullopt, 4},
                                                {u"predicateInfoEnd", std::nullopt, 3},
                                                {u"scopeEnd", std::nullopt, 2},
                                                {u"scopeDependency", scopeDependency{u"other", 0}},
                                                {u"fileInfoEnd", std::nullopt, 1}}));
}

TEST(BrowseRecordReader, ASkippedNestingReachesNoCallback) {
  recordFile f(stringStorage::inPlace);
  uint32_t u = f.write(unit);
  uint32_t s = f.write(scope);
  uint32_t p = f.write(predicate);
  f.write(variable);
  f.close(p);
  f.close(s);
  f.write(extra);
  f.close(u);
  testing::recordingStream callback;
  callback.skipKind = scopeStart::recordKind;
  read r = readBytes(f.finish(), callback);
  EXPECT_EQ(r.calls, (std::vector<recordedCall>{{u"fileInfoStart", unit},
                                                {u"scopeStart", scope},
                                                {u"scopeExtraInfo", extra},
                                                {u"fileInfoEnd", std::nullopt, 1}}));
}

TEST(BrowseRecordReader, KindsWithoutAReaderGoToUnknown) {
  recordFile f(stringStorage::inPlace);
  std::vector<recordedCall> expected;
  for (int32_t kind : {21, 28, 36, 37, 38, 39}) {
    f.length()._kind(kind);
    f.length().write_integer(kind);
    f.length().endRecord(0);
    uint32_t id = f.writer()._kind(kind);
    f.writer().write_integer(kind);
    f.writer().endRecord(id);
    expected.push_back({u"unknown", unknownKind{kind, 4}});
  }
  f.write(extra);
  expected.push_back({u"scopeExtraInfo", extra});
  EXPECT_EQ(readBytes(f.finish()).calls, expected);
}

TEST(BrowseRecordReader, NothingAfterTheStringTableRecordIsRead) {
  recordFile f(stringStorage::inPlace);
  f.write(extra);
  f.out().writeInteger(0);
  f.out().writeWord(recordStreamLayout::stringTableKind);
  f.write(scopeFromInfo{u"never"});
  EXPECT_EQ(readBytes(f.finish()).calls, (std::vector<recordedCall>{{u"scopeExtraInfo", extra}}));
}

TEST(BrowseRecordReader, ACallbackFailureIsContinuedTwice) {
  recordFile f(stringStorage::table);
  uint32_t u = f.write(unit);
  f.write(extra);
  f.write(scopeFromInfo{u"third"});
  f.write(scopeFromInfo{u"fourth"});
  f.close(u);
  std::vector<uint8_t> bytes = f.finish();
  testing::recordingStream callback;
  callback.failingCall = 3;
  memoryInputStream in(bytes);
  browseRecordReader reader;
  try {
    reader._read(in, callback);
    ADD_FAILURE() << "the failure was not raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"record"), recordText(scopeFromInfo{u"third"}));
    EXPECT_EQ(testing::traceOf(std::current_exception()),
              (std::vector<testing::traced>{
                  {u"zrk::symbolAtlasDll::dispatchRecordException", u"An exception during dispatchRecord"},
                  {u"browseRecordReader::exceptionInCallBack", u"Continued exception from callback"},
                  {u"test::callbackFailed", u"failed in the callback"}}));
  }
  EXPECT_EQ(callback.calls.size(), 3u);
}

TEST(BrowseRecordReader, ClosingCallsAndReadingErrorsPassUnchanged) {
  struct failingEnd : testing::recordingStream {
    void scopeEnd(uint32_t) override { throw Exception(u"test::scopeEnd"); }
  };
  recordFile f(stringStorage::table);
  f.close(f.write(scope));
  std::vector<uint8_t> bytes = f.finish();
  memoryInputStream in(bytes);
  failingEnd callback;
  browseRecordReader reader;
  EXPECT_EQ(testing::traceOfCall([&] { reader._read(in, callback); }),
            (std::vector<testing::traced>{{u"test::scopeEnd", u""}}));

  recordFile g(stringStorage::inPlace);
  g.write(extra);
  std::vector<uint8_t> cutBytes = g.finish();
  cutBytes.resize(cutBytes.size() - 3);
  memoryInputStream cut(cutBytes);
  testing::recordingStream any;
  EXPECT_EQ(testing::traceOfCall([&] { reader._read(cut, any); }).front().kind, u"error 319");
}

// A read that runs inside another's callback answers its own status.
TEST(BrowseRecordReader, EachReadAnswersItsOwnStatus) {
  recordFile major(stringStorage::inPlace, 0, browseCommonTypes::version{u"Zarnik Browse Info", 18, 1, 0});
  std::vector<uint8_t> majorBytes = major.finish();
  recordFile minor(stringStorage::inPlace, 0, browseCommonTypes::version{u"Zarnik Browse Info", 17, 3, 0});
  minor.write(extra);
  std::vector<uint8_t> minorBytes = minor.finish();

  browseRecordReader reader;
  struct nestedRead : testing::recordingStream {
    browseRecordReader* reader;
    const std::vector<uint8_t>* inner;
    status innerAnswer = status::success;
    traceId scopeExtraInfo(const browseRecord::scopeExtraInfo&) override {
      memoryInputStream in(*inner);
      testing::recordingStream ignored;
      innerAnswer = reader->_read(in, ignored);
      return nullptr;
    }
  } callback;
  callback.reader = &reader;
  callback.inner = &majorBytes;
  memoryInputStream in(minorBytes);
  EXPECT_EQ(reader._read(in, callback), status::minorVersionDeviation);
  EXPECT_EQ(callback.innerAnswer, status::majorVersionDeviation);
  // The reader keeps the status of the check made last.
  EXPECT_EQ(reader.lastStatus(), status::majorVersionDeviation);
}

TEST(BrowseRecordReader, TheTracerSeesRecordsAndNestingEnds) {
  recordFile f(stringStorage::table);
  uint32_t s = f.write(scope);
  f.write(extra);
  f.close(s);
  std::vector<uint8_t> bytes = f.finish();
  browseRecordReader reader;
  std::vector<std::u16string> traced;
  reader.setRecordTracer([&](const browseRecordReader::traceRecord& t) {
    if (auto* r = std::get_if<record>(&t))
      traced.push_back(recordText(*r));
    else
      traced.push_back(u"end " +
                       fromUtf8(std::to_string(std::get<browseRecordReader::endNestingRecord>(t).identifier)));
  });
  memoryInputStream in(bytes);
  testing::recordingStream callback;
  reader._read(in, callback);
  EXPECT_EQ(traced, (std::vector<std::u16string>{recordText(scope), recordText(extra), u"end 1",
                                                 recordText(unknownKind{recordStreamLayout::stringTableKind, 0})}));
  reader.removeRecordTracer();
  traced.clear();
  memoryInputStream again(bytes);
  reader._read(again, callback);
  EXPECT_TRUE(traced.empty());
}

}  // namespace
}  // namespace zrk
