// The text form of terms of every kind (toString and the text slots).
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using enum TypeKind;

Term word(int32_t value) { return static_cast<uint32_t>(value); }

// A word as the writers put it: two hexadecimal digits per byte.
std::u16string hexWord(Word value) {
  std::u16string text;
  for (int shift = 8 * wordSize - 4; shift >= 0; shift -= 4) text += u"0123456789ABCDEF"[(value >> shift) & 0xF];
  return text;
}

class TextWriter : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const scopeDescriptor* shapes = image.scope(u"shapes");
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* character = image.characterLibrary();

  std::u16string text(const typeLibrary* type, Term value) { return termToString(type, value); }
  // The form written through a provider that allows null references.
  std::u16string nullAllowingText(const typeLibrary* type, Term value) {
    testing::BufferCollector collector(16);
    const typeDescriptor* d = type->descriptor();
    d->methods()->toTextStream(d, &collector.stream, value, type);
    return collector.text();
  }
};

TEST_F(TextWriter, TextsAndCharactersEscaped) {
  const struct {
    const typeLibrary* type;
    Term value;
    std::u16string_view text;
  } cases[] = {
      {string, stringTerm(u"a\"b\\c\n"), u"\"a\\\"b\\\\c\\n\""},
      {string, stringTerm(u"tab\there\rCR"), u"\"tab\\there\\rCR\""},
      {string, stringTerm(u"\uFEFFx\uFFFEy'"), u"\"\\uFEFFx\\uFFFEy'\""},
      {string, stringTerm(u""), u"\"\""},
      {character, u'\'', u"'\\''"},
      {character, u'"', u"'\\\"'"},
      {character, 0, u"'\\u0000'"},
      {character, 0xFEFF, u"'\\uFEFF'"},
      {character, u'\n', u"'\\n'"},
      {character, u'\u00E9', u"'\u00E9'"},
      {image.string8Library(), string8Term("8-bit \"\xC3\xA9\""), u"\"8-bit \"\u00E9\"\""},
      {image.string8Library(), string8Term("\xFF"), u"\"\u00FF\""},  // no UTF-8: byte by byte
      {image.library(image.simpleType(symbolType, u"symbol")), stringTerm(u"s\"y"), u"\"s\\\"y\""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.type, c.value), c.text);
}

TEST_F(TextWriter, Numbers) {
  const typeLibrary* real20 = image.library(image.realType(u"wide", 8, -DBL_MAX, DBL_MAX, 20, shapes));
  const typeLibrary* real15 = image.library(image.realType(u"fifteen", 8, -DBL_MAX, DBL_MAX, 15, shapes));
  const typeLibrary* real32 = image.realLibrary(4);
  const struct {
    const typeLibrary* type;
    Term value;
    std::u16string_view text;
  } cases[] = {
      {integer, word(INT32_MIN), u"-2147483648"},
      {integer, word(7), u"7"},
      {image.integerLibrary(8), integer64Term(INT64_MIN), u"-9223372036854775808"},
      {image.integerLibrary(1), word(-128), u"-128"},
      {image.integerLibrary(2), word(-32768), u"-32768"},
      {image.unsignedLibrary(), 4294967295u, u"4294967295"},
      {image.unsignedLibrary(8), unsigned64Term(UINT64_MAX), u"18446744073709551615"},
      {image.unsignedLibrary(1), 255, u"255"},
      {real15, real64Term(0.1), u"0.1"},
      {real20, real64Term(1.0 / 3), u"0.333333333333333"},
      {real20, real64Term(1e20), u"1e+020"},
      {real20, real64Term(-2.5e-7), u"-2.5e-007"},
      {real20, real64Term(1.5e300), u"1.5e+300"},
      {image.realLibrary(), real64Term(2.0), u"2"},
      {real32, real32Term(0.1f), u"0.1"},
      {real32, real32Term(1.0f / 3), u"0.3333333"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.type, c.value), c.text);
}

