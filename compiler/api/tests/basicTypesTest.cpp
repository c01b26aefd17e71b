#include "compiler/api/basicTypes.h"

#include <gtest/gtest.h>

#include "compiler/api/embeddedNames.h"
#include "foundation/exception.h"

namespace zrk::basicTypes {
namespace {

using syntax::packCursor;

class BasicTypesTest : public ::testing::Test {
 protected:
  Arena arena;
  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* fileA = files.create(u"a.zar", u"A.zar");
  const syntax::inputSourceFile* fileB = files.create(u"b.zar", u"B.zar");
  syntax::cursor* at(const syntax::inputSourceFile* f, unsigned l1, unsigned c1, unsigned l2, unsigned c2) {
    return _createCursor(arena, f, packCursor(l1, c1), packCursor(l2, c2), {}, {});
  }
};

TEST_F(BasicTypesTest, PredefinedCursorHasNoFileAndTheHighestLine) {
  auto* c = _createPredefinedCursor();
  EXPECT_EQ(c->file(), nullptr);
  EXPECT_EQ(c->start(), 4294963200u);
  EXPECT_EQ(c->end(), 4294963200u);
  EXPECT_EQ(syntax::lineOf(c->start()), 1048575u);
  EXPECT_EQ(syntax::columnOf(c->start()), 0u);
  EXPECT_TRUE(c->preComments.empty() && c->postComments.empty());
  EXPECT_TRUE(isPredefinedCursor(c));
  EXPECT_FALSE(isPredefinedCursor(at(fileA, 1, 1, 1, 2)));
  EXPECT_EQ(c, _createPredefinedCursor());
  EXPECT_EQ(_getShortCursor(c), predefinedShortCursor);
  EXPECT_TRUE(isPredefinedCursor(predefinedShortCursor));
  EXPECT_FALSE(isPredefinedCursor(_getShortCursor(at(fileA, 1, 1, 1, 2))));
}

// Short cursors outlive their tree in messages: two of them are the same
// place when file object and both positions agree, whichever cursor object
// they were taken from.
TEST_F(BasicTypesTest, ShortCursorsAreEqualByFileObjectAndPositions) {
  const syntax::inputSourceFile* sameNameAgain = files.create(u"a.zar", u"A.zar");
  syntax::shortCursor place = _getShortCursor(at(fileA, 2, 3, 2, 9));
  EXPECT_EQ(place, _getShortCursor(at(fileA, 2, 3, 2, 9)));
  EXPECT_NE(place, _getShortCursor(at(fileA, 2, 3, 2, 8)));
  EXPECT_NE(place, _getShortCursor(at(fileA, 2, 4, 2, 9)));
  EXPECT_NE(place, _getShortCursor(at(fileB, 2, 3, 2, 9)));
  EXPECT_NE(place, _getShortCursor(at(sameNameAgain, 2, 3, 2, 9)));
}

TEST_F(BasicTypesTest, FromToWithThePredefinedCursorGivesTheOtherUnchanged) {
  auto* c = at(fileA, 2, 3, 2, 9);
  EXPECT_EQ(_fromToCursor(arena, c, _createPredefinedCursor()), c);
  EXPECT_EQ(_fromToCursor(arena, _createPredefinedCursor(), c), c);
}

TEST_F(BasicTypesTest, FromToSpansFromTheSmallerStartToTheLargerEndInEitherOrder) {
  auto* early = at(fileA, 1, 5, 1, 8);
  auto* late = at(fileA, 4, 2, 4, 7);
  for (auto [from, to] : {std::pair{early, late}, std::pair{late, early}}) {
    auto* span = _fromToCursor(arena, from, to);
    EXPECT_EQ(span->file(), fileA);
    EXPECT_EQ(span->start(), packCursor(1, 5));
    EXPECT_EQ(span->end(), packCursor(4, 7));
  }
}

TEST_F(BasicTypesTest, FromToJoinsCommentListsFromFirst) {
  syntax::comment k1{{fileA, 0, 0}, u"%1", false}, k2{{fileA, 0, 0}, u"%2", false};
  auto* from = _createCursor(arena, fileA, 1, 2, makeList<const syntax::comment*>(arena, {&k1}), makeList<const syntax::comment*>(arena, {&k2}));
  auto* to = _createCursor(arena, fileA, 3, 4, makeList<const syntax::comment*>(arena, {&k2}), makeList<const syntax::comment*>(arena, {&k1}));
  auto* span = _fromToCursor(arena, from, to);
  ASSERT_EQ(span->preComments.size(), 2u);
  EXPECT_EQ(span->preComments.front(), &k1);
  EXPECT_EQ(span->postComments.front(), &k2);
  EXPECT_EQ(from->preComments.size(), 1u) << "the from-cursor's list is not changed";
}

TEST_F(BasicTypesTest, FromToOfTwoFilesRaisesWithBothOriginalNames) {
  try {
    _fromToCursor(arena, at(fileA, 1, 1, 1, 2), at(fileB, 1, 1, 1, 2));
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(extraName::errorDescription).value(),
              u"FROM cursor file 'A.zar' differs from TO cursor file 'B.zar'");
  }
}

TEST_F(BasicTypesTest, Containment) {
  auto* outer = at(fileA, 1, 1, 9, 1);
  auto* inner = at(fileA, 2, 1, 3, 4);
  EXPECT_TRUE(isInsideCursor(outer, outer));
  EXPECT_TRUE(isInsideCursor(inner, outer));
  EXPECT_FALSE(isInsideCursor(outer, inner));
  EXPECT_FALSE(isInsideCursor(at(fileB, 2, 1, 3, 4), outer)) << "another file is never inside";
  auto* sameNameOtherObject = files.create(u"a.zar", u"A.zar");
  EXPECT_FALSE(isInsideCursor(at(sameNameOtherObject, 1, 1, 9, 1), outer));
}

TEST_F(BasicTypesTest, MkFromToTakesTheLimitsAsUnsigned) {
  auto* c = _mk_FromToCursor(arena, fileA, predefinedPosition, 7, 3, predefinedPosition, {}, {});
  EXPECT_EQ(c->start(), 3u);
  EXPECT_EQ(c->end(), predefinedPosition);
}

TEST(SpecialPredicates, TableHasEveryValueInOrder) {
  using enum specialPredicates;
  EXPECT_EQ(static_cast<int>(failPredicate), 1);
  EXPECT_EQ(static_cast<int>(inPredicate_iterate), specialPredicatesCount);
  struct Case { specialPredicates p; std::u16string_view text; };
  for (auto [p, text] : {Case{failPredicate, u"fail"}, Case{eqPredicate, u"="}, Case{minusPredicate, u"-"},
                         Case{unaryMinusPredicate, u"-"}, Case{mulPredicate, u"*"}, Case{intDivPredicate, u"div"},
                         Case{sizeOfDomainPredicate, u"sizeofdomain"}, Case{mustUnifyPredicate, u"=="},
                         Case{bitRightPredicate, u"bitRight"}, Case{inPredicate_test, u"in"},
                         Case{inPredicate_iterate, u"in"}})
    EXPECT_EQ(_specialPredicates2string(p), text);
}

TEST(SpecialPredicates, Classification) {
  using enum specialPredicates;
  EXPECT_TRUE(isRelationOperation(mustUnifyPredicate));
  EXPECT_FALSE(isRelationOperation(comparePredicate));
  EXPECT_TRUE(isEqOrNeRelationOperation(nePredicate));
  EXPECT_FALSE(isEqOrNeRelationOperation(ltPredicate));
  EXPECT_TRUE(isArithmeticOperation(unaryMinusPredicate));
  EXPECT_FALSE(isArithmeticOperation(toStringPredicate));
  EXPECT_TRUE(isOperation(gePredicate));
  EXPECT_TRUE(isOperation(remPredicate));
  EXPECT_FALSE(isOperation(bitAndPredicate));
  EXPECT_TRUE(isBitOperation(bitNotPredicate));
  EXPECT_FALSE(isBitOperation(inPredicate_test));
  EXPECT_TRUE(isDivisionLikeOperatrion(realDivPredicate));
  EXPECT_FALSE(isDivisionLikeOperatrion(mulPredicate));
}

TEST(BasicTypes, StandardAllocationDescriptorLimits) {
  EXPECT_FALSE(isStandardAllocationDescriptor(0));
  EXPECT_TRUE(isStandardAllocationDescriptor(1));
  EXPECT_TRUE(isStandardAllocationDescriptor(1023));
  EXPECT_FALSE(isStandardAllocationDescriptor(1024));
}

TEST(BasicTypes, PredicateModeTexts) {
  EXPECT_EQ(_predicateMode2String(predicateMode::pm_erroneous), u"erroneous");
  EXPECT_EQ(_predicateMode2String(predicateMode::pm_procedure), u"procedure");
  EXPECT_EQ(_predicateMode2String(predicateMode::pm_nondeterm), u"nondeterm");
}

TEST(EmbeddedNames, ObjectIsThePredefinedInterface) {
  EXPECT_TRUE(embeddedNames::isNameOfPredefinedInterface(intern(u"object")));
  EXPECT_FALSE(embeddedNames::isNameOfPredefinedInterface(intern(u"Object")));
  EXPECT_FALSE(embeddedNames::isNameOfPredefinedInterface(intern(u"objects")));
}

}  // namespace
}  // namespace zrk::basicTypes
