// Formatted output under "%" directives, the variable-argument writers and
// blocks, and the output stream made for a provider; the formatter beside
// the C library's snprintf where the two rules agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/streams/formattedWrites.h"
#include "runtime/support/streams/stringTarget.h"
#include "runtime/support/universal/universalValues.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

Term word(int32_t value) { return static_cast<uint32_t>(value); }

std::u16string widened(std::string_view narrow) { return {narrow.begin(), narrow.end()}; }

class Formatting : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* integer8 = image.integerLibrary(1);
  const typeLibrary* integer64 = image.integerLibrary(8);
  const typeLibrary* unsigned32 = image.unsignedLibrary();
  const typeLibrary* unsigned8 = image.unsignedLibrary(1);
  const typeLibrary* real = image.realLibrary();
  const typeLibrary* real32 = image.realLibrary(4);
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* character = image.characterLibrary();
  const typeLibrary* point = image.library(image.compoundType(
      u"point", image.scope(u"geometry"), {{u"p", {staticType(integer), staticType(integer)}}, {u"origin"}}));

  std::u16string format(std::u16string_view f, std::initializer_list<EllipsisArgument> arguments) {
    return format2String(std::u16string(f).c_str(), ellipsisArguments(arguments));
  }
  EllipsisArgument i32(int32_t v) { return {integer, word(v)}; }
  EllipsisArgument text(std::u16string_view s) { return {string, stringTerm(s)}; }
  EllipsisArgument r64(double v) { return {real, real64Term(v)}; }
};

TEST_F(Formatting, Directives) {
  const struct {
    std::u16string_view format;
    std::vector<EllipsisArgument> arguments;
    std::u16string_view text;
  } cases[] = {
      {u"%d%%", {i32(5)}, u"5%"},
      {u"%5d|%-5d|", {i32(42), i32(42)}, u"   42|42   |"},
      {u"%05d", {i32(-5)}, u"000-5"},
      {u"%.3d", {i32(-5)}, u"-005"},
      {u"%0-5d|", {i32(7)}, u"70000|"},  // a left-aligned zero-filled number is followed by zeros
      {u"%-05d|", {i32(7)}, u"7    |"},  // "0" sets zero fill only as the first character
      {u"%x", {i32(-1)}, u"FFFFFFFF"},
      {u"%x", {{integer8, word(-1)}}, u"FFFFFFFF"},
      {u"%X", {{unsigned8, 255}}, u"FF"},
      {u"%u", {i32(-1)}, u"4294967295"},
      {u"%o|%O", {i32(8), i32(64)}, u"10|100"},
      {u"%D", {{unsigned32, 4000000000u}}, u"4000000000"},
      {u"%d", {{integer64, integer64Term(INT64_MIN)}}, u"-9223372036854775808"},
      {u"%x", {{integer64, integer64Term(-1)}}, u"FFFFFFFFFFFFFFFF"},
      {u"%.5x", {i32(255)}, u"FF"},  // hexadecimal ignores the precision
      {u"%f", {r64(2.0)}, u"2.0"},
      {u"%.2f", {r64(2.0)}, u"2.00"},
      {u"%f", {r64(-0.0000000000000001)}, u"0.0"},
      {u"%g", {r64(0.5)}, u"0.5"},
      {u"%e", {r64(1.5e10)}, u"1.5e+010"},
      {u"%.2e", {r64(1.5e10)}, u"1.50e+010"},
      {u"%f", {{real32, real32Term(1.5f)}}, u"1.5"},
      {u"%8.2f|%-8.2f|%08.2f", {r64(-2.5), r64(-2.5), r64(-2.5)}, u"   -2.50|-2.50   |-0002.50"},
      {u"%6f", {r64(2.0)}, u"              2.0"},  // the dropped zeros come back as spaces in front
      {u"%6.1f", {r64(-0.04)}, u"   0.0"},             // the sign of a zero becomes a space
      {u"%8.3s", {text(u"abcdef")}, u"  a"},
      {u"%-8.3s", {text(u"abcdef")}, u"abc"},
      {u"%s|%5s|%-5s|", {text(u"ab"), text(u"ab"), text(u"ab")}, u"ab|   ab|ab   |"},
      {u"[%5c][%-3c]", {{character, u'a'}, {character, u'b'}}, u"[    a][b  ]"},
      {u"% ", {i32(5)}, u"5 "},
      {u"%", {text(u"x")}, u"x"},
      {u"%.,", {text(u"x")}, u"x.,"},
      {u"%,", {i32(3)}, u"3,"},
      {u"a%sb%dc", {text(u"-"), i32(1)}, u"a-b1c"},
      {u"%", {{point, compoundTerm(point, 0, {word(1), word(-2)})}}, u"p(1,-2)"},
      {u"%10|", {{point, compoundTerm(point, 1)}}, u"    origin|"},
      {u"no directives %%", {}, u"no directives %"},
  };
  for (const auto& c : cases) {
    const rEllipsisArguments* arguments = ellipsisArguments(std::span(c.arguments));
    EXPECT_EQ(std::u16string(format2String(std::u16string(c.format).c_str(), arguments)), c.text)
        << std::string(c.format.begin(), c.format.end());
  }
}

