// Symbols are the kernel's: equal texts are one symbol, and a symbol held
// only where the collector does not look (malloc'd memory, as the syntax
// trees are) keeps its text through collections.
#include "compiler/api/symbol.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ustring.h"
#include "runtime/kernel/collectedHeap.h"

namespace zrk {
namespace {

TEST(Symbol, EqualTextsAreOneSymbol) {
  std::u16string spelled = u"clauses";
  Symbol a = intern(spelled);
  Symbol b = intern(std::u16string_view(u"clauses and more").substr(0, 7));
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.text(), u"clauses");
  EXPECT_NE(a.text().data(), spelled.data());  // the table keeps its own copy
  EXPECT_FALSE(a == intern(u"clause"));
  EXPECT_EQ(std::hash<Symbol>()(a), std::hash<Symbol>()(b));
}

TEST(Symbol, TheEmptyTextIsASymbolAndNotTheNullOne) {
  Symbol empty = intern(u"");
  EXPECT_FALSE(empty.isNull());
  EXPECT_EQ(empty, intern(std::u16string_view()));
  EXPECT_EQ(empty.text(), u"");
  EXPECT_TRUE(Symbol().isNull());
  EXPECT_EQ(Symbol().text(), u"");
}

TEST(Symbol, SymbolsHeldInMallocdMemorySurviveCollections) {
  constexpr int count = 2000;
  auto held = std::make_unique<std::vector<Symbol>>();
  for (int i = 0; i < count; ++i) held->push_back(intern(u"surviving_" + fromUtf8(std::to_string(i))));
  for (int round = 0; round < 3; ++round) {
    ZRK::Kernel::GarbageCollector();
    // Fresh blocks would take the place of anything the collector freed.
    for (int i = 0; i < count; ++i) std::fill_n(static_cast<char16_t*>(ZRK::Kernel::AllocAtomicHeap(32)), 16, u'#');
  }
  for (int i = 0; i < count; ++i) {
    std::u16string expected = u"surviving_" + fromUtf8(std::to_string(i));
    ASSERT_EQ((*held)[i].text(), expected);
    ASSERT_EQ((*held)[i], intern(expected));
  }
}

}  // namespace
}  // namespace zrk
