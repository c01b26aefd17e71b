#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "compiler/Support/messageFormatter.h"
#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler {
namespace {

using messageFormatter::catalogue;
using messageFormatter::getMessageDescription;

std::pair<uint32_t, std::u16string> describe(MessageKind kind, std::vector<MessageArg> args, bool hxw = false,
                                             std::u16string mainSource = {}) {
  return getMessageDescription(message(kind, std::move(args)), {hxw, std::move(mainSource)});
}

size_t placeholders(std::u16string_view text) { return std::count(text.begin(), text.end(), u'%'); }

TEST(MessageCatalogue, HasItsKindsNumbersAndSharedNumbers) {
  auto rows = catalogue();
  ASSERT_EQ(rows.size(), 260u);
  std::map<uint32_t, int> perNumber;
  size_t withArguments = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(rows[i].kind), i);
    if (i > 0) {
      EXPECT_LE(rows[i - 1].number, rows[i].number) << rows[i].name;
    }
    ++perNumber[rows[i].number];
    if (!rows[i].arguments.empty()) ++withArguments;
  }
  EXPECT_EQ(perNumber.size(), 215u);
  EXPECT_EQ(withArguments, 201u);
  std::map<uint32_t, int> shared;
  for (auto [number, count] : perNumber)
    if (count > 1) shared[number] = count;
  EXPECT_EQ(shared, (std::map<uint32_t, int>{{71, 4}, {200, 20}, {226, 2}, {229, 2}, {276, 2}, {279, 4}, {283, 9},
                                             {286, 2}, {292, 2}, {304, 2}, {309, 2}, {353, 2}, {514, 2}, {530, 2},
                                             {801, 2}, {998, 2}}));
}

// One row as the golden file holds it: number, kind name, argument
// letters, placeholder order, template, long template, separated by tabs;
// a backslash, line feed or tab inside a text written as two backslashes,
// backslash n, backslash t.
std::string rowLine(const messageFormatter::CatalogueRow& r) {
  auto text = [](std::u16string_view t) {
    std::string out;
    for (char c : toUtf8(t)) {
      if (c == '\\') out += "\\\\";
      else if (c == '\n') out += "\\n";
      else if (c == '\t') out += "\\t";
      else out += c;
    }
    return out;
  };
  return std::to_string(r.number) + "\t" + std::string(r.name) + "\t" + std::string(r.arguments) + "\t" +
         std::string(r.order) + "\t" + text(r.text) + "\t" + text(r.longText);
}