TEST_F(Formatting, KindsATypeDoesNotTakeRaise312) {
  const struct {
    std::u16string_view format;
    EllipsisArgument argument;
    std::u16string_view description;
  } cases[] = {
      {u"%s", i32(5), u"Invalid format 's' for the domain 'integer'"},
      {u"%d", text(u"x"), u"Invalid format 'd' for the domain 'string'"},
      {u"%R", i32(5), u"Invalid format 'R' for the domain 'integer'"},
      {u"%R", text(u"x"), u"Invalid format 'R' for the domain 'string'"},
      {u"%d", {point, compoundTerm(point, 1)}, u"Invalid format 'd' for the domain 'geometry::point'"},
      {u"%s", {point, compoundTerm(point, 1)}, u"Invalid format 's' for the domain 'geometry::point'"},
      {u"%x", r64(1), u"Invalid format 'x' for the domain 'real'"},
  };
  for (const auto& c : cases) {
    auto e = raisedBy([&] { format(c.format, {c.argument}); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 312u);
    EXPECT_EQ(e->description(), c.description);
  }
}

TEST_F(Formatting, WrongArgumentCountsRaise314AfterTheTextBefore) {
  const struct {
    std::u16string_view format;
    std::vector<EllipsisArgument> arguments;
    std::u16string_view written;
  } cases[] = {
      {u"a%db%dc", {i32(1)}, u"a1b"},      // too few
      {u"a%db", {i32(1), i32(2)}, u"a1b"},  // too many: raised at the end
      {u"", {i32(1)}, u""},
  };
  for (const auto& c : cases) {
    RFastStringTarget target;
    const rEllipsisArguments* arguments = ellipsisArguments(std::span(c.arguments));
    std::u16string f(c.format);
    auto e = raisedBy([&] { format2Stream(target.stream(), f.c_str(), arguments); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 314u);
    EXPECT_EQ(e->description(), u"Wrong number of arguments in the format string");
    EXPECT_EQ(std::u16string(target.text()), c.written);
  }
}

// Where the two rules agree: non-negative integers under width, zero fill
// and alignment (and a precision without zero fill for the decimal kinds);
// reals with an explicit precision, the C library's exponent widened to
// three digits.
std::string cText(const std::string& format, auto value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format.c_str(), value);
  return buffer;
}

// The C library's text with its exponent of three digits, the padding
// shortened to keep the width.
std::string withThreeDigitExponent(std::string text, size_t width) {
  size_t e = text.find('e');
  if (e == std::string::npos) return text;
  size_t digitsEnd = std::min(text.find(' ', e), text.size());
  if (digitsEnd - (e + 2) >= 3) return text;
  bool padded = width > 0 && text.size() == width;
  text.insert(e + 2, 1, '0');
  if (!padded) return text;
  if (text.front() == ' ') {
    text.erase(0, 1);
  } else if (text.back() == ' ') {
    text.pop_back();
  } else {
    size_t digit = text.front() == '-' ? 1 : 0;
    if (text[digit] == '0' && text[digit + 1] != '.') text.erase(digit, 1);
  }
  return text;
}

TEST_F(Formatting, IntegersAsTheCLibraryPrintsThem) {
  const uint32_t values[] = {0, 7, 42, 123456, 2147483647, 4000000000u};
  const char* flags[] = {"", "-", "0"};
  int compared = 0;
  for (uint32_t value : values)
    for (char kind : std::string_view("duxXo"))
      for (const char* flag : flags)
        for (int width = 0; width <= 12; width += 3)
          for (int precision = -1; precision <= 7; precision += 4) {
            if (precision >= 0 && (std::string_view(flag) == "0" || kind == 'x' || kind == 'X' || kind == 'o'))
              continue;
            const typeLibrary* type = kind == 'd' ? integer : unsigned32;
            if (kind == 'd' && value > 2147483647u) continue;
            std::string f = std::string("%") + flag + (width ? std::to_string(width) : "") +
                            (precision >= 0 ? "." + std::to_string(precision) : "") + kind;
            // Hexadecimal digits are upper case under both letters.
            std::string c = f;
            if (kind == 'x') c.back() = 'X';
            EXPECT_EQ(format(widened(f), {{type, value}}), widened(cText(c, value))) << f << " " << value;
            ++compared;
          }
  EXPECT_GT(compared, 500);
}

TEST_F(Formatting, RealsAsTheCLibraryPrintsThem) {
  const double values[] = {0.0, 1.0, -2.5, 3.14159, 1e-5, 123456.789, 1.5e10, -7.25e-20, 6.02e23};
  const char* flags[] = {"", "-", "0"};
  int compared = 0;
  for (double value : values)
    for (char kind : std::string_view("efg"))
      for (const char* flag : flags)
        for (int width : {0, 9, 16})
          for (int precision = 0; precision <= 6; precision += 2) {
            std::string f = std::string("%") + flag + (width ? std::to_string(width) : "") + "." +
                            std::to_string(precision) + kind;
            std::string expected = withThreeDigitExponent(cText(f, value), width);
            // A negative value printed as zeros loses its sign here.
            std::string_view digits(expected);
            if (digits.find('-') != std::string_view::npos &&
                digits.substr(digits.find('-') + 1).find_first_not_of("0. ") == std::string_view::npos)
              continue;
            EXPECT_EQ(format(widened(f), {r64(value)}), widened(expected)) << f << " " << value;
            ++compared;
          }
  EXPECT_GT(compared, 600);
}

TEST_F(Formatting, PlainAndQuotedWrites) {
  const rEllipsisArguments* arguments =
      ellipsisArguments({text(u"a\"b"), {character, u'c'}, i32(-4), {point, compoundTerm(point, 0, {1, 2})}});
  EXPECT_EQ(std::u16string(write2String(true, false, arguments)), u"a\"bc-4p(1,2)");
  EXPECT_EQ(std::u16string(write2String(true, true, arguments)), u"\"a\\\"b\"'c'-4p(1,2)");
  EXPECT_EQ(std::u16string(write2String(true, true, ellipsisArguments({}))), u"");
}

TEST_F(Formatting, StreamOverAProvider) {
  RFastStringTarget target;
  ROutputStreamImpl* stream = InitWrite(target.stream()->provider);
  EXPECT_EQ(stream->buffer, nullptr) << "no buffer before the first write";
  EXPECT_EQ(stream->mode, 1);
  const char16_t text[] = u"0123456789";
  writeBytes2Stream(stream, text, 20);
  format2Stream(stream, u"|%d", ellipsisArguments({i32(12)}));
  stream->methods->flush(stream);
  EXPECT_EQ(std::u16string(target.text()), u"0123456789|12");
}

TEST_F(Formatting, EllipsisBlocksAndListsOfUniversalValues) {
  const ZRK::Kernel::ListCell* none = fromEllipsis(ellipsisArguments({}));
  EXPECT_EQ(none, ZRK::Kernel::emptyList);
  const rEllipsisArguments* empty = toEllipsis(ZRK::Kernel::emptyList);
  EXPECT_EQ(ellipsisCount(empty), 0u);
  EXPECT_EQ(reinterpret_cast<const Word* const*>(empty)[0][0], 2u) << "the type list's header word 2n + 2";

  Term s = stringTerm(u"s");
  const ZRK::Kernel::ListCell* list = fromEllipsis(ellipsisArguments({i32(3), {string, s}}));
  ASSERT_NE(list, ZRK::Kernel::emptyList);
  const auto* first = static_cast<const anyTermValue*>(list->head);
  EXPECT_EQ(first->type, integer);
  EXPECT_EQ(static_cast<int32_t>(first->value), 3);
  const auto* second = static_cast<const anyTermValue*>(list->tail->head);
  EXPECT_EQ(second->type, string);
  EXPECT_EQ(second->value, s);
  EXPECT_EQ(list->tail->tail, ZRK::Kernel::emptyList);

  const rEllipsisArguments* back = toEllipsis(list);
  ASSERT_EQ(ellipsisCount(back), 2u);
  EXPECT_EQ(reinterpret_cast<const Word* const*>(back)[0][0], 6u);
  EXPECT_EQ(ellipsisType(back, 1), string);
  EXPECT_EQ(ellipsisValue(back, 1), s);
  EXPECT_EQ(format2String(u"%d%s", back), std::u16string(u"3s"));
}

}  // namespace
}  // namespace ZRK::RunTime
