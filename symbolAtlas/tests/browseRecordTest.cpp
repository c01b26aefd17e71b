// Browse records: their encodings, the kinds without a reader, and the
// errors of reading and writing them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolAtlas/browseRecord.h"
#include "symbolAtlas/recordStreamer.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk::browseRecord {
namespace {

using testing::atlasErrorOf;
using testing::recordFile;
using testing::runTimeErrorOf;
using testing::stringStorage;
using testing::textOf;

// A stream of the one record; an opening record's nesting is closed empty.
std::vector<uint8_t> bytesOf(const record& r, stringStorage strings) {
  recordFile f(strings);
  uint32_t id = f.write(r);
  if (isOpening(r)) f.close(id);
  return f.finish();
}

// The bytes of the first record of a stream with a version of n units.
std::vector<uint8_t> firstRecord(const std::vector<uint8_t>& stream, size_t versionSize) {
  uint32_t length = stream[versionSize] | stream[versionSize + 1] << 8 | stream[versionSize + 2] << 16;
  return {stream.begin() + versionSize, stream.begin() + versionSize + 6 + length};
}

constexpr size_t scopeHeader = 48;
constexpr size_t browseHeader = 50;

// Reads the first record of bytes.
readResult readFirst(const std::vector<uint8_t>& bytes) {
  memoryInputStream in(bytes);
  inputRecordStream s(in);
  s._readVersion();
  return readRecord(s, s._readKind());
}

TEST(BrowseRecord, ArgumentInfoWithAStringTableIsTwelveBytes) {
  argumentInfo r{.name = u"n", .type = typeVariable{u"T"}, .flow = 2};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
  EXPECT_EQ(firstRecord(b, scopeHeader), (std::vector<uint8_t>{0x06, 0, 0, 0, 0x1D, 0, 0x01, 0, 0x02, 0x02, 0, 0x02}));
  auto [value, identifier] = readFirst(b);
  EXPECT_EQ(value, record(r));
  EXPECT_EQ(identifier, 1u);
}

TEST(BrowseRecord, KindsWithoutAReaderAreSkipped) {
  recordFile f(stringStorage::inPlace);
  for (int32_t kind : {21, 28, 36, 39, 15, 43}) {
    f.length()._kind(kind);
    f.length().write_integer(1);
    f.length().write_byte(2);
    f.length().endRecord(0);
    uint32_t id = f.writer()._kind(kind);
    f.writer().write_integer(1);
    f.writer().write_byte(2);
    f.writer().endRecord(id);
    f.write(scopeFromInfo{u"next"});
  }
  std::vector<uint8_t> b = f.finish();
  memoryInputStream in(b);
  inputRecordStream s(in);
  s._readVersion();
  uint32_t number = 0;
  for (int32_t kind : {21, 28, 36, 39, 15, 43}) {
    auto unknown = readRecord(s, s._readKind());
    EXPECT_EQ(unknown.value, record(unknownKind{kind, 5}));
    EXPECT_EQ(unknown.identifier, 0u);
    auto next = readRecord(s, s._readKind());
    EXPECT_EQ(next.value, record(scopeFromInfo{u"next"}));
    number += 2;
    EXPECT_EQ(next.identifier, number);
  }
  EXPECT_TRUE(s.endOfStream());
}

TEST(BrowseRecord, UnknownRecordsCannotBeWritten) {
  recordFile f(stringStorage::inPlace);
  uint64_t start = f.out().position();
  auto e = atlasErrorOf([&] { writeRecord(f.length(), unknownKind{40, 8}); });
  EXPECT_EQ(e.kind(), u"browseRecord::record");
  EXPECT_EQ(textOf(e), u"unknown records cannot be written");
  e = atlasErrorOf([&] { writeRecord(f.writer(), unknownKind{40, 8}); });
  EXPECT_EQ(textOf(e), u"unknown records cannot be written");
  EXPECT_EQ(f.out().position(), start);
}

TEST(BrowseRecord, ListCountsAreRangeChecked) {
  variableInfo r{.name = u"V", .type = typeVariable{u"T"}};
  std::vector<uint8_t> empty = firstRecord(bytesOf(r, stringStorage::table), scopeHeader);
  // header, name, type (code and name), cursor range, then the count.
  EXPECT_EQ(empty[6 + 2 + 3 + 8], 0);
  r.codeRanges.assign(255, {1, 2});
  EXPECT_EQ(readFirst(bytesOf(r, stringStorage::table)).value, record(r));
  r.codeRanges.push_back({3, 4});
  recordFile f(stringStorage::table);
  uint64_t start = f.out().position();
  auto e = runTimeErrorOf([&] { f.write(r); });
  EXPECT_EQ(e.code(), 302u);
  EXPECT_EQ(e.description(), u"The value '256' is not in range [0 .. 255] of the domain '::unsigned8'");
  EXPECT_EQ(f.out().position(), start);
}

TEST(BrowseRecord, LineNumbersAreCountedInAWord) {
  clauseInfoStart r{.name = u"c", .lineNumbers = std::vector<lineNumber>(300, 7)};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::inPlace);
  // header, own length, name "c", mode, convention, bits, arity, code, cursor.
  size_t count = browseHeader + 6 + 2 + 4 + 3 + 4 + 8 + 8;
  EXPECT_EQ(b[count], 300 & 0xFF);
  EXPECT_EQ(b[count + 1], 300 >> 8);
  EXPECT_EQ(readFirst(b).value, record(r));
  r.lineNumbers.resize(65536);
  recordFile f(stringStorage::inPlace);
  EXPECT_EQ(runTimeErrorOf([&] { f.write(r); }).code(), 302u);
}

