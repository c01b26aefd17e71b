#include "runtime/kernel/symbolTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/format.h"

namespace ZRK::RunTime {
namespace {

TEST(SymbolTable, HashOfKnownTexts) {
  const struct {
    std::u16string_view text;
    uint32_t hash;
  } cases[] = {
      {u"abc", 0xCC946882},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HashValueString(std::u16string(c.text).c_str()), c.hash);
    uint32_t out = 0;
    HashValueString_Zarnik(std::u16string(c.text).c_str(), &out);
    EXPECT_EQ(out, c.hash);
  }
  // Odd and even lengths, and the empty text, never hash to 0.
  for (auto text : {u"", u"a", u"ab", u"abcd"}) EXPECT_NE(HashValueString(text), 0u);
}

TEST(SymbolTable, SameTextGivesOneSymbol) {
  std::u16string a = u"symbolText", b = u"symbolText";
  const char16_t* symbol = InsertSymbol(a.c_str());
  EXPECT_NE(symbol, a.c_str());
  EXPECT_EQ(InsertSymbol(b.c_str()), symbol);
  EXPECT_EQ(std::u16string_view(symbol), u"symbolText");
  EXPECT_EQ(InsertSymbol(u""), InsertSymbol(u""));
  EXPECT_NE(InsertSymbol(u"symbolTex"), symbol);
}

TEST(SymbolTable, PrefixOfATextIsTheSymbolOfThePrefix) {
  const char16_t* prefix = InsertSymbolWithLength(u"abcdef", 3);
  EXPECT_EQ(prefix, InsertSymbol(u"abc"));
  EXPECT_EQ(std::u16string_view(prefix), u"abc");
  EXPECT_NE(InsertSymbolWithLength(u"abcdef", 6), prefix);
}

TEST(SymbolTable, ModuleTextsBecomeSymbolsThemselves) {
  static const char16_t moduleText[] = u"fromTheModule";
  EXPECT_EQ(insertSymbol(moduleText, false), moduleText);
  EXPECT_EQ(InsertSymbol(u"fromTheModule"), moduleText);
}

TEST(SymbolTable, GrowsPastSeventyPercent) {
  auto start = symbolTableStatistics();
  ASSERT_EQ(start.capacity, 1087u);
  ASSERT_EQ(start.limit, 760u);
  std::vector<const char16_t*> symbols;
  std::vector<std::u16string> texts;
  for (uint32_t i = start.count; i < 760; ++i) {
    texts.push_back(zrk::format(std::u16string_view(u"s%u"), i));
    symbols.push_back(InsertSymbol(texts.back().c_str()));
  }
  EXPECT_EQ(symbolTableStatistics().capacity, 1087u);
  texts.push_back(u"theOneTooMany");
  symbols.push_back(InsertSymbol(texts.back().c_str()));
  auto grown = symbolTableStatistics();
  EXPECT_EQ(grown.capacity, 2175u);
  EXPECT_EQ(grown.limit, 1522u);
  EXPECT_EQ(grown.count, 761u);
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(InsertSymbol(texts[i].c_str()), symbols[i]);
}

}  // namespace
}  // namespace ZRK::RunTime
