#include "commonTools/optionTable.h"

#include <gtest/gtest.h>

#include "commonTools/tests/optionRecorder.h"
#include "commonTools/warningTable.h"

namespace zrk::compiler {
namespace {

// What the options of a parse set, all of it, for comparing two parses.
struct Outcome {
  OptionValues values;
  std::u16string listingFile, hxwlisting, ideCommunication;
  bool help, version;
  std::vector<std::u16string> reports;
  bool operator==(const Outcome&) const = default;
};

// The command line with one source file (a command line of blanks alone
// asks for help).
Outcome outcomeOf(std::u16string_view commandLine) {
  testing::OptionRecorder r;
  CompilerOptions o = r.parse(std::u16string(commandLine) + u" a.zar");
  return {o.values(), o.getListingFile(), o.hxwlisting(), o.ideCommunication(), o.isHelp(), o.isShowVersion(),
          r.reports};
}

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// An option word as the parser takes it: the shortest form of each option
// does what the option written in full does; a form one letter shorter is
// an invalid option; where keywords share a beginning, the first row wins.
struct WordCase {
  const char16_t* word;
  const char16_t* full;  // null: the word is an invalid option
};

const WordCase wordCases[] = {
    {u"/C:RAN-", u"/CHECK:RANGE-"},
    {u"/NOC", u"/NOCHECK"},
    {u"/NO", nullptr},
    {u"/I:inc", u"/INCLUDE:inc"},
    {u"/W:ASERROR", u"/WARNINGS:ASERROR"},
    {u"/DEB:FULL", u"/DEBUG:FULL"},
    {u"/DE:FULL", nullptr},
    {u"/debug:full", u"/DEBUG:FULL"},
    {u"/NODEB", u"/NODEBUG"},
    {u"/NODE", nullptr},
    {u"/L:INCLUDE", u"/LISTING:INCLUDE"},
    {u"/NOL", u"/NOLISTING"},
    {u"/GOAL:DET", u"/GOAL:DETERM"},
    {u"/GOA:DET", nullptr},
    {u"/H", u"/HELP"},
    {u"/?", u"/HELP"},
    {u"/O:STACK", u"/OPTIMIZE:STACK"},
    // OBJECTDIR comes before OBJECTFILE, whose shortest form is all of it.
    {u"/OB:out", u"/OBJECTDIR:out"},
    {u"/OBJECTFIL:a.obj", nullptr},
    {u"/OBJECTFILE:out\\a.obj", u"/OBJECTFILE:out\\a.obj"},
    // LISTING comes before LISTINGFILE: "LISTINGF" is the shortest file form.
    {u"/LISTINGF:l.txt", u"/LISTINGFILE:l.txt"},
    {u"/DEBUGFILE:deb\\a.deb", u"/DEBUGFILE:deb\\a.deb"},
    {u"/DEBUGD:deb", u"/DEBUGDIR:deb"},
    {u"/MAXE:3", u"/MAXERRORS:3"},
    {u"/MAX:3", nullptr},
    {u"/MAXW:3", u"/MAXWARNINGS:3"},
    {u"/VER", u"/VERSION"},
    {u"/VE", nullptr},
    {u"/SYNTAX", u"/SYNTAXONLY"},
    {u"/SYNTA", nullptr},
    {u"/READON", u"/READONLYTERM"},
    {u"/ZAR2C:dir", u"/ZAR2C:dir"},
    {u"/ZAR2:dir", nullptr},
    {u"/PROFILE:MIN", u"/PROFILE:MIN"},
    {u"/PROFIL:MIN", nullptr},
    {u"/DIAG:LOG", u"/DIAGNOSTIC:LOG"},
    {u"/DIA:LOG", nullptr},
    {u"/HXWLISTING:a.lst;tube", u"/HXWLISTING:a.lst;tube"},
    {u"/HXWLISTIN:a.lst", nullptr},
    {u"/COFFEXT:OFF", u"/COFFEXTENSION:OFF"},
    {u"/WEAKT", u"/WEAKTYPECHECK"},
    {u"/WEAK", nullptr},
    {u"/REDIRECT:a;b", u"/REDIRECT:a;b"},
    {u"/REDIREC:a;b", nullptr},
    {u"/MACH:X64", u"/MACHINE:X64"},
    {u"/IDEVAR:a=b", u"/IDEVARIABLES:a=b"},
};

TEST(OptionTable, EachOptionFromItsShortestFormOnly) {
  const Outcome defaults = outcomeOf(u"");
  for (const WordCase& c : wordCases) {
    SCOPED_TRACE(narrow(c.word));
    Outcome word = outcomeOf(c.word);
    if (!c.full) {
      std::u16string_view text(c.word);
      EXPECT_EQ(word.reports, std::vector<std::u16string>{u"option:" + std::u16string(text.substr(1))});
      word.reports.clear();
      EXPECT_TRUE(word == defaults);
      continue;
    }
    Outcome full = outcomeOf(c.full);
    EXPECT_TRUE(full.reports.empty());
    EXPECT_TRUE(word == full);
    EXPECT_FALSE(full == defaults) << "the case shows no effect";
  }
}

// Every option of the table has a valid case above.
TEST(OptionTable, EveryOptionHasAWordCase) {
  for (const OptionRow& row : optionDescriptions()) {
    bool covered = false;
    for (const WordCase& c : wordCases)
      for (const char16_t* text : {c.word, c.full})
        if (c.full && tryCompareOption(std::u16string_view(text).substr(1), row.keyword.size(), row.keyword))
          covered = true;
    EXPECT_TRUE(covered) << narrow(row.keyword);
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
