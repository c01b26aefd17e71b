// Asserting and retracting facts of every representation, with fact
// cursors standing as enumerations and retracts leave them.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"
#include "runtime/support/singleFacts.h"
#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;
using enum TypeKind;
using descriptors::erroneousFactValue;

constexpr uint16_t data = 1, erroneous = 2, determ = 3, nondeterm = 4;

Term word(int32_t value) { return static_cast<uint32_t>(value); }

// The solutions a retract offers: each is counted, and onSolution()
// answers whether to ask for the next.
template <typename F>
struct Solutions {
  F onSolution;
  int count = 0;
  static bool next(void* solutions) {
    auto* self = static_cast<Solutions*>(solutions);
    ++self->count;
    return self->onSolution();
  }
};

#if defined(ZRK_X86)
uintptr_t wordOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Compiled code's way: the export under a backtrack point, failing back
// into it for the next solution.
template <typename F>
int solutionsOf(void (*routine)(), std::initializer_list<uintptr_t> arguments, F onSolution) {
  Solutions<F> s{onSolution};
  forEachSolution(routine, arguments.begin(), arguments.size(), [](void* c) -> int { return Solutions<F>::next(c); },
                  &s);
  return s.count;
}
#endif

// Retracts the full term (object facts when object is given); answers the
// number of solutions.
template <typename F>
int retractEach(const typeLibrary* database, Term fullTerm, const void* object, F onSolution) {
#if defined(ZRK_X86)
  if (object == nullptr) return solutionsOf(RetractFullTermClassWCTS, {wordOf(database), fullTerm}, onSolution);
  return solutionsOf(RetractFullTermObjectWCTS, {wordOf(database), fullTerm, wordOf(object)}, onSolution);
#else
  Solutions<F> s{onSolution};
  retractFullTerm(database, fullTerm, object, Solutions<F>::next, &s);
  return s.count;
#endif
}

// The same for a retract with assignment, the full term in variable.
template <typename F>
int retractEachWithAssignment(const typeLibrary* database, const void* object, Word* variable, F onSolution) {
#if defined(ZRK_X86)
  if (object == nullptr) return solutionsOf(RetractClassFactWithAssignmentWCTS, {wordOf(database), wordOf(variable)}, onSolution);
  return solutionsOf(RetractObjectFactWithAssignmentWCTS, {wordOf(database), wordOf(object), wordOf(variable)},
                     onSolution);
#else
  Solutions<F> s{onSolution};
  retractFactWithAssignment(database, object, variable, Solutions<F>::next, &s);
  return s.count;
#endif
}

// Runs body while cell stands as the fact cursor of an enumeration.
template <typename F>
void withStandingCursor(Word* cell, F body) {
#if defined(ZRK_X86)
  runUnderFactCursor(cell, [](void* b) { (*static_cast<F*>(b))(); }, &body);
#else
  StandingFactCursor cursor(cell);
  body();
#endif
}

bool always() { return true; }

// A class database "facts" of scope "counters": a data fact total(integer),
// an erroneous fact last(string), a determ fact current(integer), a
// nondeterm fact item(integer, string), a nondeterm fact tick (arity 0),
// a nondeterm fact name(string).
class FactDatabases : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  FactDatabase db = image.factDatabase(classFactsDatabaseType, u"facts", image.scope(u"counters"),
                                       {{u"total", 1, data, 0, {staticType(integer)}},
                                        {u"last", 1, erroneous, erroneousFactValue, {staticType(string)}},
                                        {u"current", 1, determ, 0, {staticType(integer)}},
                                        {u"item", 2, nondeterm, 0, {staticType(integer), staticType(string)}},
                                        {u"tick", 0, nondeterm},
                                        {u"name", 1, nondeterm, 0, {staticType(string)}}});

  Term fact(unsigned number, std::initializer_list<Term> arguments = {}) {
    return compoundTerm(db.library, number - 1, arguments);
  }
  Term item(int32_t n, std::u16string_view s) { return fact(4, {word(n), stringTerm(s)}); }
  Word* storage(unsigned number) { return reinterpret_cast<Word*>(db.storage[number - 1]); }
  rFactList* chain(unsigned number) { return reinterpret_cast<rFactList*>(storage(number)); }
  // The numbers of the chain's items, in order.
  std::vector<int32_t> numbers() {
    std::vector<int32_t> n;
    for (rFactItem* i = chain(4)->first; i; i = i->next) n.push_back(static_cast<int32_t>(*reinterpret_cast<Word*>(i->value)));
    return n;
  }
  rFactItem* itemAt(size_t index) {
    rFactItem* i = chain(4)->first;
    while (index-- > 0) i = i->next;
    return i;
  }
  void assertItems(std::initializer_list<std::pair<int32_t, std::u16string_view>> items) {
    for (const auto& [n, s] : items) AssertZFullTermClassWCTS(db.library, item(n, s));
  }
};

