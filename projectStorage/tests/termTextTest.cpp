// The term texts of typed values: what the writer makes and what reads back.
#include <gtest/gtest.h>

#include "projectStorage/storage/termText.h"

namespace storage::termText {
namespace {

TEST(TermText, NumbersAreWrittenInDecimal) {
  EXPECT_EQ(unsignedText(0), u"0");
  EXPECT_EQ(unsignedText(4294967295u), u"4294967295");
  EXPECT_EQ(integerText(-5), u"-5");
  EXPECT_EQ(integerText(INT32_MIN), u"-2147483648");
  EXPECT_EQ(integerText(INT32_MAX), u"2147483647");
  EXPECT_EQ(addressText(UINT64_MAX), u"18446744073709551615");
  EXPECT_EQ(booleanText(true), u"true");
  EXPECT_EQ(booleanText(false), u"false");
}

TEST(TermText, NumbersReadBackInDecimalAndHexadecimalWithinTheirRange) {
  struct Case {
    std::u16string text;
    std::optional<uint32_t> asUnsigned;
    std::optional<int32_t> asInteger;
    std::optional<uint64_t> asAddress;
  };
  const Case cases[] = {
      {u"0", 0u, 0, 0u},
      {u"31", 31u, 31, 31u},
      {u"0x1F", 31u, 31, 31u},
      {u"0X1f", 31u, 31, 31u},
      {u"0o17", 15u, 15, 15u},
      {u" +7 ", 7u, 7, 7u},
      {u"-5", std::nullopt, -5, std::nullopt},
      {u"-0x10", std::nullopt, -16, std::nullopt},
      {u"4294967295", 4294967295u, std::nullopt, 4294967295u},
      {u"4294967296", std::nullopt, std::nullopt, 4294967296u},
      {u"2147483648", 2147483648u, std::nullopt, 2147483648u},
      {u"-2147483648", std::nullopt, INT32_MIN, std::nullopt},
      {u"-2147483649", std::nullopt, std::nullopt, std::nullopt},
      {u"18446744073709551615", std::nullopt, std::nullopt, UINT64_MAX},
      {u"18446744073709551616", std::nullopt, std::nullopt, std::nullopt},
      {u"007", 7u, 7, 7u},
      {u"", std::nullopt, std::nullopt, std::nullopt},
      {u"- 5", std::nullopt, std::nullopt, std::nullopt},
      {u"0x", std::nullopt, std::nullopt, std::nullopt},
      {u"12a", std::nullopt, std::nullopt, std::nullopt},
      {u"1.0", std::nullopt, std::nullopt, std::nullopt},
      {u"true", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(tryUnsigned(c.text), c.asUnsigned);
    EXPECT_EQ(tryInteger(c.text), c.asInteger);
    EXPECT_EQ(tryAddress(c.text), c.asAddress);
  }
}

TEST(TermText, BooleansReadByTheirNamesInAnyCase) {
  EXPECT_EQ(tryBoolean(u"true"), true);
  EXPECT_EQ(tryBoolean(u"FALSE"), false);
  EXPECT_EQ(tryBoolean(u" True "), true);
  EXPECT_EQ(tryBoolean(u"true()"), true);
  EXPECT_EQ(tryBoolean(u"1"), std::nullopt);
  EXPECT_EQ(tryBoolean(u"truex"), std::nullopt);
  EXPECT_EQ(tryBoolean(u""), std::nullopt);
}

TEST(TermText, StringsAreQuotedWithTheirEscapes) {
  EXPECT_EQ(stringText(u"a\"b\\c\n"), u"\"a\\\"b\\\\c\\n\"");
  EXPECT_EQ(stringText(u"\t\r\uFEFF"), u"\"\\t\\r\\uFEFF\"");
  const std::u16string texts[] = {u".\\", u"c:\\ide\\_Rules\\"};
  EXPECT_EQ(stringListText(texts), u"[\".\\\\\",\"c:\\\\ide\\\\_Rules\\\\\"]");
  EXPECT_EQ(stringListText({}), u"[]");
}

}  // namespace
}  // namespace storage::termText
