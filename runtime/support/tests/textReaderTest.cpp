// The term text reader: string2Term and its try form over every kind.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/tests/ownConventionFixtures.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;
using enum TypeKind;

std::u16string hexOf(const void* address) {
  std::u16string text;
  auto value = reinterpret_cast<Word>(address);
  for (int shift = 8 * wordSize - 4; shift >= 0; shift -= 4) text += u"0123456789ABCDEF"[(value >> shift) & 0xF];
  return text;
}

class TextReader : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const scopeDescriptor* shapes = image.scope(u"shapes");
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* compound =
      image.library(image.compoundType(u"shape", shapes, {{u"f", {staticType(integer)}}, {u"F2"}}));
  const typeLibrary* integers = image.listOf(integer);
};

// One row: the text read as the type gives a term written back as shown,
// or raises the error (and its description contains the detail).
struct Case {
  const typeLibrary* type;
  std::u16string text;
  std::u16string shown;
  unsigned error = 0;
  std::u16string detail = {};
};

TEST_F(TextReader, TheFormsOfEveryKind) {
  const typeLibrary* int8 = image.integerLibrary(1);
  const typeLibrary* int64 = image.integerLibrary(8);
  const typeLibrary* unsigned32 = image.unsignedLibrary(4);
  const typeLibrary* real = image.library(image.realType(u"real", 8, -DBL_MAX, DBL_MAX, 15));
  const typeLibrary* character = image.characterLibrary();
  const typeLibrary* binary = image.binaryLibrary();
  const typeLibrary* colour = image.library(image.enumerationType(u"colour", shapes, {u"red", u"green"}));
  const Case cases[] = {
      // Integers: bases, signs, bounds, trailing text.
      {integer, u"  42  ", u"42"},
      {integer, u"42x", u"", 322, u"Invalid term's text representation for domain 'integer' in 'x'"},
      {integer, u"", u"", 319, u"Unexpected end of stream"},
      {integer, u"0x1F", u"31"},
      {integer, u"0o37", u"31"},
      {integer, u"0o17", u"15"},
      {integer, u"31", u"31"},
      {integer, u"0", u"0"},
      {integer, u"007", u"7"},
      {integer, u"-0x10", u"-16"},
      {integer, u"+5", u"5"},
      {integer, u"2147483648", u"", 316, u"Arithmetic overflow"},
      {integer, u"-2147483648", u"-2147483648"},
      {integer, u"-2147483649", u"", 316},
      {integer, u"- 1", u"", 317, u"Integer expected: ' '"},
      {integer, u"0x", u"", 319},
      {integer, u"0o8", u"", 317, u"Integer expected: '8'"},
      {unsigned32, u"4294967295", u"4294967295"},
      {unsigned32, u"4294967296", u"", 316},
      {unsigned32, u"-1", u"", 317, u"Integer expected: '-'"},
      {int8, u"200", u"", 302, u"The value '200' is not in range [-128 .. 127] of the domain 'integer8'"},
      {int8, u"-128", u"-128"},
      {int64, u"-9223372036854775808", u"-9223372036854775808"},
      {int64, u"9223372036854775808", u"", 316},
      // Reals.
      {real, u"1.5e3", u"1500"},
      {real, u"-.", u"", 317, u"Integer expected: '.'"},
      {real, u".5", u"0.5"},
      {real, u"1e400", u"", 316},
      {real, u"2E-2", u"0.02"},
      {real, u"1e+", u"", 319},
      {real, u"x", u"", 322, u"for domain 'real' in ''"},
      {real, std::u16string(400, u'1') + u".5", u"", 322},
      // Characters.
      {character, u"'a'", u"'a'"},
      {character, u"'\\n'", u"'\\n'"},
      {character, u"'\\u0041'", u"'A'"},
      {character, u"'\\''", u"'\\''"},
      {character, u"'\\q'", u"", 327, u"Expected symbol ''', got 'q' for domain 'char'"},
      {character, u"'ab'", u"", 327, u"Expected symbol ''', got 'b'"},
      // Strings in their three forms.
      {string, u"\"a\\tb\"", u"\"a\\tb\""},
      {string, u"'a\\tb'", u"\"a\\\\tb\""},
      {string, u"\"\\u00e9\"", u"\"\u00e9\""},
      {string, u"\"\\x\"", u"", 303, u"Invalid string for the domain '::string' in ::toTerm( \"\\x\" )"},
      {string, u"\"\\u00g\"", u"", 317},
      {string, u"@(x)", u"\"x\""},
      {string, u"@(a))b)", u"\"a)b\""},
      {string, u"@/a//b/", u"\"a/b\""},
      {string, u"@ x ", u"", 327, u"Expected symbol '\"', got '@'"},
      {string, u"x", u"", 327, u"Expected symbol '\"', got 'x'"},
      {string, u"\"open", u"", 319},
      {image.string8Library(), u"\"8bit\"", u"\"8bit\""},
      // Binaries.
      {binary, u"$[01, 02,FF]", u"$[01,02,FF]"},
      {binary, u"$[]", u"$[]"},
      {binary, u" $ [", u"", 327, u"Expected symbol '[', got ' '"},
      {binary, u"$[1]", u"", 317, u"Integer expected: ']'"},
      {binary, u"$[0102]", u"", 317, u"Integer expected: '0'"},
      {binary, u"$[01;02]", u"", 327, u"Expected symbol ']', got ';'"},
      {binary, u"$[01,", u"", 319},
      // Addresses: hexadecimal digits, as many leading zeros as given.
      {image.pointerLibrary(), u" 00000000000000000000ff", hexOf(reinterpret_cast<const void*>(Word{0xFF}))},
      {image.pointerLibrary(), u"1" + std::u16string(2 * wordSize, u'0'), u"", 316},
      {image.pointerLibrary(), u"g", u"", 317, u"Integer expected: 'g'"},
      // Names match without case; arguments in parentheses.
      {compound, u"F(3)", u"f(3)"},
      {compound, u"f 3", u"", 327, u"Expected symbol '(', got '3' for domain 'shapes::shape'"},
      {compound, u"F2", u"F2"},
      {compound, u"f2 ( )", u"F2"},
      {compound, u"f(1,2)", u"", 327, u"Expected symbol ')', got ','"},
      {compound, u"g(1)", u"", 309, u"The functor 'g' is not in the domain 'shapes::shape'"},
      {compound, u"f_x(1)", u"", 309, u"The functor 'f_x'"},
      {colour, u"Green", u"green"},
      {colour, u"red()", u"red"},
      {colour, u"blue", u"", 309},
      // Lists.
      {integers, u"[1,2,3]", u"[1,2,3]"},
      {integers, u"[ ]", u"[]"},
      {integers, u"[1;2]", u"", 327, u"Expected symbol ']', got ';' for domain 'integer*'"},
      {integers, u"[1,", u"", 319},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    if (c.error == 0) {
      EXPECT_EQ(std::u16string(termToString(c.type, termFromString(c.type, c.text))), c.shown);
      continue;
    }
    auto e = raisedBy([&] { termFromString(c.type, c.text); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), c.error) << std::string(e->description().begin(), e->description().end());
    EXPECT_NE(e->description().find(c.detail), std::u16string::npos)
        << std::string(e->description().begin(), e->description().end());
    EXPECT_FALSE(tryTermFromString(c.type, c.text)) << "the try form fails instead";
  }
}