// The texts are what users and the development environment read, so every
// edit must be deliberate: the catalogue is compared row by row with
// tests/golden/messageCatalogue.txt, and a difference names its row. A
// deliberate change edits that file in the same commit.
TEST(MessageCatalogue, TextsAreVerbatimRowByRow) {
  std::ifstream in(zrk::platform::testing::sourcePath("compiler/Support/tests/golden/messageCatalogue.txt"), std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  auto rows = catalogue();
  ASSERT_EQ(rows.size(), golden.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rowLine(rows[i]), golden[i]) << "row " << i;
}

// Every template: as many placeholders as values it is handed, every
// argument shows in the text, and nothing of a placeholder is left.
TEST(MessageCatalogue, EveryTemplateTakesEachArgument) {
  for (const auto& r : catalogue()) {
    size_t expected = r.order.empty() ? r.arguments.size() : r.order.size();
    EXPECT_EQ(placeholders(r.text), expected) << r.name;
    if (!r.longText.empty()) {
      EXPECT_EQ(placeholders(r.longText), expected + 1) << r.name;
    }
    std::vector<MessageArg> args;
    for (size_t i = 0; i < r.arguments.size(); ++i) {
      switch (r.arguments[i]) {
        case 'S': args.emplace_back(u"<arg" + std::u16string(1, char16_t(u'1' + i)) + u">"); break;
        case 'C': args.emplace_back(char16_t(u'Z')); break;
        case 'U': args.emplace_back(uint32_t(40000 + i)); break;
        case 'P': args.emplace_back(int32_t(-1)); break;
      }
    }
    for (bool hxw : {false, true}) {
      auto [number, text] = describe(r.kind, args, hxw, u"<main>");
      EXPECT_EQ(number, r.number);
      EXPECT_EQ(text.find(u'%'), std::u16string::npos) << r.name;
      for (size_t i = 0; i < r.arguments.size(); ++i) {
        if (r.arguments[i] == 'S') {
          EXPECT_NE(text.find(std::get<std::u16string>(args[i])), std::u16string::npos) << r.name;
        }
        if (r.arguments[i] == 'U') {
          EXPECT_NE(text.find(u"4000" + std::u16string(1, char16_t(u'0' + i))), std::u16string::npos) << r.name;
        }
      }
      EXPECT_EQ(hxw && !r.longText.empty(), text.find(u"<main>") != std::u16string::npos) << r.name;
      if (r.arguments.empty()) {
        EXPECT_EQ(text, r.text);
      }
    }
  }
}

TEST(MessageCatalogue, ArgumentsOfTheWrongShapeAreRefused) {
  EXPECT_THROW(message(MessageKind::unusedVariable), std::invalid_argument);
  EXPECT_THROW(message(MessageKind::unusedVariable, {uint32_t(1)}), std::invalid_argument);
  EXPECT_THROW(message(MessageKind::expectScopeArity, {u"a", u"b", int32_t(-2)}), std::invalid_argument);
}

TEST(MessageCatalogue, TheTemplatesWorthACloseLook) {
  struct Case {
    MessageKind kind;
    std::vector<MessageArg> args;
    bool hxw;
    uint32_t number;
    const char16_t* text;
  };
  const Case cases[] = {
      {MessageKind::unusedVariable, {u"X"}, false, 507, u"Unused variable: 'X'"},
      {MessageKind::invalidOptionWrongValue, {u"V", u"O"}, false, 71, u"O cannot use the value V"},
      {MessageKind::invalidOption, {u"BOGUS"}, false, 71, u"The invalid option 'BOGUS'"},
      {MessageKind::invalidOptionUnexpectedValue, {u"V", u"O"}, false, 71, u"Unexpected value 'V' for 'O' option"},
      {MessageKind::scopeParameterExpected, {u"T"}, false, 176,
       u"A local parameter 'T' cannot be used here; use a scope parameter instead (e.g. '@T')"},
      {MessageKind::notExpectedCharacter, {char16_t(0xE4)}, false, 117, u"Unexpected character '\u00e4' with code '\\u00E4'"},
      {MessageKind::notExpectedCharacter, {char16_t(u'A')}, false, 117, u"Unexpected character 'A' with code '\\u0041'"},
      {MessageKind::expectScopeArity, {u"class", u"list", int32_t(2)}, false, 219, u"The class 'list' takes 2 argument(s)"},
      {MessageKind::expectScopeArity, {u"class", u"list", int32_t(-1)}, false, 219, u"The class 'list' takes -1 argument(s)"},
      {MessageKind::expectScopeArity, {u"class", u"list", int32_t(2)}, true, 219,
       u"The class 'list' takes 2 argument(s) in pack 'main.pack'"},
      {MessageKind::domainNotFound, {u"myDomain"}, false, 205, u"Unknown domain/interface 'myDomain'"},
      {MessageKind::domainNotFound, {u"myDomain"}, true, 205, u"Unknown domain/interface 'myDomain' in pack 'main.pack'"},
      {MessageKind::scopeNotFound, {u"interface", u"i"}, false, 218, u"Unknown interface 'i'"},
      {MessageKind::invalidDigitsByParent, {uint32_t(20), uint32_t(15)}, false, 294,
       u"The specified digits value (20) is greater than the digits value of the parent domain (15)"},
      {MessageKind::illegalUseOfErroneousValue, {u"e"}, false, 279, u"Illegal usage of erroneous value (e)"},
      {MessageKind::differentElementTypesForOperatorIn, {u"p1", u"t1", u"p2", u"t2"}, false, 317,
       u"Operator 'in' implementation predicates 'p1' and 'p2' have different types for element of collection('t1' and 't2)."},
      {MessageKind::undeclaredImplementationPredicateForAttribute, {u"attr", u""}, false, 318,
       u"No suitable implementation predicate is defined for attribute 'attr'"},
      {MessageKind::attributeIsDefinedForSynonymType, {u"a", u"t"}, false, 319,
       u"Attribute 'a' cannot be defined for synonym type 't'"},
      {MessageKind::numberOfEntitiesExceedsTheLimit, {u"items", uint32_t(12), uint32_t(10)}, false, 750,
       u"The total number of items (12) exceeds the limit 10"},
      {MessageKind::inlinedTermIsTooLarge, {u"t", uint32_t(9), uint32_t(8)}, false, 508,
       u"Inlined term t has size 9 which exceeds the maximal allowed size '8'"},
      {MessageKind::outOfBaseRange, {u"1", u"2", u"3"}, false, 208, u"The boundary (1) is not in the parent domain range [2..3]"},
      {MessageKind::requireInformation, {u"x.pack"}, false, 60, u"#requires \"x.pack\""},
      {MessageKind::comparisonTriviallyFalse, {}, false, 800, u"comparison will always fail"},
      {MessageKind::notImplemented, {u"x"}, false, 998, u"Not implemented: x"},
      {MessageKind::variableWithMixedBinding, {u"V"}, false, 998, u"The variable 'V' can be both free and bound"},
      {MessageKind::fileError, {u"f", u"Open", u""}, false, 25,
       u"Error during the file operation. File name: 'f'. Operation: 'Open'. System message: "},
  };
  for (const Case& c : cases) {
    auto [number, text] = describe(c.kind, c.args, c.hxw, u"main.pack");
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(text, c.text);
  }
}

TEST(MessageCatalogue, SeverityWordsUsageTextAndSystemMessage) {
  EXPECT_EQ(messageFormatter::severity2Text(Severity::fatalError), u"fatal");
  EXPECT_EQ(messageFormatter::severity2Text(Severity::skipMessage), u"skipMessage");
  EXPECT_EQ(messageFormatter::severity2Text(Severity::information), u"information");
  std::u16string usage = messageFormatter::getMiniHelp();
  EXPECT_EQ(usage.size(), 891u);
  EXPECT_EQ(std::count(usage.begin(), usage.end(), u'\n'), 25);
  EXPECT_NE(usage.find(u"/MAXWarnigs: <N>                default 100\n"), std::u16string::npos);
  EXPECT_EQ(usage.find(u" \n"), std::u16string::npos);
  auto e = std::make_exception_ptr(Exception(u"k::x").with(u"ErrorDescription", u"disk full"));
  EXPECT_EQ(messageFormatter::getSystemMessage(e), u"disk full");
  EXPECT_EQ(messageFormatter::getSystemMessage(std::make_exception_ptr(Exception(u"k::y"))), u"");
  EXPECT_EQ(messageFormatter::getSystemMessage(std::make_exception_ptr(std::runtime_error("r"))), u"");
}

}  // namespace
}  // namespace zrk::compiler
