#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "symbolAtlas/browseCommonTypes.h"

namespace zrk::browseCommonTypes {
namespace {

TEST(BrowseCommonTypes, InternalItemNames) {
  struct Case {
    std::u16string name;
    bool internal;
  } cases[] = {
      {u"", false},  {u"$", true},    {u"name$", true}, {u"a$b", true}, {u"_x", true},
      {u"@x", true}, {u"a_b", false}, {u"run", false},  {u"x@", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isInternalItemName(c.name), c.internal) << std::string(c.name.begin(), c.name.end());
}

TEST(BrowseCommonTypes, AnonymousPredicatePrefix) {
  struct Case {
    std::u16string name;
    std::optional<std::u16string> rest;
  } cases[] = {
      {u"anonymous$12", u"12"},
      {u"?anonymous$12", u"12"},
      {u"?_anonymous$12", u"12"},
      {u"?anonymous$", u""},
      {u"_anonymous$12", std::nullopt},
      {u"??anonymous$12", std::nullopt},
      {u"?__anonymous$12", std::nullopt},
      {u"Anonymous$12", std::nullopt},
      {u"?ANONYMOUS$", std::nullopt},
      {u"anonymous", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto rest = _hasAnonymousPredicateNamePrefix(c.name);
    EXPECT_EQ(rest.has_value(), c.rest.has_value()) << std::string(c.name.begin(), c.name.end());
    if (rest && c.rest) {
      EXPECT_EQ(std::u16string(*rest), *c.rest);
    }
  }
}

TEST(BrowseCommonTypes, AddressRangesIncludeBothBoundsAndCompareUnsigned) {
  targetAddressRange range{0x1000, 0x1FFF};
  EXPECT_TRUE(targetAddressInRange(0x1000, range));
  EXPECT_TRUE(targetAddressInRange(0x1FFF, range));
  EXPECT_FALSE(targetAddressInRange(0x2000, range));
  EXPECT_FALSE(targetAddressInRange(0xFFF, range));
  constexpr targetAddress high = 0x8000000000000000ULL;
  EXPECT_FALSE(targetAddressInRange(high, range));
  EXPECT_TRUE(targetAddressInRange3(high, 0x7FFFFFFFFFFFFFFFULL, ~0ULL));
  EXPECT_FALSE(targetAddressInRange3(0x10, high, ~0ULL));
  EXPECT_TRUE(targetAddressInRange3(~0ULL, high, ~0ULL));
}

}  // namespace
}  // namespace zrk::browseCommonTypes