TEST_F(TextWriter, BinariesAndWords) {
  const uint8_t bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(text(image.binaryLibrary(), binaryTerm(bytes)), u"$[0A,FF]");
  EXPECT_EQ(text(image.binaryLibrary(), binaryTerm({})), u"$[]");
  EXPECT_EQ(text(image.pointerLibrary(), 0x1234), hexWord(0x1234));
  EXPECT_EQ(hexWord(0x1234).size(), 2 * wordSize);
  if (wordSize == 4) {
    EXPECT_EQ(text(image.pointerLibrary(), 0x1234), u"00001234");
  }
  const typeLibrary* handle = image.library(image.simpleType(handleType, u"handle"));
  EXPECT_EQ(text(handle, 0xABCDEF), hexWord(0xABCDEF));
  EXPECT_EQ(text(image.pointerLibrary(), 0), hexWord(0)) << "a null pointer is a value";

  const typeLibrary* own = image.library(image.predicateType(zarnikArrowType, u"handler", shapes, 0));
  Word pair[2] = {0x1000, 0x2000};
  EXPECT_EQ(text(own, reinterpret_cast<Term>(pair)), u"@obj_proc(" + hexWord(0x1000) + u"," + hexWord(0x2000) + u")");
  const typeLibrary* factDb = image.library(image.simpleType(factDbType, u"factDb"));
  EXPECT_EQ(text(factDb, reinterpret_cast<Term>(pair)), u"@factDB(" + hexWord(0x1000) + u"," + hexWord(0x2000) + u")");
  const typeLibrary* other = image.library(image.predicateType(othersArrowType, u"callback", shapes, 3 << 16));
  EXPECT_EQ(text(other, 0x77), hexWord(0x77));
}

TEST_F(TextWriter, UniversalValues) {
  Term any = anyTerm(integer, 5);
  EXPECT_EQ(text(image.anyLibrary(), any), u"@any(" + hexWord(reinterpret_cast<Word>(integer)) + u",5)");
  Term nested = anyTerm(image.anyLibrary(), anyTerm(string, stringTerm(u"s")));
  EXPECT_EQ(text(image.anyLibrary(), nested), u"@any(" + hexWord(reinterpret_cast<Word>(image.anyLibrary())) +
                                                  u",@any(" + hexWord(reinterpret_cast<Word>(string)) + u",\"s\"))");
}

TEST_F(TextWriter, TermsWithFunctors) {
  const typeLibrary* shape = image.library(image.compoundType(
      u"shape", shapes,
      {{u"circle", {staticType(integer)}}, {u"labelled", {staticType(string), domainItself()}}, {u"none"}}));
  const typeLibrary* pair = image.library(
      image.structureType(u"pair", shapes, {u"pair", {staticType(integer), staticType(character)}}));
  const typeLibrary* empty = image.library(image.structureType(u"empty", shapes, {u"empty"}));
  const typeLibrary* colour = image.library(image.enumerationType(u"colour", shapes, {u"red", u"green"}));
  const typeLibrary* packed = image.library(
      image.packedType(u"token", shapes, {{u"word", {staticType(string)}}, {u"end"}, {u"number", {staticType(integer)}}}));
  const typeLibrary* aligned = image.library(image.alignedStructureType(
      u"rect", shapes, {u"rect", {staticType(image.integerLibrary(2)), staticType(integer)}}, {0, 4, 8}));
  int16_t corner[4] = {-3, 0, 9, 0};
  auto db = image.factDatabase(classFactsDatabaseType, u"facts", shapes,
                               {{u"seen", 2, 4, 0, {staticType(string), staticType(integer)}}});
  const struct {
    const typeLibrary* type;
    Term value;
    std::u16string_view text;
  } cases[] = {
      {shape, compoundTerm(shape, 0, {word(-1)}), u"circle(-1)"},
      {shape, compoundTerm(shape, 2), u"none"},
      {shape, compoundTerm(shape, 1, {stringTerm(u"a"), compoundTerm(shape, 2)}), u"labelled(\"a\",none)"},
      {pair, structureTerm(pair, {word(4), u'x'}), u"pair(4,'x')"},
      {empty, structureTerm(empty, {}), u"empty()"},
      {colour, 2, u"green"},
      {packed, packedTerm(packed, 0, {stringTerm(u"w")}), u"word(\"w\")"},
      {packed, packedTerm(packed, 2), u"end"},
      {packed, packedTerm(packed, 1, {word(5)}), u"number(5)"},
      {aligned, reinterpret_cast<Term>(corner), u"rect(-3,9)"},
      {db.library, compoundTerm(db.library, 0, {stringTerm(u"x"), word(2)}), u"seen(\"x\",2)"},
      {image.listOf(integer), listTerm({word(1), word(-2), word(3)}), u"[1,-2,3]"},
      {image.listOf(integer), listTerm({}), u"[]"},
      {image.listOf(image.listOf(string)), listTerm({listTerm({stringTerm(u"a")}), listTerm({})}), u"[[\"a\"],[]]"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.type, c.value), c.text);
}