TEST_F(FactDatabases, ErrorTexts) {
  AssertAFullTermClassWCTS(db.library, fact(3, {word(1)}));
  auto e = raisedBy([&] { AssertZFullTermClassWCTS(db.library, fact(3, {word(2)})); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 311u);
  EXPECT_EQ(e->description(), u"Attempt to assert the second instance of the determ fact 'current' in the database "
                              u"'counters::facts' ");
  e = raisedBy([&] { Error_DetermFactIsAlreadyAsserted(db.library, 3); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 311u);
  e = raisedBy([&] { RetractAllFullTermClassWCTS(db.library, fact(1, {word(0)})); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 326u);
  EXPECT_EQ(e->description(), u"Attempt to retract single fact 'total' from database 'counters::facts'");
  e = raisedBy([&] { Error_SingleFactHasNoValue(db.library, 3); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Single fact 'current' from internal database 'counters::facts' has no value");
}

TEST_F(FactDatabases, SingleFacts) {
  AssertAFullTermClassWCTS(db.library, fact(1, {word(7)}));
  EXPECT_EQ(*storage(1), 7u) << "a data fact holds its argument";
  EXPECT_EQ(raisedCode([&] { retractEach(db.library, fact(1, {word(7)}), nullptr, always); }), 326u);

  // An erroneous fact is replaced by a second assert, and retracted
  // without matching.
  Term first = stringTerm(u"a"), second = stringTerm(u"b");
  AssertAFullTermClassWCTS(db.library, fact(2, {first}));
  AssertZFullTermClassWCTS(db.library, fact(2, {second}));
  EXPECT_EQ(*storage(2), second);
  EXPECT_EQ(retractEach(db.library, fact(2, {stringTerm(u"other")}), nullptr, always), 1);
  EXPECT_EQ(*storage(2), erroneousFactValue);

  // A determ fact: no value or another value fails; the value succeeds.
  EXPECT_EQ(retractEach(db.library, fact(3, {word(1)}), nullptr, always), 0);
  AssertAFullTermClassWCTS(db.library, fact(3, {word(5)}));
  EXPECT_NE(*storage(3), 0u);
  EXPECT_EQ(retractEach(db.library, fact(3, {word(6)}), nullptr, always), 0);
  EXPECT_EQ(retractEach(db.library, fact(3, {word(5)}), nullptr, always), 1);
  EXPECT_EQ(*storage(3), 0u);
}

TEST_F(FactDatabases, AssertsAtEitherEnd) {
  AssertZFullTermClassWCTS(db.library, item(2, u"b"));
  AssertAFullTermClassWCTS(db.library, item(1, u"a"));
  AssertZFullTermClassWCTS(db.library, item(3, u"c"));
  EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(chain(4)->last, itemAt(2));
  EXPECT_EQ(chain(4)->last->next, nullptr);
}

TEST_F(FactDatabases, EqualFactsRetractedByBacktracking) {
  assertItems({{1, u"x"}, {2, u"y"}, {2, u"y"}, {2, u"y"}});
  rFactItem* firstItem = itemAt(0);
  std::vector<std::vector<int32_t>> after;
  EXPECT_EQ(retractEach(db.library, item(2, u"y"), nullptr,
                        [&] {
                          after.push_back(numbers());
                          return true;
                        }),
            3);
  EXPECT_EQ(after, (std::vector<std::vector<int32_t>>{{1, 2, 2}, {1, 2}, {1}}));
  EXPECT_EQ(chain(4)->first, firstItem);
  EXPECT_EQ(chain(4)->last, firstItem) << "the last field names the fact before them";
  EXPECT_EQ(retractEach(db.library, item(1, u"x"), nullptr, always), 1);
  EXPECT_EQ(chain(4)->first, nullptr);
  EXPECT_EQ(chain(4)->last, nullptr) << "a chain of one fact";
}

TEST_F(FactDatabases, TheLastFieldRightAfterEachRemovalOfTheLastFacts) {
  assertItems({{2, u"y"}, {1, u"x"}, {2, u"y"}, {2, u"y"}});
  rFactItem* kept = itemAt(1);
  rFactItem* last = itemAt(3);
  std::vector<rFactItem*> lasts;
  retractEach(db.library, item(2, u"y"), nullptr, [&] {
    lasts.push_back(chain(4)->last);
    return true;
  });
  EXPECT_EQ(lasts, (std::vector<rFactItem*>{last, last, kept}));
  EXPECT_EQ(numbers(), (std::vector<int32_t>{1}));
}

TEST_F(FactDatabases, RetractStoppedAfterOneSolution) {
  assertItems({{2, u"y"}, {2, u"y"}});
  EXPECT_EQ(retractEach(db.library, item(2, u"y"), nullptr, [] { return false; }), 1);
  EXPECT_EQ(numbers(), (std::vector<int32_t>{2}));
}

TEST_F(FactDatabases, ARetractWhileAnEnumerationStandsOnTheFact) {
  assertItems({{1, u"x"}, {2, u"y"}, {3, u"z"}});
  rFactItem* second = itemAt(1);
  rFactItem* third = itemAt(2);
  // The enumeration's cursor holds the item it tries next, or the link
  // that leads to it.
  Word onItem = reinterpret_cast<Word>(second);
  withStandingCursor(&onItem, [&] { retractEach(db.library, item(2, u"y"), nullptr, always); });
  EXPECT_EQ(onItem, reinterpret_cast<Word>(third)) << "it continues with the fact after it";

  assertItems({{4, u"w"}});
  rFactItem* fourth = itemAt(2);
  Word onLink = reinterpret_cast<Word>(&third->next);
  withStandingCursor(&onLink, [&] { retractEach(db.library, item(3, u"z"), nullptr, always); });
  EXPECT_EQ(onLink, reinterpret_cast<Word>(&itemAt(0)->next)) << "the link that now replaces it";
  EXPECT_EQ(*reinterpret_cast<rFactItem**>(onLink), fourth);
  EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 4}));
}

TEST_F(FactDatabases, RetractAllLeavesAStandingEnumerationOnItsFact) {
  assertItems({{2, u"y"}, {1, u"x"}, {2, u"y"}});
  rFactItem* middle = itemAt(1);
  rFactItem* removed = itemAt(0);
  Word cursor = reinterpret_cast<Word>(removed);
  withStandingCursor(&cursor, [&] { RetractAllFullTermClassWCTS(db.library, item(2, u"y")); });
  EXPECT_EQ(chain(4)->first, middle);
  EXPECT_EQ(chain(4)->last, middle);
  EXPECT_EQ(middle->next, nullptr);
  EXPECT_EQ(cursor, reinterpret_cast<Word>(removed)) << "not reported: the enumeration still visits it";
  EXPECT_EQ(removed->next, middle) << "an unlinked item keeps its next";
  RetractAllFullTermClassWCTS(db.library, item(9, u"none"));
  EXPECT_EQ(numbers(), (std::vector<int32_t>{1}));
}

TEST_F(FactDatabases, ArityZeroMatchesAnyRetract) {
  AssertAFullTermClassWCTS(db.library, fact(5));
  AssertAFullTermClassWCTS(db.library, fact(5));
  EXPECT_EQ(retractEach(db.library, fact(5), nullptr, always), 2);
  EXPECT_EQ(chain(5)->first, nullptr);
}

TEST_F(FactDatabases, RetractWithAssignmentRaises326AtASingleFact) {
  Word variable = 0;
  EXPECT_EQ(raisedCode([&] { retractEachWithAssignment(db.library, nullptr, &variable, always); }), 326u);
}

TEST_F(FactDatabases, RetractWithAssignmentTakesEveryFactInOrder) {
  auto later = image.factDatabase(classFactsDatabaseType, u"later", image.scope(u"counters"),
                                  {{u"current", 1, determ, 0, {staticType(integer)}},
                                   {u"name", 1, nondeterm, 0, {staticType(string)}},
                                   {u"pair", 2, nondeterm, 0, {staticType(integer), staticType(integer)}}});
  AssertAFullTermClassWCTS(later.library, compoundTerm(later.library, 0, {word(8)}));
  AssertZFullTermClassWCTS(later.library, compoundTerm(later.library, 1, {stringTerm(u"a")}));
  AssertZFullTermClassWCTS(later.library, compoundTerm(later.library, 1, {stringTerm(u"b")}));
  AssertZFullTermClassWCTS(later.library, compoundTerm(later.library, 2, {word(1), word(2)}));
  std::vector<std::u16string> taken;
  Word variable = 0;
  EXPECT_EQ(retractEachWithAssignment(later.library, nullptr, &variable,
                                      [&] {
                                        const Word* term = reinterpret_cast<const Word*>(variable);
                                        std::u16string t = later.facts[term[0] - 1]->functorName();
                                        t += term[0] == 2 ? reinterpret_cast<const char16_t*>(term[1])
                                                          : std::u16string(1, static_cast<char16_t>(u'0' + term[1]));
                                        taken.push_back(t);
                                        return true;
                                      }),
            4);
  EXPECT_EQ(taken, (std::vector<std::u16string>{u"current8", u"namea", u"nameb", u"pair1"}));
  EXPECT_EQ(*later.storage[0], nullptr);
  EXPECT_EQ(reinterpret_cast<rFactList*>(later.storage[1])->first, nullptr);
  EXPECT_EQ(reinterpret_cast<rFactList*>(later.storage[1])->last, nullptr);
  EXPECT_EQ(reinterpret_cast<rFactList*>(later.storage[2])->first, nullptr);
}

TEST_F(FactDatabases, ObjectFactsLiveInTheObject) {
  auto objectDb = image.factDatabase(objectFactsDatabaseType, u"state", image.scope(u"counters"),
                                     {{u"value", 1, determ, 0, {staticType(integer)}},
                                      {u"names", 1, nondeterm, 2 * wordSize, {staticType(string)}}});
  Word object[4] = {0, 0, 0, 0};
  const auto* reference = reinterpret_cast<const RObject*>(object);
  AssertAFullTermObjectWCTS(objectDb.library, compoundTerm(objectDb.library, 0, {word(3)}), reference);
  AssertZFullTermObjectWCTS(objectDb.library, compoundTerm(objectDb.library, 1, {stringTerm(u"n")}), reference);
  AssertZFullTermObjectWCTS(objectDb.library, compoundTerm(objectDb.library, 1, {stringTerm(u"m")}), reference);
  EXPECT_NE(object[0], 0u);
  ASSERT_NE(object[2], 0u);
  EXPECT_EQ(retractEach(objectDb.library, compoundTerm(objectDb.library, 1, {stringTerm(u"m")}), reference, always), 1);
  RetractAllFullTermObjectWCTS(objectDb.library, compoundTerm(objectDb.library, 0, {word(3)}), reference);
  EXPECT_EQ(object[0], 0u);
  Word variable = 0;
  EXPECT_EQ(retractEachWithAssignment(objectDb.library, reference, &variable, always), 1);
  EXPECT_EQ(object[2], 0u);
  EXPECT_EQ(object[3], 0u);
}

TEST_F(FactDatabases, EmptyingADatabase) {
  AssertAFullTermClassWCTS(db.library, fact(1, {word(7)}));
  AssertAFullTermClassWCTS(db.library, fact(2, {stringTerm(u"a")}));
  AssertAFullTermClassWCTS(db.library, fact(3, {word(5)}));
  assertItems({{1, u"x"}, {2, u"y"}});
  rFactItem* firstItem = itemAt(0);
  rFactItem* secondItem = itemAt(1);
  Word onFirst = reinterpret_cast<Word>(firstItem);
  Word onLink = reinterpret_cast<Word>(&secondItem->next);
  factDbValue value{db.library, nullptr};
  withStandingCursor(&onFirst, [&] { withStandingCursor(&onLink, [&] { RetractFactDataBaseWCTS(&value); }); });
  EXPECT_EQ(*storage(1), 7u) << "data facts stay";
  EXPECT_EQ(*storage(2), erroneousFactValue);
  EXPECT_EQ(*storage(3), 0u);
  EXPECT_EQ(chain(4)->first, nullptr);
  EXPECT_EQ(chain(4)->last, nullptr);
  EXPECT_EQ(onFirst, 0u) << "moved past every item";
  EXPECT_EQ(onLink, reinterpret_cast<Word>(&chain(4)->first));
}

TEST_F(FactDatabases, ReadyValuesAssertedIntoAChain) {
  rFactList* names = chain(6);
  Term a = stringTerm(u"a"), b = stringTerm(u"b");
  AssertZNonDetermFactWCTS(3, a, names, ZRK::Kernel::context::classFact, 0);
  AssertANonDetermFactWCTS(2, b, names, ZRK::Kernel::context::classFact, 0);
  ASSERT_NE(names->first, nullptr);
  EXPECT_EQ(names->first->value, b);
  EXPECT_EQ(names->last->value, a);
  EXPECT_EQ(retractEach(db.library, fact(6, {stringTerm(u"a")}), nullptr, always), 1);
  EXPECT_EQ(names->last, names->first);
}

}  // namespace
}  // namespace ZRK::RunTime