TEST_F(TextReader, NamesOfTheAnyFormMustBeKnownTypeLibraries) {
  const typeLibrary* any = image.anyLibrary();
  testing::ListedLibraries listed(image, {integer});
  Term value = termFromString(any, u"@any(" + hexOf(integer) + u" 5)");
  EXPECT_EQ(std::u16string(termToString(any, value)), u"@any(" + hexOf(integer) + u",5)")
      << "a missing comma is tolerated";
  EXPECT_EQ(std::u16string(termToString(any, termFromString(any, u"@ANY " + hexOf(integer) + u",7"))),
            u"@any(" + hexOf(integer) + u",7)")
      << "keyword without case, parentheses optional";

  // Addresses the run time does not know are refused before anything is
  // called through them.
  int notALibrary[8] = {};
  for (const void* address : {static_cast<const void*>(string), static_cast<const void*>(notALibrary),
                              reinterpret_cast<const void*>(Word{0x10})}) {
    std::u16string text = u"@any(" + hexOf(address) + u",5)";
    EXPECT_EQ(raisedCode([&] { termFromString(any, text); }), 322u);
    EXPECT_FALSE(tryTermFromString(any, text));
  }
  EXPECT_EQ(raisedCode([&] { termFromString(any, u"@anything(1,2)"); }), 309u);
}

TEST_F(TextReader, NestingIsBounded) {
  const typeLibrary* chain =
      image.library(image.compoundType(u"chain", shapes, {{u"s", {domainItself()}}, {u"z"}}));
  // maximalNesting terms may stand inside one another.
  auto nested = [](size_t levels) {
    std::u16string text;
    for (size_t i = 0; i < levels; ++i) text += u"s(";
    return text + u"z" + std::u16string(levels, u')');
  };
  std::u16string deep = nested(maximalNesting);
  EXPECT_EQ(std::u16string(termToString(chain, termFromString(chain, deep))), deep);
  EXPECT_EQ(raisedCode([&] { termFromString(chain, nested(maximalNesting + 1)); }), 322u);
  EXPECT_FALSE(tryTermFromString(chain, nested(maximalNesting + 1)));
}

#if defined(ZRK_X86)
// What compiled code calls: the try form fails to the newest backtrack
// point.
TEST_F(TextReader, TheExportedTryFormFails) {
  struct Read {
    const typeLibrary* type;
    const char16_t* text;
    void* out;
  } read{integer, u"12x", nullptr};
  auto body = [](void* p) {
    auto* r = static_cast<Read*>(p);
    tryString2Term(r->type, r->text, &r->out);
  };
  EXPECT_EQ(runUnderBacktrackPoint(body, &read), 1);
  read.text = u" 12 ";
  EXPECT_EQ(runUnderBacktrackPoint(body, &read), 0);
  EXPECT_EQ(reinterpret_cast<Word>(read.out), 12u);
}
#else
TEST_F(TextReader, TheExportedTryFormAnswersFalse) {
  void* out = nullptr;
  EXPECT_FALSE(tryString2Term(integer, u"12x", &out));
  EXPECT_TRUE(tryString2Term(integer, u" 12 ", &out));
  EXPECT_EQ(reinterpret_cast<Word>(out), 12u);
}
#endif

}  // namespace
}  // namespace ZRK::RunTime