TEST_F(TextWriter, TermsNestedThroughTheirLastArgumentTakeNoStack) {
  const typeLibrary* chain = image.library(
      image.compoundType(u"chain", shapes, {{u"link", {staticType(integer), domainItself()}}, {u"end"}}));
  constexpr int depth = 300000;
  Term term = compoundTerm(chain, 1);
  for (int i = 0; i < depth; ++i) term = compoundTerm(chain, 0, {word(i % 10), term});
  std::u16string written = text(chain, term);
  ASSERT_EQ(written.size(), depth * std::u16string_view(u"link(0,").size() + 3 + depth);
  EXPECT_EQ(written.substr(0, 14), u"link(9,link(8,");
  EXPECT_EQ(written.substr(written.size() - depth - 3), u"end" + std::u16string(depth, u')'));
}

TEST_F(TextWriter, InlineValues) {
  const typeLibrary* inlineString = image.library(image.inlineType(4), {string});
  const typeLibrary* inlineString8 = image.library(image.inlineType(3), {image.string8Library()});
  const typeLibrary* inlineBytes = image.library(image.inlineType(3), {image.pointerLibrary()});
  const typeLibrary* inlineInteger = image.library(image.inlineType(2), {integer});
  char16_t full[4] = {u'a', u'"', u'c', u'd'};  // no terminator within the count
  char16_t shorter[4] = {u'x', 0, u'y', 0};
  char bytes8[3] = {'a', 'b', 'c'};
  uint8_t raw[3] = {0x01, 0xAB, 0xFF};
  EXPECT_EQ(text(inlineString, reinterpret_cast<Term>(full)), u"\"a\\\"cd\"");
  EXPECT_EQ(text(inlineString, reinterpret_cast<Term>(shorter)), u"\"x\"");
  EXPECT_EQ(text(inlineString8, reinterpret_cast<Term>(bytes8)), u"\"abc\"");
  EXPECT_EQ(text(inlineBytes, reinterpret_cast<Term>(raw)), u"01ABFF");
  auto e = raisedBy([&] { text(inlineInteger, reinterpret_cast<Term>(raw)); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 321u);
  EXPECT_NE(e->description().find(u"Not overloaded virtual function 'ZRK::RunTime::typeDescriptor::inline2textStream' "
                                  u"for type 'signedIntegralType'"),
            std::u16string::npos);
}

TEST_F(TextWriter, UnquotedForms) {
  auto unquoted = [&](const typeLibrary* type, Term value) {
    testing::BufferCollector collector(8);
    const typeDescriptor* d = type->descriptor();
    d->methods()->toTextStreamUnquoted(d, &collector.stream, value, type);
    return collector.text();
  };
  EXPECT_EQ(unquoted(string, stringTerm(u"a\"b\n")), u"a\"b\n");
  EXPECT_EQ(unquoted(image.string8Library(), string8Term("x\xC3\xA9")), u"x\u00E9");
  EXPECT_EQ(unquoted(character, u'\''), u"'");
  EXPECT_EQ(unquoted(image.listOf(string), listTerm({stringTerm(u"a")})), u"[\"a\"]");
}

// A null reference reaches a writer: "<NULL>" where the provider allows
// it; the string target of toString does not, and the writer raises the
// kernel's internal error instead of reading through it.
TEST_F(TextWriter, NullReferences) {
  const typeLibrary* shape =
      image.library(image.compoundType(u"shape", shapes, {{u"circle", {staticType(integer)}}}));
  const typeLibrary* types[] = {string, image.string8Library(), image.binaryLibrary(), shape,
                                image.anyLibrary(), image.integerLibrary(8), image.realLibrary(),
                                image.listOf(integer)};
  for (const typeLibrary* type : types) {
    std::u16string name = descriptors::qualifiedTypeName(type->descriptor());
    EXPECT_EQ(nullAllowingText(type, 0), u"<NULL>") << std::string(name.begin(), name.end());
    auto e = raisedBy([&] { text(type, 0); });
    ASSERT_TRUE(e) << std::string(name.begin(), name.end());
    EXPECT_EQ(e->code(), 321u);
    EXPECT_EQ(e->description(), u"toTextStream: a null reference of the type '" + name + u"'");
  }
  EXPECT_EQ(nullAllowingText(shape, compoundTerm(shape, 0, {word(1)})), u"circle(1)");
}

TEST_F(TextWriter, LongTextsSpanChunks) {
  std::u16string long_(2501, u'x');
  long_[1200] = u'"';
  std::u16string expected = u"\"" + long_.substr(0, 1200) + u"\\\"" + long_.substr(1201) + u"\"";
  EXPECT_EQ(text(string, stringTerm(long_)), expected);
}

}  // namespace
}  // namespace ZRK::RunTime
