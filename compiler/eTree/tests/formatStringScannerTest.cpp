// The format-string scan on its own: the descriptions by type kind, the
// directives of a text, widths, and the findings of whole texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compiler/eTree/Attribute/formatStringScanner.h"

namespace zrk::compiler::testing {
namespace {

using namespace formatStrings;
using RK = formatStrings::typeKind;

TEST(FormatStringScanner, DescriptionsByKind) {
  EXPECT_EQ(_getValidFormatDescr(RK::symbolType, 4), (formatDescription{u"s", 0}));
  EXPECT_EQ(_getValidFormatDescr(RK::characterType, 4), (formatDescription{u"c", 0}));
  EXPECT_EQ(_getValidFormatDescr(RK::handleType, 4), (formatDescription{u"xX", 8}));
  EXPECT_EQ(_getValidFormatDescr(RK::pointerType, 8), (formatDescription{u"xX", 16}));
  EXPECT_EQ(_getValidFormatDescr(RK::unsignedIntegralType, 8), (formatDescription{u"xoduXODU", 0}));
  EXPECT_EQ(_getValidFormatDescr(RK::zarnikArrowType, 8), (formatDescription{u"P", 16}));
  EXPECT_EQ(_getValidFormatDescr(RK::compoundType, 4), (formatDescription{}));
  EXPECT_EQ(_getValidFormatDescr(std::nullopt, 4), (formatDescription{}));
}

TEST(FormatStringScanner, Directives) {
  EXPECT_EQ(directives(u"a %d b %s"), (std::vector<std::u16string>{u"d b ", u"s"}));
  EXPECT_EQ(directives(u"100%% done"), std::vector<std::u16string>{});
  EXPECT_EQ(directives(u"%%%d"), std::vector<std::u16string>{u"d"});
  EXPECT_EQ(directives(u"%"), std::vector<std::u16string>{u""});
  EXPECT_EQ(directives(u""), std::vector<std::u16string>{});
}

TEST(FormatStringScanner, Widths) {
  formatDescription pointer{u"xX", 8};
  EXPECT_EQ(_getOptionalValueLength(u"4X", pointer), 4u);
  EXPECT_EQ(_getOptionalValueLength(u"04X", pointer), 4u);
  EXPECT_EQ(_getOptionalValueLength(u"4Xh", pointer), std::nullopt);
  EXPECT_EQ(_getOptionalValueLength(u"-4X", pointer), std::nullopt);
  EXPECT_EQ(_getOptionalValueLength(u"X", pointer), std::nullopt);
  EXPECT_EQ(_getOptionalValueLength(u"4", pointer), std::nullopt);
  EXPECT_EQ(_getOptionalValueLength(u"2147483648X", pointer), std::nullopt);
  EXPECT_EQ(_getOptionalValueLength(u"2147483647X", pointer), 2147483647u);
  EXPECT_EQ(_getOptionalValueLength(u"4d", formatDescription{u"xoduXODU", 0}), std::nullopt);
}

TEST(FormatStringScanner, Findings) {
  formatDescription integer{u"xoduXODU", 0}, text{u"s", 0}, real{u"fge", 0}, pointer{u"xX", 8}, compound{};
  struct row {
    const char* what;
    std::u16string_view format;
    std::vector<formatDescription> values;
    bool unpaired;
    std::vector<finding> findings;
  };
  const finding count{findingKind::mismatchNumberOfArguments};
  for (const row& r : std::vector<row>{
           {"fitting letters", u"%d and %s", {integer, text}, false, {}},
           {"both letters wrong", u"%d and %s", {text, integer}, false,
            {{findingKind::mismatchFormatType, 0}, {findingKind::mismatchFormatType, 1}}},
           {"a directive short of a value", u"%d %d", {integer}, false, {count}},
           {"a value without directive", u"none", {integer}, false, {count}},
           {"a type library without its value", u"%d", {integer}, true, {count}},
           {"a second point ends the scan", u"%1.2.3f", {text}, false, {}},
           {"a point without a digit ends the scan", u"%.f", {text}, false, {}},
           {"precision", u"%5.2f", {real}, false, {}},
           {"a flag ends the scan", u"% d", {text}, false, {}},
           {"no letter fits a compound", u"%s", {compound}, false, {{findingKind::mismatchFormatType, 0}}},
           {"a bare percent takes a compound", u"%", {compound}, false, {}},
           {"a narrow pointer", u"%4X", {pointer}, false, {{findingKind::possibleLostOfData, 0, u"4X"}}},
           {"a narrow pointer before text", u"%4X%s", {pointer, text}, false,
            {{findingKind::possibleLostOfData, 0, u"4X"}}},
       }) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(checkAll(r.format, r.values, r.unpaired), r.findings);
  }
}

}  // namespace
}  // namespace zrk::compiler::testing