TEST(BrowseRecord, ArityAndFlagOfANameReferenceShareOneByte) {
  struct Case {
    int32_t arity;
    bool flag;
    uint8_t byte;
    int32_t arityRead;
  } cases[] = {
      {200, true, 0xFF, 127}, {0, true, 0x80, 0}, {5, false, 0x05, 5}, {127, false, 0x7F, 127}, {128, false, 0x7F, 127},
  };
  for (const auto& c : cases) {
    nameReferenceInfo r{.qualifier = u"q", .name = u"n", .kind = 3, .arity = c.arity, .flag = c.flag};
    std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
    EXPECT_EQ(b[scopeHeader + 6 + 2 + 2 + 1], c.byte) << c.arity;
    auto read = std::get<nameReferenceInfo>(readFirst(b).value);
    EXPECT_EQ(read.arity, c.arityRead);
    EXPECT_EQ(read.flag, c.flag);
  }
  recordFile f(stringStorage::table);
  nameReferenceInfo none{.qualifier = u"q", .name = u"n", .kind = 3, .arity = -1};
  auto e = runTimeErrorOf([&] { f.write(none); });
  EXPECT_EQ(e.code(), 302u);
  EXPECT_EQ(e.description(), u"The value '-1' is not in range [0 .. 255] of the domain '::unsigned8'");
}

TEST(BrowseRecord, BooleanIntsAreOneByte) {
  scopePredicateResolve r{.predicate = u"p", .arity = 2, .ellipsis = 255, .function = 1, .external = 0};
  EXPECT_EQ(readFirst(bytesOf(r, stringStorage::table)).value, record(r));
  for (int32_t wrong : {256, -1}) {
    r.ellipsis = wrong;
    recordFile f(stringStorage::table);
    EXPECT_EQ(runTimeErrorOf([&] { f.write(r); }).code(), 302u) << wrong;
  }
}

TEST(BrowseRecord, ACommentFlagIsTrueOnlyForOne) {
  commentInfo r{.text = u"% note", .flag = true, .cursor = {1, 2}};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
  size_t flag = scopeHeader + 6 + 2;
  EXPECT_EQ(b[flag], 1);
  EXPECT_TRUE(std::get<commentInfo>(readFirst(b).value).flag);
  b[flag] = 2;
  EXPECT_FALSE(std::get<commentInfo>(readFirst(b).value).flag);
}

TEST(BrowseRecord, UnknownTypeCodesRaise) {
  std::vector<uint8_t> b = bytesOf(synonymDomain{typeVariable{u"T"}}, stringStorage::table);
  for (uint8_t code : {0, 5}) {
    b[scopeHeader + 6] = code;
    auto e = atlasErrorOf([&] { readFirst(b); });
    EXPECT_EQ(e.kind(), u"browseRecord::readValueTypeExpression");
    EXPECT_EQ(textOf(e), u"unknown functor cannot be read");
  }
}

