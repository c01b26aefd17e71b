// Term references: direct and block mode, resolution checks, reuse, and
// the printable form.
#include <gtest/gtest.h>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/referenceText.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

class References : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override { db = FILEDESCR::Create(files.name(), GetParam(), Layout::wide); }
  void reopen() {
    if (GetParam() == Kind::memory) return;
    db->Close();
    db = FILEDESCR::Open(files.name(), Layout::wide, {});
  }
  DatabaseFiles files;
  std::unique_ptr<FILEDESCR> db;
};

TEST_P(References, The1024thReferenceSwitchesToBlockModeAndEarlierOnesKeepTheirValues) {
  std::vector<Ref> refs;
  for (uint32_t i = 1; i <= 1023; ++i) refs.push_back(ChainInsertz(*db, u"c", imageOf(std::to_string(i))));
  for (uint32_t i = 1; i <= 1023; ++i) EXPECT_EQ(refs[i - 1], i << 16);
  EXPECT_FALSE(db->header.blockMode);
  refs.push_back(ChainInsertz(*db, u"c", imageOf("1024")));
  EXPECT_TRUE(db->header.blockMode);
  EXPECT_EQ(refs.back(), 1u);  // block 1, index 0
  EXPECT_EQ(db->directory.count(), 2u);
  refs.push_back(ChainInsertz(*db, u"c", imageOf("1025")));
  EXPECT_EQ(refs.back(), 1u << 16 | 1);
  reopen();
  for (size_t i = 0; i < refs.size(); ++i) EXPECT_EQ(textOf(termImage(*db, refs[i])), std::to_string(i + 1));
  db->Flush();
  EXPECT_TRUE(invariantWalk(*db, true).empty());
}

TEST_P(References, ResolutionRefusesWhatNoDirectoryHolds) {
  Ref r = ChainInsertz(*db, u"c", imageOf("x"));
  ASSERT_EQ(r, 1u << 16);
  struct Case {
    Ref r;
    const char* why;
  } cases[] = {
      {0, "reference 0 is never given out"},
      {2u << 16, "index beyond the directory's count"},
      {1u << 16 | 1, "block beyond the current one"},
      {1024u << 16, "index beyond a block"},
  };
  for (const Case& c : cases) EXPECT_EQ(raisedCode([&] { termImage(*db, c.r); }), chainDB_InvalidRefVal) << c.why;
}

TEST_P(References, DeletedReferencesAreReusedMostRecentFirst) {
  Ref a = ChainInsertz(*db, u"c", imageOf("a"));
  Ref b = ChainInsertz(*db, u"c", imageOf("b"));
  ChainInsertz(*db, u"c", imageOf("c"));
  TermDelete(*db, u"c", a);
  TermDelete(*db, u"c", b);
  EXPECT_EQ(ChainInsertz(*db, u"c", imageOf("d")), b);
  EXPECT_EQ(ChainInsertz(*db, u"c", imageOf("e")), a);
  EXPECT_EQ(db->header.liveReferences, 3u);
}

TEST_P(References, WithoutReuseADeletedReferenceIsInvalid) {
  ReUseRef(*db, false);
  Ref a = ChainInsertz(*db, u"c", imageOf("a"));
  ChainInsertz(*db, u"c", imageOf("b"));
  TermDelete(*db, u"c", a);
  EXPECT_EQ(raisedCode([&] { termImage(*db, a); }), chainDB_InvalidRefVal);
  EXPECT_NE(ChainInsertz(*db, u"c", imageOf("c")), a);
  reopen();
  EXPECT_TRUE(db->header.noReuse);
}

INSTANTIATE_TEST_SUITE_P(ChainDB, References, ::testing::Values(Kind::file, Kind::memory));

TEST(ReferenceText, PrintsUpperCaseHexAfterATilde) {
  EXPECT_EQ(ConvertRef2Str(0), u"~0");
  EXPECT_EQ(ConvertRef2Str(26), u"~1A");
  EXPECT_EQ(ConvertRef2Str(0x12340005), u"~12340005");
  EXPECT_EQ(ConvertRef2Str(0xFFFFFFFF), u"~FFFFFFFF");
}

TEST(ReferenceText, Parses) {
  struct Case {
    std::u16string_view text;
    std::optional<Ref> ref;
  } cases[] = {
      {u"~1A", 26},        {u"~1a", 26},         {u"~", 0},
      {u"~3FFFFFE", 0x3FFFFFE},
      {u"~G", std::nullopt},        // no digit before the letter
      {u"~3FFFFFF", std::nullopt},  // not below 0x3FFFFFF
      {u"~7FFFFFFF", std::nullopt}, {u"1A", std::nullopt}, {u"", std::nullopt},
      {u"~1A ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertStr2Ref(c.text), c.ref) << std::string(c.text.begin(), c.text.end());
  }
  for (Ref r : {Ref{1}, Ref{0x10000}, Ref{0x3FF0005}}) EXPECT_EQ(ConvertStr2Ref(ConvertRef2Str(r)), r);
}

TEST(ReferenceText, DigitsBeyondASigned32BitNumberAreAnInvalidReference) {
  EXPECT_EQ(raisedCode([] { ConvertStr2Ref(u"~80000000"); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([] { ConvertStr2Ref(u"~123456789"); }), chainDB_InvalidRefVal);
}

}  // namespace
}  // namespace chainDB::testing
