#include "commonTools/optionTable.h"

#include <gtest/gtest.h>

#include "commonTools/warningTable.h"

namespace zrk::compiler {
namespace {

TEST(OptionTable, HoldsThe31RowsInOrderWithTheirMinimumLengths) {
  struct Row {
    const char16_t* keyword;
    unsigned minimum;
    ParamKind kind;
  };
  const Row expected[] = {
      {u"CHECK", 1, ParamKind::checkKind},           {u"NOCHECK", 3, ParamKind::nocheckKind},
      {u"INCLUDE", 1, ParamKind::includeKind},       {u"WARNINGS", 1, ParamKind::warningKind},
      {u"DEBUG", 3, ParamKind::debugKind},           {u"NODEBUG", 5, ParamKind::nodebugKind},
      {u"LISTING", 1, ParamKind::listingKind},       {u"NOLISTING", 3, ParamKind::nolistingKind},
      {u"GOAL", 4, ParamKind::goalKind},             {u"HELP", 1, ParamKind::helpKind},
      {u"?", 1, ParamKind::helpKind},                {u"OPTIMIZE", 1, ParamKind::optimizeKind},
      {u"OBJECTFILE", 10, ParamKind::objectFileKind}, {u"OBJECTDIR", 2, ParamKind::objectDirKind},
      {u"LISTINGFILE", 8, ParamKind::listingFileKind}, {u"DEBUGFILE", 9, ParamKind::debugFileKind},
      {u"DEBUGDIR", 6, ParamKind::debugDirKind},     {u"MAXERRORS", 4, ParamKind::maxErrorsKind},
      {u"MAXWARNINGS", 4, ParamKind::maxWarnigsKind}, {u"VERSION", 3, ParamKind::versionKind},
      {u"SYNTAXONLY", 6, ParamKind::syntaxonlyKind}, {u"READONLYTERM", 6, ParamKind::readOnlyTermKind},
      {u"ZAR2C", 5, ParamKind::zar2cKind},           {u"PROFILE", 7, ParamKind::profileKind},
      {u"DIAGNOSTIC", 4, ParamKind::diagnosticKind}, {u"HXWLISTING", 10, ParamKind::hxwListingKind},
      {u"COFFEXTENSION", 7, ParamKind::coffExtensionKind}, {u"WEAKTYPECHECK", 5, ParamKind::weakTypeCheckKind},
      {u"REDIRECT", 8, ParamKind::redirectKind},     {u"MACHINE", 4, ParamKind::targetMachineKind},
      {u"IDEVARIABLES", 6, ParamKind::ideVariableKind},
  };
  auto rows = optionDescriptions();
  ASSERT_EQ(rows.size(), std::size(expected));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].keyword, expected[i].keyword) << i;
    EXPECT_EQ(rows[i].minimum, expected[i].minimum) << i;
    EXPECT_EQ(rows[i].kind, expected[i].kind) << i;
  }
}

// Every row: its shortest accepted prefix matches, one letter less does
// not (where the minimum is above one), and the full keyword in lower case
// followed by a value leaves ":value" as the rest.
TEST(OptionTable, EveryRowMatchesFromItsMinimumPrefixAndNotBelow) {
  for (const OptionRow& row : optionDescriptions()) {
    std::u16string shortest(row.keyword.substr(0, row.minimum));
    auto rest = tryCompareOption(shortest, row.minimum, row.keyword);
    ASSERT_TRUE(rest) << std::string(shortest.begin(), shortest.end());
    EXPECT_TRUE(rest->empty());
    if (row.minimum > 1) {
      EXPECT_FALSE(tryCompareOption(shortest.substr(0, row.minimum - 1), row.minimum, row.keyword));
    }
    std::u16string lower;
    for (char16_t c : row.keyword) lower += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    EXPECT_EQ(tryCompareOption(lower + u":Value", row.minimum, row.keyword).value_or(u"-"), u":Value");
  }
}