TEST(BrowseRecord, TypeNameAritiesBelowMinusOneAreRefusedOnReading) {
  synonymDomain r{typeName{u"", -1, u"t", -1}};
  EXPECT_EQ(readFirst(bytesOf(r, stringStorage::table)).value, record(r));
  for (bool scope : {true, false}) {
    std::get<typeName>(r.type) = typeName{u"", scope ? -2 : 0, u"t", scope ? 0 : -2};
    auto e = runTimeErrorOf([&] { readFirst(bytesOf(r, stringStorage::table)); });
    EXPECT_EQ(e.code(), 302u);
    EXPECT_EQ(e.description(),
              u"The value '-2' is not in range [-1 .. 2147483647] of the domain 'core::positiveOptional'");
  }
}

TEST(BrowseRecord, AnUnknownAccessWayCodeIsInaccessibleAndConsumesNothing) {
  argumentInfo r{.name = u"a", .type = typeLibrary{varValueInRegister{7}}, .flow = 3};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
  size_t code = scopeHeader + 6 + 2 + 1;
  EXPECT_EQ(b[code], 4);
  b[code] = 9;
  auto read = std::get<argumentInfo>(readFirst(b).value);
  EXPECT_EQ(read.type, typeExpression(typeLibrary{varInaccessible{}}));
  EXPECT_EQ(read.flow, 7);  // the register number's first byte
}

TEST(BrowseRecord, UnknownAttributeCodesRaise) {
  attributeInfo r{.attribute = {u"a", {aa_value{int32_t{1}}}}};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
  size_t argument = scopeHeader + 6 + 2 + 1;
  b[argument] = 4;
  auto e = atlasErrorOf([&] { readFirst(b); });
  EXPECT_EQ(e.kind(), u"browseRecord::readValueAttributeArgument");
  EXPECT_EQ(textOf(e), u"Unknown attribute argument kind cannot be read: 4");
  b[argument] = 1;
  b[argument + 1] = 2;
  e = atlasErrorOf([&] { readFirst(b); });
  EXPECT_EQ(e.kind(), u"browseRecord::readValueAttributeArgument_constant");
  EXPECT_EQ(textOf(e), u"Unknown attribute constant argument kind cannot be read: 2");
}

TEST(BrowseRecord, LiteralsWithoutACodeReadBackAsNone) {
  attributeInfo r{
      .attribute = {
          u"a", {aa_value{true}, aa_value{2.5}, aa_value{uint64_t{3}}, aa_value{string8("x")}, aa_value{int64_t{-2}}}}};
  std::vector<uint8_t> b = bytesOf(r, stringStorage::table);
  size_t literal = scopeHeader + 6 + 2 + 1 + 4 * 2;
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + literal, b.begin() + literal + 10),
            (std::vector<uint8_t>{1, 4, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  attributeInfo expected{
      .attribute = {u"a",
                    {aa_value{none{}}, aa_value{none{}}, aa_value{none{}}, aa_value{none{}}, aa_value{int64_t{-2}}}}};
  EXPECT_EQ(readFirst(b).value, record(expected));
}

TEST(BrowseRecord, NestedTypeApplicationsReadBackUnchanged) {
  typeExpression list = typeName{u"", 0, u"*", 1};
  typeApplication inner{list, {typeName{u"core", 0, u"integer", 0}}};
  constantInfo r{.name = u"c", .type = typeApplication{list, {inner}}, .cursor = {1, 2}};
  for (auto strings : {stringStorage::inPlace, stringStorage::table})
    EXPECT_EQ(readFirst(bytesOf(r, strings)).value, record(r));
}

TEST(BrowseRecord, FieldsAppendedByALaterProducerAreSkipped) {
  argumentInfo r{.name = u"n", .type = typeVariable{u"T"}, .flow = 2};
  recordFile f(stringStorage::table);
  auto withExtra = [&](auto& stream) {
    recordStreamer::out s(stream);
    uint32_t id = s.kind(argumentInfo::recordKind);
    argumentInfo::fields(s, r);
    s.value(int32_t{99});
    s.endRecord(id);
  };
  withExtra(f.length());
  withExtra(f.writer());
  f.write(scopeFromInfo{u"next"});
  auto events = testing::replay(f.finish());
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(*events[0].value, record(r));
  EXPECT_EQ(*events[1].value, record(scopeFromInfo{u"next"}));
}

typeExpression applications(unsigned depth) {
  typeExpression t = typeVariable{u"T"};
  for (unsigned i = 0; i < depth; ++i) t = typeApplication{t, {}};
  return t;
}

TEST(BrowseRecord, CompoundValuesAreLimitedInDepth) {
  synonymDomain deepest{applications(maximumValueDepth)};
  EXPECT_EQ(readFirst(bytesOf(deepest, stringStorage::inPlace)).value, record(deepest));
  recordFile f(stringStorage::inPlace);
  auto e = atlasErrorOf([&] { f.write(synonymDomain{applications(maximumValueDepth + 1)}); });
  EXPECT_EQ(e.kind(), u"browseRecord::writeValueTypeExpression");
  EXPECT_EQ(textOf(e), u"Values nested deeper than 100 levels cannot be written");

  attribute a{u"a", {}};
  for (unsigned i = 0; i <= maximumValueDepth; ++i) a = attribute{u"a", {aa_attribute{a}}};
  e = atlasErrorOf([&] { f.write(attributeInfo{a}); });
  EXPECT_EQ(e.kind(), u"browseRecord::writeValueAttributeArgument");

  // A damaged stream nesting one level deeper than a writer can.
  std::vector<uint8_t> b = bytesOf(synonymDomain{applications(1)}, stringStorage::inPlace);
  std::vector<uint8_t> prefix(b.begin(), b.begin() + browseHeader);
  std::vector<uint8_t> body;
  body.insert(body.end(), maximumValueDepth + 1, 3);
  body.insert(body.end(), {2, 'T', 0, 0, 0});
  body.insert(body.end(), maximumValueDepth + 1, 0);
  uint32_t length = static_cast<uint32_t>(body.size());
  prefix.insert(prefix.end(), {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), 0, 0, 31, 0});
  prefix.insert(prefix.end(), body.begin(), body.end());
  e = atlasErrorOf([&] { readFirst(prefix); });
  EXPECT_EQ(e.kind(), u"browseRecord::readValueTypeExpression");
  EXPECT_EQ(textOf(e), u"Values nested deeper than 100 levels cannot be read");
}

