// The record stream layer: the writer, its length calculator and the
// reader, over streams written in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolAtlas/inputRecordStream.h"
#include "symbolAtlas/outputRecordStream.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk {
namespace {

using browseCommonTypes::readSkipResponse;
using testing::atlasErrorOf;
using testing::recordFile;
using testing::runTimeErrorOf;
using testing::textOf;

// Writes a record through the calculator, then the writer, as the record
// code does; fields(stream) writes the fields.
template <class F>
uint32_t plain(recordFile& f, int32_t kind, F fields) {
  f.length()._kind(kind);
  fields(f.length());
  f.length().endRecord(0);
  uint32_t id = f.writer()._kind(kind);
  fields(f.writer());
  f.writer().endRecord(id);
  return id;
}

template <class F>
uint32_t opening(recordFile& f, int32_t kind, F fields) {
  f.length()._kindWithNested(kind);
  fields(f.length());
  f.length().startNested(0);
  uint32_t id = f.writer()._kindWithNested(kind);
  fields(f.writer());
  f.writer().startNested(id);
  return id;
}

auto noFields = [](auto&) {};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// A reader over bytes that it keeps.
struct reader {
  explicit reader(std::vector<uint8_t> b) : bytes(std::move(b)), in(bytes), stream(in) { stream._readVersion(); }
  std::vector<uint8_t> bytes;
  memoryInputStream in;
  inputRecordStream stream;
};

TEST(RecordStream, ScopeVersionHeaderIs48BytesAndItsOffsetIsPatched) {
  recordFile f(testing::stringStorage::table);
  EXPECT_EQ(f.offsetField(), 44u);
  EXPECT_EQ(f.out().position(), 48u);
  plain(f, 20, [](auto& s) { s.write_string(u"abc"); });
  std::vector<uint8_t> b = f.finish();
  std::u16string name = u"Zarnik Scope Info";
  for (size_t i = 0; i < name.size(); ++i) EXPECT_EQ(le16(b, 2 * i), name[i]);
  EXPECT_EQ(le16(b, 34), 0);
  EXPECT_EQ(le32(b, 36), 17u);
  EXPECT_EQ(le32(b, 40), 1u);
  // The record: length 2, kind 20, identifier 1; then the table record.
  EXPECT_EQ(le32(b, 48), 2u);
  EXPECT_EQ(le16(b, 52), 20);
  EXPECT_EQ(le16(b, 54), 1);
  EXPECT_EQ(le32(b, 56), 0u);
  EXPECT_EQ(le16(b, 60), 0xFFFF);
  EXPECT_EQ(le32(b, 44), 62u);
  EXPECT_EQ(le16(b, 62), 1);
  EXPECT_EQ(b.size(), 62u + 2 + 8);
  reader r(b);
  EXPECT_EQ(r.stream._readKind(), 20);
  EXPECT_EQ(r.stream._readStringWithCheck(), u"abc");
}

TEST(RecordStream, PlainRecordsReadBackWithTheirIdentifiers) {
  recordFile f(testing::stringStorage::inPlace);
  plain(f, 16, [](auto& s) {
    s.write_integer(-5);
    s.write_integer64(-2);
    s.write_pointer(0xDEADBEEF);
  });
  plain(f, 17, [](auto& s) {
    s.write_word(0xABCD);
    s.write_byte(0x7F);
    s.write_string(u"text");
  });
  plain(f, 18, [](auto& s) { s.write_binary({1, 2, 3}); });
  reader r(f.finish());
  auto& s = r.stream;
  EXPECT_EQ(s._readKind(), 16);
  EXPECT_EQ(s._kind(16), 1u);
  EXPECT_EQ(s._readIntegerWithCheck(), -5);
  EXPECT_EQ(s._readInteger64WithCheck(), -2);
  EXPECT_EQ(s._readPointerWithCheck(), 0xDEADBEEFu);
  s.endRecord(1);
  EXPECT_FALSE(s.endOfStream());
  EXPECT_EQ(s._readKind(), 17);
  EXPECT_EQ(s._kind(17), 2u);
  EXPECT_EQ(s._readWordWithCheck(), 0xABCD);
  EXPECT_EQ(s._readByteWithCheck(), 0x7F);
  EXPECT_EQ(s._readStringWithCheck(), u"text");
  s.endRecord(2);
  EXPECT_EQ(s._readKind(), 18);
  EXPECT_EQ(s._kind(18), 3u);
  EXPECT_EQ(s._readBinaryWithCheck(), (browseCommonTypes::binary{1, 2, 3}));
  s.endRecord(3);
  EXPECT_TRUE(s.endOfStream());
}

TEST(RecordStream, AWriterGivenAFirstIdentifierCountsOnFromIt) {
  recordFile f(testing::stringStorage::table, 5);
  EXPECT_EQ(plain(f, 18, noFields), 6u);
  EXPECT_EQ(opening(f, 22, noFields), 7u);
}

TEST(RecordStream, ANestedRecordWithoutNestedRecordsClosesAtOnce) {
  recordFile f(testing::stringStorage::inPlace);
  uint32_t id = opening(f, 22, [](auto& s) { s.write_integer(9); });
  f.close(id);
  std::vector<uint8_t> b = f.finish();
  const size_t header = 50;           // after "Zarnik Browse Info"
  EXPECT_EQ(le32(b, header), 6u);     // T
  EXPECT_EQ(le16(b, header + 6), 6);  // O = T
  reader r(b);
  auto& s = r.stream;
  EXPECT_EQ(s._readKind(), 22);
  uint32_t read = s._kindWithNested(22);
  EXPECT_EQ(s._readIntegerWithCheck(), 9);
  s.startNested(read);
  std::vector<uint32_t> ended;
  s.nested(readSkipResponse::read, [&](uint32_t i) { ended.push_back(i); });
  EXPECT_TRUE(s.endOfStream());
  EXPECT_EQ(ended, std::vector<uint32_t>{1});
}

TEST(RecordStream, NestingsEndingTogetherCloseInnerFirst) {
  recordFile f(testing::stringStorage::table);
  uint32_t outer = f.write(browseRecord::fileInfoStart{u"a.zar", 1, 2});
  uint32_t inner = f.write(browseRecord::scopeStart{u"s", {}, 2, {}});
  f.write(browseRecord::scopeExtraInfo{11, u"t"});
  f.close(inner);
  f.close(outer);
  f.write(browseRecord::scopeFromInfo{u"after"});
  auto events = testing::replay(f.finish());
  std::vector<std::pair<bool, uint32_t>> shape;
  for (const auto& e : events) shape.emplace_back(e.value.has_value(), e.identifier);
  // 26 [1], 27 [2], 19 [3], end 2, end 1, 20 [4], table.
  std::vector<std::pair<bool, uint32_t>> expected{{true, 1},  {true, 2}, {true, 3}, {false, 2},
                                                  {false, 1}, {true, 4}, {true, 0}};
  EXPECT_EQ(shape, expected);
}

TEST(RecordStream, TheTracerSeesEveryEndBeforeItsCallback) {
  recordFile f(testing::stringStorage::inPlace);
  uint32_t outer = opening(f, 26, noFields);
  uint32_t inner = opening(f, 27, noFields);
  f.close(inner);
  f.close(outer);
  reader r(f.finish());
  auto& s = r.stream;
  std::vector<std::string> calls;
  s.setEndNestingTracer([&](uint32_t id) { calls.push_back("trace " + std::to_string(id)); });
  for (int i = 0; i < 2; ++i) {
    int32_t kind = s._readKind();
    uint32_t id = s._kindWithNested(kind);
    s.startNested(id);
    s.nested(readSkipResponse::read, [&](uint32_t e) { calls.push_back("end " + std::to_string(e)); });
  }
  EXPECT_TRUE(s.endOfStream());
  EXPECT_EQ(calls, (std::vector<std::string>{"trace 2", "end 2", "trace 1", "end 1"}));
}

TEST(RecordStream, SkipPassesOverTheNestingWithoutItsCallback) {
  recordFile f(testing::stringStorage::inPlace);
  uint32_t outer = opening(f, 26, noFields);
  plain(f, 19, [](auto& s) { s.write_integer(1); });
  f.close(outer);
  plain(f, 20, [](auto& s) { s.write_integer(2); });
  reader r(f.finish());
  auto& s = r.stream;
  EXPECT_EQ(s._readKind(), 26);
  s.startNested(s._kindWithNested(26));
  bool called = false;
  s.nested(readSkipResponse::skip, [&](uint32_t) { called = true; });
  EXPECT_FALSE(s.endOfStream());
  EXPECT_EQ(s._readKind(), 20);
  EXPECT_EQ(s._readIntegerWithCheck(), 2);
  s.endRecord(s._kind(20));
  EXPECT_TRUE(s.endOfStream());
  EXPECT_FALSE(called);
}

TEST(RecordStream, FieldsTheReaderDoesNotKnowAreSkipped) {
  recordFile f(testing::stringStorage::inPlace);
  plain(f, 19, [](auto& s) {
    s.write_integer(1);
    s.write_string(u"unknown");
    s.write_integer64(3);
  });
  plain(f, 20, [](auto& s) { s.write_integer(4); });
  reader r(f.finish());
  auto& s = r.stream;
  EXPECT_EQ(s._readKind(), 19);
  EXPECT_EQ(s._readIntegerWithCheck(), 1);
  s.endRecord(s._kind(19));
  EXPECT_EQ(s._readKind(), 20);
  EXPECT_EQ(s._readIntegerWithCheck(), 4);
}

TEST(RecordStream, ReadsAtTheEndOfTheOwnPartTakeTheirDefaultOrRaise) {
  recordFile f(testing::stringStorage::inPlace);
  uint32_t id = opening(f, 22, [](auto& s) { s.write_integer(1); });
  plain(f, 19, [](auto& s) { s.write_integer(77); });
  f.close(id);
  reader r(f.finish());
  auto& s = r.stream;
  s._readKind();
  s._kindWithNested(22);
  EXPECT_EQ(s._readIntegerWithCheck(), 1);
  // The nested record follows the own part: nothing of it is consumed.
  EXPECT_EQ(s._readIntegerWithDefault(-3), -3);
  EXPECT_EQ(s._readInteger64WithDefault(-4), -4);
  EXPECT_EQ(s._readWordWithDefault(5), 5);
  EXPECT_EQ(s._readPointerWithDefault(6), 6u);
  EXPECT_EQ(s._readStringWithDefault(u"d"), u"d");
  EXPECT_EQ(s._readBinaryWithDefault({9}), browseCommonTypes::binary{9});
  EXPECT_EQ(s._readByteWithDefault(8), 8);
  std::function<void()> checked[] = {
      [&] { s._readIntegerWithCheck(); }, [&] { s._readInteger64WithCheck(); }, [&] { s._readWordWithCheck(); },
      [&] { s._readPointerWithCheck(); }, [&] { s._readByteWithCheck(); },      [&] { s._readStringWithCheck(); },
      [&] { s._readBinaryWithCheck(); },
  };
  for (auto& read : checked) EXPECT_EQ(textOf(atlasErrorOf(read)), u"Record is ended before mandatory parameter");
  EXPECT_EQ(atlasErrorOf(checked[0]).kind(), u"inputRecordStream::readIntegerWithCheck");
  s.startNested(1);
  s.nested(readSkipResponse::read, nullptr);
  EXPECT_FALSE(s.endOfStream());
  EXPECT_EQ(s._readKind(), 19);
  EXPECT_EQ(s._readIntegerWithCheck(), 77);
}

TEST(RecordStream, TheEmptyStringIsTwoZeroBytesAndNeverInTheTable) {
  for (auto strings : {testing::stringStorage::inPlace, testing::stringStorage::table}) {
    recordFile f(strings);
    uint64_t start = f.out().position();
    plain(f, 20, [](auto& s) { s.write_string(u""); });
    std::vector<uint8_t> b = f.finish();
    EXPECT_EQ(le32(b, start), 2u);
    EXPECT_EQ(le16(b, start + 6), 0);
    if (strings == testing::stringStorage::table) {
      EXPECT_EQ(b.size(), start + 8 + 6);  // a table without entries
    }
    reader r(b);
    r.stream._readKind();
    EXPECT_EQ(r.stream._readStringWithCheck(), u"");
  }
}

TEST(RecordStream, ARepeatedStringHasOneIdentifierAndOneEntry) {
  recordFile f(testing::stringStorage::table);
  uint64_t start = f.out().position();
  plain(f, 20, [](auto& s) {
    s.write_string(u"same");
    s.write_string(u"other");
    s.write_string(u"same");
  });
  std::vector<uint8_t> b = f.finish();
  EXPECT_EQ(le16(b, start + 6), 1);
  EXPECT_EQ(le16(b, start + 8), 2);
  EXPECT_EQ(le16(b, start + 10), 1);
  // Entries in string order: "other" (2), then "same" (1).
  size_t table = le32(b, 44);
  EXPECT_EQ(le16(b, table), 2);
  EXPECT_EQ(le16(b, table + 2 + 12), 1);
  EXPECT_EQ(b.size(), table + (2 + 12) + (2 + 10));
  reader r(b);
  r.stream._readKind();
  EXPECT_EQ(r.stream._readStringWithCheck(), u"same");
  EXPECT_EQ(r.stream._readStringWithCheck(), u"other");
  EXPECT_EQ(r.stream._readStringWithCheck(), u"same");
}

TEST(RecordStream, AnEmptyBinaryIsAZeroWord) {
  recordFile f(testing::stringStorage::inPlace);
  uint64_t start = f.out().position();
  plain(f, 20, [](auto& s) { s.write_binary({}); });
  std::vector<uint8_t> b = f.finish();
  EXPECT_EQ(le32(b, start), 2u);
  reader r(b);
  r.stream._readKind();
  EXPECT_TRUE(r.stream._readBinaryWithCheck().empty());
}

TEST(RecordStream, UnknownAfterAZeroLengthRecordSkipsNothing) {
  recordFile f(testing::stringStorage::inPlace);
  plain(f, 50, noFields);
  plain(f, 51, [](auto& s) { s.write_integer(1); });
  reader r(f.finish());
  EXPECT_EQ(r.stream._readKind(), 50);
  EXPECT_EQ(r.stream._unknown(), 0);
  EXPECT_EQ(r.stream._readKind(), 51);
  EXPECT_EQ(r.stream._unknown(), 4);
  EXPECT_TRUE(r.stream.endOfStream());
}

TEST(RecordStream, WriterErrors) {
  recordFile f(testing::stringStorage::inPlace);
  uint32_t id = f.writer()._kind(19);
  auto e = atlasErrorOf([&] { f.writer().endRecord(id + 1); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::endRecord");
  EXPECT_EQ(textOf(e), u"Unmatched endRecord 2 should have been 1");
  recordFile g(testing::stringStorage::inPlace);
  id = g.writer()._kindWithNested(22);
  e = atlasErrorOf([&] { g.writer().startNested(7); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::startNested");
  EXPECT_EQ(textOf(e), u"Unmatched startNested 7 should have been 1, or not nested kind");
  g.writer().startNested(id);
  e = atlasErrorOf([&] { g.writer().endwithNested(9); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::closeRecord");
  EXPECT_EQ(textOf(e), u"Unmatched endRecord 9");
}

TEST(RecordStream, ReaderErrors) {
  recordFile f(testing::stringStorage::table);
  f.close(opening(f, 22, [](auto& s) { s.write_string(u"a"); }));
  plain(f, 19, [](auto& s) { s.write_word(7); });
  std::vector<uint8_t> b = f.finish();
  {
    reader r(b);
    r.stream._readKind();
    auto e = atlasErrorOf([&] { r.stream.startNested(5); });
    EXPECT_EQ(e.kind(), u"inputRecordStream::startNested");
    EXPECT_EQ(textOf(e), u"Unmatching end-record, ID = 5 should have been 1");
    e = atlasErrorOf([&] { r.stream.endRecord(2); });
    EXPECT_EQ(e.kind(), u"inputRecordStream::endwithNested");
    EXPECT_EQ(textOf(e), u"Unmatching end-record, ID = 2 should have been 1");
  }
  {
    // The word 7 read as a string identifier: the table has only 1.
    reader r(b);
    r.stream._readKind();
    r.stream.endRecord(r.stream._kindWithNested(22));
    r.stream._readKind();
    auto e = atlasErrorOf([&] { r.stream._readStringWithCheck(); });
    EXPECT_EQ(e.kind(), u"inputRecordStream::readStringAsId");
    EXPECT_EQ(textOf(e), u"String table does not contain identifier = 7");
  }
  {
    // Reading past a record's end, then asking for the rest of it.
    reader r(b);
    r.stream._readKind();
    r.stream._kindWithNested(22);
    r.stream._readInteger64();
    auto e = atlasErrorOf([&] { r.stream._unknown(); });
    EXPECT_EQ(e.kind(), u"inputRecordStream::unknown");
    EXPECT_EQ(textOf(e), u"No kind");
  }
}

TEST(RecordStream, ClosingANestingThatWasNeverOpenedRaises) {
  // A record whose length reaches beyond the largest position.
  memoryOutputStream out;
  out.writeString(u"v");
  out.writeUnsigned(17);
  out.writeUnsigned(1);
  out.writeUnsigned(0);
  out.writeInteger(0x7FFFFFFF);
  out.writeWord(19);
  memoryInputStream in(out.bytes());
  inputRecordStream s(in);
  s._readVersion();
  s._readKind();
  s._unknown();
  auto e = atlasErrorOf([&] { s.endOfStream(); });
  EXPECT_EQ(e.kind(), u"inputRecordStream::popRecordInfo");
  EXPECT_EQ(textOf(e), u"Unmatched end nested");
}

TEST(RecordStream, AReadPastTheEndOfTheDataRaises319) {
  recordFile f(testing::stringStorage::inPlace);
  plain(f, 19, [](auto& s) { s.write_integer64(1); });
  std::vector<uint8_t> b = f.finish();
  b.resize(b.size() - 3);
  reader r(b);
  r.stream._readKind();
  auto e = runTimeErrorOf([&] { r.stream._readInteger64WithCheck(); });
  EXPECT_EQ(e.code(), 319u);
  EXPECT_EQ(e.description(), u"Unexpected end of stream");
}

// Headers that would make the reader seek back and read the same records
// again are refused.
TEST(RecordStream, LengthsThatDoNotMoveForwardAreRefused) {
  struct Case {
    int32_t length;
    bool nested;
    uint16_t ownLength;
    std::u16string raisePoint;
  } cases[] = {
      {-6, false, 0, u"inputRecordStream::readKind"},      {-1, true, 2, u"inputRecordStream::readKind"},
      {10, true, 0, u"inputRecordStream::kindWithNested"}, {10, true, 1, u"inputRecordStream::kindWithNested"},
      {4, true, 8, u"inputRecordStream::kindWithNested"},
  };
  for (const auto& c : cases) {
    memoryOutputStream out;
    out.writeString(u"v");
    out.writeBytes("\x11\0\0\0\1\0\0\0\0\0\0\0", 12);
    out.writeInteger(c.length);
    out.writeWord(c.nested ? 22 : 19);
    out.writeWord(c.ownLength);
    out.writeBytes("\0\0\0\0\0\0\0\0\0\0\0\0", 12);
    memoryInputStream in(out.bytes());
    inputRecordStream s(in);
    s._readVersion();
    auto e = atlasErrorOf([&] {
      s._readKind();
      s._kindWithNested(22);
    });
    EXPECT_EQ(e.kind(), c.raisePoint) << c.length << " " << c.ownLength;
  }
}

TEST(RecordStream, NestingsAreLimitedOnWritingAndReading) {
  recordFile f(testing::stringStorage::inPlace);
  for (size_t i = 0; i < recordStreamLayout::maximumNestingDepth; ++i) f.write(browseRecord::predicateInfoStart{});
  auto e = atlasErrorOf([&] { f.write(browseRecord::predicateInfoStart{}); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::kindWithNested");
  EXPECT_EQ(textOf(e), u"Nestings deeper than 256 levels cannot be written");
  // The refused record was not begun: the stream still closes cleanly.
  for (uint32_t id = recordStreamLayout::maximumNestingDepth; id > 0; --id) f.close(id);
  EXPECT_EQ(testing::replay(f.finish()).size(), 2 * recordStreamLayout::maximumNestingDepth);

  // A damaged stream nesting one level deeper.
  memoryOutputStream out;
  out.writeString(u"v");
  out.writeBytes("\x11\0\0\0\1\0\0\0\0\0\0\0", 12);
  for (size_t i = 0; i <= recordStreamLayout::maximumNestingDepth; ++i) {
    out.writeInteger(static_cast<int32_t>(8 * (recordStreamLayout::maximumNestingDepth + 1 - i) - 6));
    out.writeWord(22);
    out.writeWord(2);
  }
  memoryInputStream in(out.bytes());
  inputRecordStream s(in);
  s._readVersion();
  e = atlasErrorOf([&] {
    for (;;) {
      s._readKind();
      s.startNested(s._kindWithNested(22));
      s.nested(readSkipResponse::read, nullptr);
    }
  });
  EXPECT_EQ(e.kind(), u"inputRecordStream::nested");
}

TEST(RecordStream, WhatTheLayoutCannotHoldIsRefusedBeforeItIsWritten) {
  recordFile f(testing::stringStorage::table);
  uint64_t start = f.out().position();
  browseCommonTypes::binary big(0x10000);
  auto e = atlasErrorOf([&] { plain(f, 20, [&](auto& s) { s.write_binary(big); }); });
  EXPECT_EQ(e.kind(), u"outputRecordStream_length::write_binary");
  EXPECT_EQ(textOf(e), u"A binary of 65536 bytes cannot be written");
  e = atlasErrorOf([&] {
    opening(f, 22, [&](auto& s) {
      s.write_binary(browseCommonTypes::binary(0xFFFF));
      s.write_integer(1);
    });
  });
  EXPECT_EQ(e.kind(), u"outputRecordStream_length::startNested");
  EXPECT_EQ(textOf(e), u"An own part of 65543 bytes cannot be written");
  EXPECT_EQ(f.out().position(), start);
  // The largest binary and own part that fit are written.
  uint32_t id = opening(f, 22, [&](auto& s) { s.write_binary(browseCommonTypes::binary(0xFFFF - 4)); });
  f.close(id);
  plain(f, 20, [](auto& s) { s.write_string(u"after"); });
  reader r(f.finish());
  auto& s = r.stream;
  EXPECT_EQ(s._readKind(), 22);
  uint32_t read = s._kindWithNested(22);
  EXPECT_EQ(s._readBinaryWithCheck().size(), 0xFFFFu - 4);
  s.startNested(read);
  s.nested(readSkipResponse::read, nullptr);
  EXPECT_FALSE(s.endOfStream());
  EXPECT_EQ(s._readKind(), 20);
  EXPECT_EQ(s._readStringWithCheck(), u"after");
}

TEST(RecordStream, TheStringTableHoldsAtMost65535Strings) {
  recordFile f(testing::stringStorage::table);
  plain(f, 20, [](auto& s) {
    for (uint32_t i = 1; i <= 0xFFFF; ++i) s.write_string(std::u16string(1, static_cast<char16_t>(i)));
  });
  plain(f, 20, [](auto& s) { s.write_string(u"\x1"); });
  auto e = atlasErrorOf([&] { plain(f, 20, [](auto& s) { s.write_string(u"one more"); }); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::putStringToStringTable");
  // The refused record was begun: the stream is torn and cannot be finished.
  e = atlasErrorOf([&] { f.finish(); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::flushStringTable");
  EXPECT_EQ(textOf(e), u"Record 3 was left unfinished");
  e = atlasErrorOf([&] { plain(f, 20, noFields); });
  EXPECT_EQ(e.kind(), u"outputRecordStream::kind");
}

// Counts what is written and keeps nothing, for streams of gigabytes.
class countingStream final : public binaryOutputStream {
 public:
  void writeBytes(const void*, size_t count) override {
    position_ += count;
    size_ = std::max(size_, position_);
  }
  uint64_t position() const override { return position_; }
  void seek(uint64_t position) override { position_ = position; }
  uint64_t size() const { return size_; }

 private:
  uint64_t position_ = 0;
  uint64_t size_ = 0;
};

TEST(RecordStream, AStreamStaysBelow2GiB) {
  countingStream out;
  outputRecordStream_length length(out, testing::stringStorage::inPlace);
  outputRecordStream writer(out, length, testing::stringStorage::inPlace);
  length._writeVersion(testing::browseVersion);
  writer._writeVersion(testing::browseVersion);
  const browseCommonTypes::binary block(0xFFFF);
  auto record = [&] {
    length._kind(19);
    length.write_binary(block);
    length.endRecord(0);
    uint32_t id = writer._kind(19);
    writer.write_binary(block);
    writer.endRecord(id);
  };
  // Each record takes 6 + 2 + 65535 bytes; the header has 50.
  uint64_t fit = (recordStreamLayout::maximumStreamSize - 50) / (6 + 2 + 0xFFFF);
  for (uint64_t i = 0; i < fit; ++i) record();
  uint64_t before = out.size();
  auto e = atlasErrorOf(record);
  EXPECT_EQ(e.kind(), u"outputRecordStream_length::grow");
  EXPECT_EQ(out.size(), before);
  EXPECT_LE(out.size(), recordStreamLayout::maximumStreamSize);
}

}  // namespace
}  // namespace zrk
