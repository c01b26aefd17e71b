// The text form of fact databases: saving and consulting.
#include <gtest/gtest.h>

#include <string>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/facts/databaseText.h"
#include "runtime/support/facts/factChains.h"
#include "runtime/support/facts/factDatabases.h"
#include "runtime/support/facts/factStorage.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;
using enum TypeKind;
using descriptors::erroneousFactValue;

constexpr uint16_t erroneous = 2, determ = 3, nondeterm = 4;

// A class database "facts" of scope "counters": an erroneous fact
// last(string), a determ fact current(integer), a nondeterm fact
// item(integer, string) and a nondeterm fact tick of arity 0.
class DatabaseText : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  FactDatabase db = image.factDatabase(classFactsDatabaseType, u"facts", image.scope(u"counters"),
                                       {{u"last", 1, erroneous, erroneousFactValue, {staticType(string)}},
                                        {u"current", 1, determ, 0, {staticType(integer)}},
                                        {u"item", 2, nondeterm, 0, {staticType(integer), staticType(string)}},
                                        {u"tick", 0, nondeterm}});
  factDbValue value{db.library, nullptr};

  std::u16string saved() { return database2String(&value); }
  void consult(std::u16string_view text) { string2Database(&value, std::u16string(text).c_str()); }
  void empty() { RetractFactDataBaseWCTS(&value); }
};

TEST_F(DatabaseText, AnEmptyDatabaseSavesTheMarker) {
  EXPECT_EQ(saved(), u"\nclauses\n%<--noFacts-->%");
  consult(saved());
  EXPECT_EQ(saved(), u"\nclauses\n%<--noFacts-->%") << "consulting the marker asserts nothing";
  for (std::u16string_view text : {u"", u"  \n\t", u"% a comment\n/* block */ ", u"%<--noFacts-->% rest\nclauses"})
    consult(text);
  EXPECT_EQ(saved(), u"\nclauses\n%<--noFacts-->%");
}

TEST_F(DatabaseText, SaveThenConsultGivesTheSameFactsInOrder) {
  consult(u"clauses\n"
          u"item(1, \"one\"). item(2,'two')\n"
          u"tick. tick()\n"
          u"tick ( ).\n"
          u"/* outer /* inner */ still a comment */ current(7)\n"
          u"% last(\"skipped\")\n"
          u"last(@[x])\n"
          u"item(3, \"three\")");
  const std::u16string text = saved();
  EXPECT_EQ(text, u"\nclauses\n"
                  u"last(\"x\").\n"
                  u"current(7).\n"
                  u"item(1,\"one\").\nitem(2,\"two\").\nitem(3,\"three\").\n"
                  u"tick().\ntick().\ntick().\n");
  empty();
  consult(text);
  EXPECT_EQ(saved(), text);
}

TEST_F(DatabaseText, ClausesAfterFactsEndsReading) {
  consult(u"current(1) clauses current(2)");
  EXPECT_EQ(saved(), u"\nclauses\ncurrent(1).\n");
}

TEST_F(DatabaseText, MisplacedItemsRaise) {
  const struct {
    std::u16string_view text;
    unsigned error;
    std::u16string_view description;
  } cases[] = {
      {u"clauses clauses", 324, u"Illegal usage of keyword 'clauses'"},
      {u"%<--noFacts-->%\ntick", 324, u"Illegal usage of keyword '<noFacts> marker'"},
      {u"tick %<--noFacts-->%", 324, u"Illegal usage of keyword '<noFacts> marker'"},
      {u"/* /* */ tick", 323, u"Illegal comment"},
      {u"item(1 \"x\")", 327, u"Expected symbol ',', got '\"' for domain 'counters::facts'"},
      {u"item 1", 327, u"Expected symbol '(', got '1'"},
      {u"tick(x)", 327, u"Expected symbol ')', got 'x'"},
      {u"unknown(1)", 309, u"The functor 'unknown' is not in the domain 'counters::facts'"},
      {u"item(1,", 319, u"Unexpected end of stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    empty();
    auto e = raisedBy([&] { consult(c.text); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), c.error);
    EXPECT_NE(e->description().find(c.description), std::u16string::npos)
        << std::string(e->description().begin(), e->description().end());
  }
  empty();
  EXPECT_EQ(raisedCode([&] { consult(u"tick. current(1). current(2)"); }), 311u) << "a second determ fact";
  EXPECT_EQ(saved(), u"\nclauses\ncurrent(1).\ntick().\n") << "facts asserted before the error stay";
}

TEST_F(DatabaseText, ObjectFactsAndDataFacts) {
  auto state = image.factDatabase(objectFactsDatabaseType, u"state", image.scope(u"counters"),
                                  {{u"value", 1, determ, 0, {staticType(integer)}},
                                   {u"names", 1, nondeterm, 2 * wordSize, {staticType(string)}}});
  Word object[4] = {0, 0, 0, 0};
  factDbValue ofObject{state.library, object};
  EXPECT_EQ(std::u16string(database2String(&ofObject)), u"\nclauses\n%<--noFacts-->%");
  string2Database(&ofObject, u"names(\"a\") value(3) names(\"b\")");
  EXPECT_NE(object[0], 0u) << "asserted into the object";
  EXPECT_EQ(std::u16string(database2String(&ofObject)), u"\nclauses\nvalue(3).\nnames(\"a\").\nnames(\"b\").\n");

  // A data fact always has a value: it is always saved.
  auto totals = image.factDatabase(classFactsDatabaseType, u"totals", image.scope(u"counters"),
                                   {{u"total", 1, 1, 0, {staticType(integer)}}});
  factDbValue ofTotals{totals.library, nullptr};
  EXPECT_EQ(std::u16string(database2String(&ofTotals)), u"\nclauses\ntotal(0).\n");
  string2Database(&ofTotals, u"total(42).");
  EXPECT_EQ(std::u16string(database2String(&ofTotals)), u"\nclauses\ntotal(42).\n");
}

}  // namespace
}  // namespace ZRK::RunTime