// Which row the lookup picks: the first row that matches.
const OptionRow* lookUp(std::u16string_view word) {
  for (const OptionRow& row : optionDescriptions())
    if (tryCompareOption(word, row.minimum, row.keyword)) return &row;
  return nullptr;
}

TEST(OptionTable, LookUpPicksTheFirstMatchingRow) {
  struct Case {
    const char16_t* word;
    const char16_t* keyword;  // nullptr: no row
  };
  const Case cases[] = {
      {u"C", u"CHECK"},          {u"CO", nullptr},          {u"OB", u"OBJECTDIR"},       {u"OBJECTFIL", nullptr},
      {u"LISTINGF:x", u"LISTINGFILE"}, {u"L:x", u"LISTING"}, {u"WEAK", nullptr},         {u"weakt", u"WEAKTYPECHECK"},
      {u"G", nullptr},           {u"GOAL", u"GOAL"},        {u"?", u"HELP"},             {u"h", u"HELP"},
      {u"NO", nullptr},          {u"NOC", u"NOCHECK"},      {u"NODEB", u"NODEBUG"},      {u"NOL", u"NOLISTING"},
      {u"VERSIONX", nullptr},    {u"DEBUGD:x", u"DEBUGDIR"}, {u"debug:full", u"DEBUG"},  {u"MACH:x64", u"MACHINE"},
  };
  for (const Case& c : cases) {
    const OptionRow* row = lookUp(c.word);
    if (!c.keyword) {
      EXPECT_EQ(row, nullptr) << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
    } else {
      ASSERT_NE(row, nullptr);
      // "?" shares the help kind: compare kinds, then keywords.
      EXPECT_EQ(row->kind, lookUp(c.keyword)->kind);
    }
  }
}

TEST(OptionTable, ValueRowsMatchByTheirMinimum) {
  auto check = optionValues(ParamKind::checkKind);
  ASSERT_EQ(check.size(), 9u);
  EXPECT_TRUE(tryCompareOption(u"RAN", check[2].minimum, check[2].keyword));
  EXPECT_FALSE(tryCompareOption(u"RA", check[2].minimum, check[2].keyword));
  // The empty row matches the empty word and a word starting with ':'.
  auto version = optionValues(ParamKind::versionKind);
  EXPECT_TRUE(tryCompareOption(u"", version[0].minimum, version[0].keyword));
  EXPECT_TRUE(tryCompareOption(u":x", version[0].minimum, version[0].keyword));
  EXPECT_FALSE(tryCompareOption(u"x", version[0].minimum, version[0].keyword));
  EXPECT_TRUE(optionValues(ParamKind::warningKind).size() == warningTable().size());
  EXPECT_EQ(optionValues(ParamKind::warningGeneral).size(), 4u);
}

TEST(WarningTable, HoldsTheFifteenNamesInOrder) {
  const char16_t* names[] = {u"INVALDIG", u"SCOPEREF", u"ALREADYSUP", u"SINGLEFACT", u"PREDRES",
                             u"UNUSEDVAR", u"UNUSEDENT", u"SCOPE", u"RESOLVE", u"PROCEDURE",
                             u"MANYDIGITS", u"CONVERSION", u"MORETHANONCE", u"INITOBJECT", u"UNREACHABLE"};
  auto rows = warningTable();
  ASSERT_EQ(rows.size(), std::size(names));
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, names[i]);
  }
  auto unusedEnt = warningNumbers(u"UNUSEDENT");
  ASSERT_TRUE(unusedEnt);
  EXPECT_EQ(std::vector<uint32_t>(unusedEnt->begin(), unusedEnt->end()), (std::vector<uint32_t>{654, 662, 661}));
  EXPECT_FALSE(warningNumbers(u"UNUSEDE"));
  EXPECT_FALSE(warningNumbers(u""));
}

}  // namespace
}  // namespace zrk::compiler