// A record refused in the length pass must not count in the length of the
// nesting that holds it.
TEST(BrowseRecord, ARecordRefusedInsideANestingLeavesItsLengthRight) {
  recordFile f(stringStorage::table);
  uint32_t scope = f.write(scopeStart{.name = u"s"});
  f.write(scopeFromInfo{u"before"});
  variableInfo tooMany{.name = u"v", .type = typeVariable{u"T"}};
  tooMany.codeRanges.resize(256);
  EXPECT_EQ(runTimeErrorOf([&] { f.write(tooMany); }).code(), 302u);
  f.write(scopeFromInfo{u"after"});
  f.close(scope);
  f.write(scopeDependency{u"outside", 1});
  auto events = testing::replay(f.finish());
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[2].value, record(scopeFromInfo{u"after"}));
  EXPECT_EQ(events[3], (testing::replayed{std::nullopt, scope}));
  EXPECT_EQ(events[4].value, record(scopeDependency{u"outside", 1}));
}

TEST(BrowseRecord, TextForm) {
  EXPECT_EQ(recordText(predicateInfoStart{.name = u"run", .bits = 5, .arity = 2, .cursor = {4097, 8193}}),
            u"predicateInfoStart(\"run\", 5, 2, cursorRange(4097, 8193))");
  EXPECT_EQ(
      recordText(argumentInfo{.name = u"L",
                              .type = typeApplication{typeExpression(typeName{u"", 0, u"*", 1}), {typeVariable{u"T"}}},
                              .flow = 2}),
      u"argumentInfo(\"L\", typeApplication(typeName(\"\", 0, \"*\", 1), [typeVariable(\"T\")]), 2)");
  EXPECT_EQ(recordText(nameReferenceInfo{.qualifier = u"_global", .name = u"x", .kind = 8, .arity = 0}),
            u"nameReferenceInfo(\"_global\", \"x\", 8, 0, false, cursorRange(0, 0))");
  EXPECT_EQ(recordText(unknownKind{21, 4}), u"unknownKind(21, 4)");
  EXPECT_EQ(recordText(attributeInfo{{u"a", {aa_value{none{}}, aa_value{binary{1, 0xAB}}}}}),
            u"attributeInfo(attribute(\"a\", [aa_value(none), aa_value($[01,AB])]))");
}

}  // namespace
}  // namespace zrk::browseRecord
