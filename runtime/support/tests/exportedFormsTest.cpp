#include "runtime/support/exportedForms.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automationString.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/kernel/tests/memoryProfileExpectation.h"
#include "runtime/support/binaryCompression.h"
#include "runtime/support/collectedResults.h"

namespace ZRK::RunTime::exported {
namespace {

using ZRK::Kernel::testing::allocationRecord;
using ZRK::Kernel::testing::ExpectedFile;
using ZRK::Kernel::testing::profileBetweenMarks;
using ZRK::Kernel::testing::raisedCode;
using ZRK::Kernel::testing::Words;

// A binary of the collected heap holding bytes.
TBinary binaryOf(std::vector<uint8_t> bytes) { return newBinary(bytes, true); }

std::vector<uint8_t> bytesOf(const uint8_t* binary) {
  auto bytes = binaryBytes(binary);
  return {bytes.begin(), bytes.end()};
}

// Twenty-four distinct bytes: compressed to 30 bytes of the current format.
std::vector<uint8_t> distinctBytes() {
  std::vector<uint8_t> bytes;
  for (uint8_t b = 0; b < 24; ++b) bytes.push_back(b);
  return bytes;
}

TBinary compressedDistinct() {
  Binary compressed = RunTime::CompressBinary(distinctBytes());
  return newBinary(compressed.bytes(), true);
}

// One new block as a routine gives it: where the block starts, how many
// bytes were asked for, the kind bit of its record (1 scanned, 0 atomic)
// and the context it was made under.
struct Made {
  const void* block;
  size_t size;
  uint32_t kindBit;
};
Made string(const char16_t* s) { return {s, (std::char_traits<char16_t>::length(s) + 1) * 2, 0}; }
Made binary(const uint8_t* b, uint32_t kindBit) { return {b - 4, bytesOf(b).size() + 4, kindBit}; }

struct ResultCase {
  const char* name;
  std::function<Made()> make;
  uint32_t context;
};

const ResultCase resultCases[] = {
    {"create", [] { return string(create(3)); }, 10},
    {"create with a fill", [] { return string(create(5, u"ab")); }, 10},
    {"create8", [] { return Made{create8(4), 5, 0}; }, 10},
    {"replace", [] { return string(replace(u"aaa", u"a", u"bc", 1, false)); }, 10},
    {"trimLast", [] { return string(trimLast(u"ab  ")); }, 10},
    {"trimInner", [] { return string(trimInner(u"a  b")); }, 10},
    {"frontToken",
     [] {
       const char16_t *token, *rest;
       frontToken(u"  ab+", &token, &rest);
       return string(token);
     },
     10},
    {"CompressBinary", [] { return binary(CompressBinary(binaryOf(distinctBytes())), 0); }, 11},
    {"ExpandBinary", [] { return binary(ExpandBinary(compressedDistinct()), 0); },
     11},
    {"ExpandBinaryNonAtomic",
     [] { return binary(ExpandBinaryNonAtomic(compressedDistinct()), 1); }, 11},
    {"compressBinary", [] { return binary(compressBinary(binaryOf(distinctBytes())), 0); }, 11},
    {"expandBinary", [] { return binary(expandBinary(compressedDistinct()), 0); },
     11},
    {"toStringCompact", [] { return string(toStringCompact(binaryOf({0x0A, 0xFF}))); }, 11},
};

class ExportedForms : public ::testing::Test {
 protected:
  void TearDown() override { ZRK::Kernel::memProf_Close(); }
  zrk::platform::testing::ScratchFolder scratch;
  std::string file = scratch.file("profile.zrkmp");
};

// Arguments are made before the profile opens; the profile then holds the
// result's allocation under the routine's context and nothing else.
TEST_F(ExportedForms, ResultsAreNewBlocksUnderTheirContext) {
  for (const auto& c : resultCases) {
    SCOPED_TRACE(c.name);
    Made made{};
    Words words = profileBetweenMarks(file, [&] { made = c.make(); });
    // The arguments' own blocks come first; the result is the last record.
    ASSERT_GE(words.size(), 3u);
    ExpectedFile tail;
    tail.record(1, allocationRecord(made.block, made.kindBit, made.size, {c.context, 0}));
    tail.mark('>');
    Words last(words.end() - static_cast<std::ptrdiff_t>(tail.words.size()), words.end());
    EXPECT_EQ(last, tail.words);
    EXPECT_EQ(ZRK::Kernel::GetAllocatedMemoryBaseAddress(made.block), made.block);
  }
}

TEST_F(ExportedForms, WithoutProfileResultsCarryNoContext) {
  EXPECT_EQ(std::u16string_view(create(5, u"ab")), u"ababa");
  EXPECT_EQ(ZRK::Kernel::memProf_ContextDepth(), 0u);
}

TEST(ExportedStrings, ArgumentsComeBackUnchangedWhereNothingChanges) {
  const char16_t* s = ZRK::RunTime::newString(u"Hello hello");
  uint32_t count = 7;
  EXPECT_EQ(replace(s, u"x", u"y", 1, false, &count), s);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(std::u16string_view(replace(s, u"hello", u"world", -1, false, &count)), u"World world");
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(trimLast(s), s);
  const char16_t* blanks = u"   ";
  EXPECT_EQ(trimInner(blanks), blanks);
  const char16_t* padded = u"  x";
  EXPECT_EQ(trimFront(padded), padded + 2);
  EXPECT_EQ(std::u16string_view(trimInner(u"  a \t b  ")), u"  a b  ");
}

TEST(ExportedStrings, FrontTokenIsTheTextItselfWhenItReachesTheEnd) {
  const char16_t* text = u"  0x1F";
  const char16_t *token = nullptr, *rest = nullptr;
  ASSERT_TRUE(frontToken(text, &token, &rest));
  EXPECT_EQ(token, text + 2);
  EXPECT_EQ(*rest, 0);
  const char16_t* expression = u"1.5e+3)";
  ASSERT_TRUE(frontToken(expression, &token, &rest));
  EXPECT_EQ(std::u16string_view(token), u"1.5e+3");
  EXPECT_EQ(rest, expression + 6);
  EXPECT_FALSE(frontToken(u"   ", &token, &rest));
}

TEST(ExportedStrings, SearchesAnswerPositions) {
  uint32_t at = 99;
  EXPECT_TRUE(search(u"abc", u"", &at));
  EXPECT_EQ(at, 0u);
  EXPECT_FALSE(search(u"", u"", &at));
  EXPECT_TRUE(searchBack(u"abc", u"", &at));
  EXPECT_EQ(at, 3u);
  EXPECT_TRUE(searchch(u"abc", u'c', &at));
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(searchBackCh(u"abca", u'a'), 4u);
  EXPECT_EQ(raisedCode([] { create(3, u""); }), 305u);
  EXPECT_EQ(std::u16string_view(create(0, u"")), u"");
  EXPECT_STREQ(create8(2), "  ");
}

TEST(ExportedStrings, BstrsAreReadByTheirByteCount) {
  // A BSTR of a, U+0000, U+FFFF: its byte count, then the characters and a
  // terminator.
  const char16_t block[] = {6, 0, u'a', 0, 0xFFFF, 0};
  const char16_t* bstr = block + 2;
  ASSERT_EQ(getZarnikStringLength(bstr), 5u);
  char16_t buffer[6] = {1, 1, 1, 1, 1, 1};
  toString(bstr, buffer);
  EXPECT_EQ(std::u16string_view(buffer, 6), (std::u16string{u'a', 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE, 1}));
  EXPECT_EQ(getZarnikStringLength(nullptr), 0u);
}

// toBstr gives a new automation string of the unescaped characters; the
// escaped form of a BSTR comes back to that BSTR.
TEST(ExportedStrings, ToBstrUnescapes) {
  struct Case {
    std::u16string escaped;
    std::u16string bstr;
    bool escapedForm;  // whether escaping the BSTR gives the text back
  };
  const Case cases[] = {
      {{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE}, {0, 0xFFFF}, true},
      {{u'a', 0xFFFF, 0xFFFF, u'b'}, {u'a', 0, u'b'}, true},
      {{u'a', 0xFFFF, u'b', 0xFFFF}, {u'a', 0xFFFF, u'b', 0xFFFF}, false},  // a lone U+FFFF is kept
      {{0xFFFF}, {0xFFFF}, false},  // shorter than two: as it is
      {u"x", u"x", true},
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    char16_t* bstr = toBstr(c.escaped.c_str());
    ASSERT_NE(bstr, nullptr);
    uint32_t length = zrk::platform::automationStringLength(bstr);
    EXPECT_EQ(std::u16string_view(bstr, length), c.bstr);
    EXPECT_EQ(bstr[length], u'\0');
    if (c.escapedForm) {
      std::u16string again(getZarnikStringLength(bstr), u'?');
      toString(bstr, again.data());
      EXPECT_EQ(again, c.escaped);
    }
    zrk::platform::freeAutomationString(bstr);
  }
}

TEST(ExportedBinaries, RoundTripsAndChecks) {
  TBinary original = binaryOf(distinctBytes());
  TBinary compressed = CompressBinary(original);
  EXPECT_EQ(bytesOf(compressed).size(), 30u);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed)), distinctBytes());
  EXPECT_EQ(bytesOf(expandBinary(compressBinary(original))), distinctBytes());
  EXPECT_EQ(std::u16string_view(toStringCompact(binaryOf({0x0A, 0xFF}))), u"0AFF");
  EXPECT_EQ(Crc32Binary_i(binaryOf({'a', 'b', 'c'})), 0x352441C2u);
  EXPECT_EQ(Crc32Binary_ii(ZRK::Kernel::CreateBinary(0, true), 7), 7u);
  EXPECT_EQ(raisedCode([] { ExpandBinary(binaryOf(std::vector<uint8_t>(30, 1))); }), 1081u);
  // A size word below 4 belongs to no binary.
  static const uint32_t broken[2] = {3, 0};
  EXPECT_EQ(raisedCode([] { Crc32Binary_i(reinterpret_cast<const uint8_t*>(&broken[1])); }), 1081u);
}

TEST_F(ExportedForms, FailedExpansionClosesItsContext) {
  TBinary corrupt = binaryOf({'X', 2, 30, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                              19, 20, 21, 22, 23, 24});
  profileBetweenMarks(file, [&] {
    EXPECT_EQ(raisedCode([&] { ExpandBinary(corrupt); }), 1083u);
    EXPECT_EQ(ZRK::Kernel::memProf_ContextDepth(), 0u);
  });
}

}  // namespace
}  // namespace ZRK::RunTime::exported
