// Single facts of arity one whose value type is known only at run time.
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/singleFacts.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"

#include "runtime/support/tests/ownConventionFixtures.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;
using descriptors::erroneousFactValue;

constexpr uint16_t data = 1, erroneous = 2, determ = 3, nondeterm = 4;

void* asWord(Word value) { return reinterpret_cast<void*>(value); }

// A class fact database "facts" of scope "counters" with one arity-one fact
// per representation kind, numbered 1 to 4 in that order.
class SingleFacts : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  FactDatabase db = image.factDatabase(
      classFactsDatabaseType, u"facts", image.scope(u"counters"),
      {{u"total", 1, data}, {u"last", 1, erroneous, erroneousFactValue}, {u"current", 1, determ}, {u"all", 1, nondeterm}});
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* character = image.characterLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* pointer = image.pointerLibrary();
  const typeLibrary* integer64 = image.integerLibrary(8);

  const factFunctorDescriptor* functor(unsigned number) const { return db.facts[number - 1]; }
  void** storage(unsigned number) const { return db.storage[number - 1]; }
};

TEST_F(SingleFacts, ErrorOfAFactWithoutValue) {
  const struct {
    unsigned number;
    std::u16string_view description;
  } cases[] = {
      {1, u"Single fact 'total' from internal database 'counters::facts' has no value"},
      {3, u"Single fact 'current' from internal database 'counters::facts' has no value"},
  };
  for (const auto& c : cases) {
    auto e = raisedBy([&] { Error_SingleFactHasNoValue(db.library, c.number); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 329u);
    EXPECT_EQ(e->description(), c.description);
  }
  auto generic = image.factDatabase(classFactsDatabaseType, u"db", image.scope(u"cache{K,V}"), {{u"size", 1, determ}});
  EXPECT_EQ(raisedBy([&] { Error_SingleFactHasNoValue(generic.library, 1); })->description(),
            u"Single fact 'size' from internal database 'cache::db' has no value");
  auto global = image.factDatabase(classFactsDatabaseType, u"db", image.scope(u"_global"), {{u"flag", 1, determ}});
  EXPECT_EQ(raisedBy([&] { Error_SingleFactHasNoValue(global.library, 1); })->description(),
            u"Single fact 'flag' from internal database 'db' has no value");
}

TEST_F(SingleFacts, FactNumbersOutsideTheDatabaseAreAnInternalError) {
  for (unsigned number : {0u, 5u, 1000u}) {
    auto e = raisedBy([&] { Error_SingleFactHasNoValue(db.library, number); });
    ASSERT_TRUE(e) << number;
    EXPECT_EQ(e->code(), 321u);
    EXPECT_EQ(e->description(), u"Fact number " + std::u16string(number == 0 ? u"0" : number == 5 ? u"5" : u"1000") +
                                    u" is not in the database 'counters::facts'");
  }
  // The same through a type library that is no fact database.
  EXPECT_EQ(raisedBy([&] { Error_SingleFactHasNoValue(integer, 1); })->code(), 321u);
}

TEST_F(SingleFacts, CheckNotInitialized) {
  const struct {
    unsigned number;
    const typeLibrary* valueType;
    Word value;
    bool raises;
  } cases[] = {
      {3, string, 0, true},        // a string is never 0: 0 is no value
      {3, string, 0x1000, false},
      {3, integer, 0, false},      // 0 is an integer like any other
      {1, string, 0, true},
      {3, pointer, 0, true},       // pointers of determ and erroneous facts are held directly
      {2, pointer, 0, true},
      {1, pointer, 0, false},
      {3, integer64, 0, true},
      {3, character, 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    auto e = raisedBy([&] { checkNotInitializedSingleFact(db.library, c.number, c.valueType, asWord(c.value)); });
    EXPECT_EQ(e.has_value(), c.raises) << i;
    if (e) {
      EXPECT_EQ(e->code(), 329u) << i;
    }
  }
}

TEST_F(SingleFacts, DetermFactWithoutValueFails) {
  ASSERT_EQ(*storage(3), nullptr);
  EXPECT_FALSE(getSemiSingleOrDetermArityOneFactValue(db.library, 3, integer, storage(3), nullptr));
  EXPECT_FALSE(getSemiSingleOrDetermArityOneFactValue(db.library, 3, string, storage(3), nullptr));
}

TEST_F(SingleFacts, UnsetFactWithAMarkerRaises329) {
  *storage(3) = asWord(1);
  auto e = raisedBy([&] { getSemiSingleOrDetermArityOneFactValue(db.library, 3, integer, storage(3), asWord(1)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 329u);
  EXPECT_EQ(e->description(), u"Single fact 'current' from internal database 'counters::facts' has no value");

  auto erroneousUnset = raisedBy([&] {
    getSemiSingleOrDetermArityOneFactValue(db.library, 2, string, storage(2), asWord(erroneousFactValue));
  });
  ASSERT_TRUE(erroneousUnset);
  EXPECT_EQ(erroneousUnset->description(), u"Single fact 'last' from internal database 'counters::facts' has no value");
}

TEST_F(SingleFacts, IntegerOfADetermFactIsCopied) {
  setFactArity1Value(functor(3), integer, asWord(42), storage(3));
  void* stored = *storage(3);
  ASSERT_NE(stored, asWord(42));
  EXPECT_EQ(GC_base(stored), stored) << "a block of its own on the collected heap";
  EXPECT_EQ(GC_get_kind_and_size(stored, nullptr), GC_I_PTRFREE);
  int32_t copy;
  std::memcpy(&copy, stored, 4);
  EXPECT_EQ(copy, 42);
  auto value = getSemiSingleOrDetermArityOneFactValue(db.library, 3, integer, storage(3), nullptr);
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, asWord(42));
}

TEST_F(SingleFacts, ValuesHeldDirectly) {
  const char16_t* text = u"text";
  int64_t big = 1LL << 40;
  const struct {
    unsigned number;
    const typeLibrary* valueType;
    void* value;
  } cases[] = {
      {3, string, const_cast<char16_t*>(text)},
      {2, string, const_cast<char16_t*>(text)},
      {3, integer64, &big},
      {3, pointer, asWord(0x5000)},
      {2, pointer, asWord(0x5000)},
      {1, integer, asWord(42)},    // data facts always hold the value
      {1, character, asWord(u'x')},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    setFactArity1Value(functor(c.number), c.valueType, c.value, storage(c.number));
    EXPECT_EQ(*storage(c.number), c.value) << i;
    auto value = getSemiSingleOrDetermArityOneFactValue(db.library, c.number, c.valueType, storage(c.number), nullptr);
    ASSERT_TRUE(value) << i;
    EXPECT_EQ(*value, c.value) << i;
  }
}

TEST_F(SingleFacts, SmallValuesAreCopiedIntoAWholeClearedWord) {
  const struct {
    const typeLibrary* valueType;
    Word value;
    Word read;
  } cases[] = {
      {character, 0xABCD0000u | u'x', u'x'},  // two bytes copied, the rest of the word zero
      {integer, 0, 0},                         // 0 is a value: stored as a copy, read back as 0
      {image.unsignedLibrary(1), 0x1FF, 0xFF},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    setFactArity1Value(functor(3), c.valueType, asWord(c.value), storage(3));
    EXPECT_NE(*storage(3), nullptr) << i;
    auto value = getSemiSingleOrDetermArityOneFactValue(db.library, 3, c.valueType, storage(3), nullptr);
    ASSERT_TRUE(value) << i;
    EXPECT_EQ(*value, asWord(c.read)) << i;
  }
}

TEST_F(SingleFacts, InlineValuesLargerThanAWordAreCopiedFromTheirAddress) {
  const typeLibrary* inlineString = image.library(image.inlineType(10), {string});
  char16_t field[10] = u"abcdefghi";
  setFactArity1Value(functor(3), inlineString, field, storage(3));
  ASSERT_NE(*storage(3), static_cast<void*>(field));
  EXPECT_EQ(std::memcmp(*storage(3), field, sizeof field), 0);
  EXPECT_GE(GC_size(*storage(3)), sizeof field);
}

#if defined(ZRK_X86)
struct FailingRead {
  const typeLibrary* database;
  const typeLibrary* valueType;
  void** storedWord;
  void* result;
};

void readOrFail(void* argument) {
  auto* read = static_cast<FailingRead*>(argument);
  read->result = getSemiSingleOrDetermArityOneFactValueOrFail(read->database, 3, read->valueType, read->storedWord, nullptr);
}

TEST_F(SingleFacts, CompiledCodesReadOfAnEmptyDetermFactBacktracks) {
  FailingRead read{db.library, string, storage(3), asWord(0x77)};
  EXPECT_EQ(runUnderBacktrackPoint(readOrFail, &read), 1);
  EXPECT_EQ(read.result, asWord(0x77));

  setFactArity1Value(functor(3), string, const_cast<char16_t*>(u"v"), storage(3));
  EXPECT_EQ(runUnderBacktrackPoint(readOrFail, &read), 0);
  EXPECT_EQ(read.result, *storage(3));
}
#endif

}  // namespace
}  // namespace ZRK::RunTime
