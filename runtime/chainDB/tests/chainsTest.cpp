// Chains of terms: inserts, walks, replaces, deletes, names, and the
// errors of their checks.
#include <gtest/gtest.h>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

struct Setting {
  Kind kind;
  Layout layout;
};

class ChainOperations : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override { db = FILEDESCR::Create(files.name(), GetParam().kind, GetParam().layout); }

  // The chain's terms first to last, walked forwards and checked backwards.
  std::vector<std::string> terms(std::u16string_view chain) {
    std::vector<std::string> texts;
    std::vector<Ref> refs;
    for (auto r = ChainFirst(*db, chain); r; r = ChainNext(*db, *r)) {
      refs.push_back(*r);
      texts.push_back(textOf(termImage(*db, *r)));
    }
    std::vector<Ref> backwards;
    for (auto r = ChainLast(*db, chain); r; r = ChainPrev(*db, *r)) backwards.insert(backwards.begin(), *r);
    EXPECT_EQ(refs, backwards);
    return texts;
  }

  DatabaseFiles files;
  std::unique_ptr<FILEDESCR> db;
};

using Texts = std::vector<std::string>;

TEST_P(ChainOperations, InsertsAtBothEndsAndAfterATerm) {
  Ref b = ChainInsertz(*db, u"c", imageOf("b"));
  ChainInserta(*db, u"c", imageOf("a"));
  Ref d = ChainInsertz(*db, u"c", imageOf("d"));
  ChainInsertAfter(*db, u"c", b, imageOf("c"));
  ChainInsertAfter(*db, u"c", d, imageOf("e"));
  EXPECT_EQ(terms(u"c"), (Texts{"a", "b", "c", "d", "e"}));
  std::vector<std::string> walked;
  ChainTerms(*db, u"c", [&](Ref, ZRK::Kernel::TBinary image) { walked.push_back(textOf(image)); });
  EXPECT_EQ(walked, (Texts{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(textOf(termImage(*db, *ChainLast(*db, u"c"))), "e");
  EXPECT_TRUE(invariantWalk(*db, GetParam().kind == Kind::memory).empty());
}

TEST_P(ChainOperations, NamesAreListedInCollationOrder) {
  for (std::u16string_view name : {u"b", u"B", u"a1", u"a-b", u"A"}) ChainInsertz(*db, name, imageOf("x"));
  EXPECT_EQ(Chains(*db), (std::vector<std::u16string>{u"A", u"a-b", u"a1", u"b", u"B"}));
}

TEST_P(ChainOperations, DeletingTheOnlyTermRemovesTheChain) {
  ChainInsertz(*db, u"other", imageOf("y"));
  Ref only = ChainInsertz(*db, u"solo", imageOf("x"));
  TermDelete(*db, u"solo", only);
  EXPECT_EQ(Chains(*db), (std::vector<std::u16string>{u"other"}));
  EXPECT_FALSE(ChainFirst(*db, u"solo"));
  EXPECT_FALSE(ChainLast(*db, u"solo"));
  // Its slot (not slot 0) serves the next new chain.
  ChainInsertz(*db, u"new", imageOf("z"));
  EXPECT_EQ(db->chainTable.count(), 2u);
  EXPECT_EQ(terms(u"new"), (Texts{"z"}));
}

TEST_P(ChainOperations, DeletesTermsAtEitherEndAndInside) {
  Ref a = ChainInsertz(*db, u"c", imageOf("a"));
  Ref b = ChainInsertz(*db, u"c", imageOf("b"));
  Ref c = ChainInsertz(*db, u"c", imageOf("c"));
  ChainInsertz(*db, u"c", imageOf("d"));
  TermDelete(*db, u"c", b);
  EXPECT_EQ(terms(u"c"), (Texts{"a", "c", "d"}));
  TermDelete(*db, u"c", a);
  EXPECT_EQ(terms(u"c"), (Texts{"c", "d"}));
  TermDelete(*db, u"c", *ChainLast(*db, u"c"));
  EXPECT_EQ(terms(u"c"), (Texts{"c"}));
  EXPECT_EQ(*ChainFirst(*db, u"c"), c);
  EXPECT_EQ(db->header.liveReferences, 1u);
}

TEST_P(ChainOperations, ReplaceKeepsTheBlockForTheSameLengthAndMovesItOtherwise) {
  Ref r = ChainInsertz(*db, u"c", imageOf("four"));
  ChainInsertz(*db, u"c", imageOf("next"));
  Position p = termPosition(*db, r);
  TermReplace(*db, r, imageOf("FOUR"));
  EXPECT_EQ(termPosition(*db, r), p);
  EXPECT_EQ(textOf(termImage(*db, r)), "FOUR");
  TermReplace(*db, r, imageOf("a longer image"));
  // A memory database may hand the released block's table index out again.
  if (GetParam().kind == Kind::file) {
    EXPECT_NE(termPosition(*db, r), p);
  }
  EXPECT_EQ(textOf(termImage(*db, r)), "a longer image");
  EXPECT_EQ(terms(u"c"), (Texts{"a longer image", "next"}));
}

TEST_P(ChainOperations, ChainDeleteRemovesEveryTermAndFailsOnNone) {
  for (const char* t : {"a", "b", "c"}) ChainInsertz(*db, u"c", imageOf(t));
  ChainInsertz(*db, u"d", imageOf("kept"));
  EXPECT_TRUE(ChainDelete(*db, u"c"));
  EXPECT_EQ(Chains(*db), (std::vector<std::u16string>{u"d"}));
  EXPECT_FALSE(ChainDelete(*db, u"c"));
  EXPECT_FALSE(ChainDelete(*db, u"never"));
  EXPECT_EQ(db->header.liveReferences, 1u);
}

TEST_P(ChainOperations, InsertAfterTheLastTermNeedsItsOwnChainName) {
  Ref a1 = ChainInsertz(*db, u"A", imageOf("a1"));
  Ref a2 = ChainInsertz(*db, u"A", imageOf("a2"));
  Ref b1 = ChainInsertz(*db, u"B", imageOf("b1"));
  uint32_t used = db->header.bytesInUse, live = db->header.liveReferences;
  // a2 ends chain A: naming B would leave A's last behind and make b1 stop
  // being B's last; nothing may change.
  EXPECT_EQ(raisedCode([&] { ChainInsertAfter(*db, u"B", a2, imageOf("x")); }), chainDB_WrongChainToDeleteTerm);
  EXPECT_EQ(raisedCode([&] { ChainInsertAfter(*db, u"absent", a2, imageOf("x")); }), chainDB_WrongChainToDeleteTerm);
  EXPECT_EQ(db->header.bytesInUse, used);
  EXPECT_EQ(db->header.liveReferences, live);
  EXPECT_EQ(*ChainLast(*db, u"A"), a2);
  EXPECT_EQ(*ChainLast(*db, u"B"), b1);
  EXPECT_EQ(Chains(*db), (std::vector<std::u16string>{u"A", u"B"}));
  // With a next term the name only picks the chain whose last may move.
  ChainInsertAfter(*db, u"B", a1, imageOf("a1.5"));
  EXPECT_EQ(terms(u"A"), (Texts{"a1", "a1.5", "a2"}));
  EXPECT_EQ(terms(u"B"), (Texts{"b1"}));
  EXPECT_TRUE(invariantWalk(*db, GetParam().kind == Kind::memory).empty());
}

TEST_P(ChainOperations, ChecksOfEveryOperation) {
  Ref a = ChainInsertz(*db, u"A", imageOf("a"));
  ChainInsertz(*db, u"B", imageOf("b"));
  Ref unused = 5u << 16;
  EXPECT_EQ(raisedCode([&] { termImage(*db, unused); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { ChainNext(*db, unused); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { ChainInsertAfter(*db, u"A", unused, imageOf("x")); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { TermReplace(*db, unused, imageOf("x")); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { TermDelete(*db, u"absent", a); }), chainDB_AbsentChain);
  EXPECT_EQ(raisedCode([&] { TermDelete(*db, u"B", a); }), chainDB_WrongChainToDeleteTerm);
  EXPECT_EQ(*ChainFirst(*db, u"A"), a);

  db->EndTransaction();
  EXPECT_EQ(raisedCode([&] { ChainFirst(*db, u"A"); }), chainDB_NotInTransaction);
  EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"A", imageOf("x")); }), chainDB_NotInTransaction);
  EXPECT_EQ(raisedCode([&] { db->EndTransaction(); }), chainDB_NotInTransaction);
  db->BeginTransaction(1);
  EXPECT_EQ(raisedCode([&] { db->BeginTransaction(2); }), chainDB_AlreadyOpenTransaction);
  EXPECT_EQ(textOf(termImage(*db, a)), "a");
  EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"A", imageOf("x")); }), chainDB_UpdatingROTransaction);
  EXPECT_EQ(raisedCode([&] { TermDelete(*db, u"A", a); }), chainDB_UpdatingROTransaction);
  EXPECT_EQ(raisedCode([&] { ChainDelete(*db, u"A"); }), chainDB_UpdatingROTransaction);
  db->EndTransaction();
  db->BeginTransaction(2);
  ChainInsertz(*db, u"A", imageOf("x"));

  db->Close();
  EXPECT_EQ(raisedCode([&] { ChainFirst(*db, u"A"); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { Chains(*db); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { db->BeginTransaction(1); }), chainDB_NotOpenDB);
}

INSTANTIATE_TEST_SUITE_P(ChainDB, ChainOperations,
                         ::testing::Values(Setting{Kind::file, Layout::wide}, Setting{Kind::file, Layout::narrow},
                                           Setting{Kind::memory, Layout::wide}),
                         [](const auto& info) {
                           return std::string(info.param.kind == Kind::file ? "File" : "Memory") +
                                  (info.param.layout == Layout::wide ? "Wide" : "Narrow");
                         });

}  // namespace
}  // namespace chainDB::testing
