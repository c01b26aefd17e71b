// The binary term form (toBinary, binary2Term, tryBinary2Term) and the
// older image (toBinary6x, binary6x2Term): byte layouts and bad data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/tests/descriptorTestSupport.h"
#include "runtime/support/tests/ownConventionFixtures.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using Bytes = std::vector<uint8_t>;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;
using enum TypeKind;

Bytes bytesOf(const unsigned char* binary) {
  return Bytes(binary, binary + ZRK::Kernel::binaryByteCount(binary));
}
const unsigned char* binaryOf(const Bytes& bytes) { return reinterpret_cast<const unsigned char*>(binaryTerm(bytes)); }
// A word's bytes (the form of addresses: 8 of them in the 64-bit build).
Bytes wordBytes(const void* address) {
  Bytes bytes(wordSize);
  auto value = reinterpret_cast<Word>(address);
  for (size_t i = 0; i < wordSize; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BinaryForms : public ::testing::Test {
 protected:
  std::u16string shown(const typeLibrary* type, Term term) { return termToString(type, term); }

  DescriptorBuilder image;
  const typeLibrary* integer = image.integerLibrary();
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* shape = image.library(image.compoundType(
      u"shape", nullptr,
      {{u"g"}, {u"f", {staticType(integer), staticType(string)}}, {u"h", {domainItself()}}}));
};

TEST_F(BinaryForms, ByteLayouts) {
  const struct {
    const char* what;
    const typeLibrary* type;
    Term term;
    Bytes bytes;
  } cases[] = {
      {"int32 1", integer, 1, {1, 0, 0, 0}},
      {"int8 -1", image.integerLibrary(1), static_cast<Term>(-1), {0xFF}},
      {"empty string", string, stringTerm(u""), {0, 0}},
      {"ab", string, stringTerm(u"ab"), {0x61, 0, 0x62, 0, 0, 0}},
      {"empty binary", image.binaryLibrary(), binaryTerm({}), {4, 0, 0, 0}},
      {"01 02 03", image.binaryLibrary(), binaryTerm(Bytes{1, 2, 3}), {7, 0, 0, 0, 1, 2, 3}},
      {"[1,2]", image.listOf(integer), listTerm({1, 2}), {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"[]", image.listOf(integer), listTerm({}), {0, 0, 0, 0}},
      {"f(1,\"x\")", shape, compoundTerm(shape, 1, {1, stringTerm(u"x")}),
       {2, 0, 0, 0, 1, 0, 0, 0, 0x78, 0, 0, 0}},
      {"string8", image.string8Library(), string8Term("hi"), {'h', 'i', 0}},
      {"char", image.characterLibrary(), 0x263A, {0x3A, 0x26}},
      {"int64", image.integerLibrary(8), integer64Term(-2), {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"real32 1", image.realLibrary(4), real32Term(1.0f), {0, 0, 0x80, 0x3F}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bytesOf(toBinary(c.type, reinterpret_cast<void*>(c.term))), c.bytes);
    Term back = binaryToTerm(c.type, binaryOf(c.bytes));
    EXPECT_EQ(shown(c.type, back), shown(c.type, c.term));
  }
}

TEST_F(BinaryForms, BadDataRaisesOrFails) {
  const typeLibrary* small = image.library(image.signedType(u"small", 1, 0, 10));
  const typeLibrary* real = image.realLibrary(8);
  const typeLibrary* binary = image.binaryLibrary();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Bytes nanBytes(8);
  std::memcpy(nanBytes.data(), &nan, 8);
  const struct {
    const char* what;
    const typeLibrary* type;
    Bytes bytes;
    unsigned error;
  } cases[] = {
      {"a surplus byte", integer, {1, 0, 0, 0, 0}, 304},
      {"0B outside 0..10", small, {0x0B}, 302},
      {"NaN", real, nanBytes, 302},
      {"a truncated number", integer, {1, 0, 0}, 304},
      {"no data at all", integer, {}, 319},
      {"a string without terminator", string, {0x61, 0}, 319},
      {"a truncated compound", shape, {2, 0, 0, 0, 1, 0}, 304},
      {"functor number 0", shape, {0, 0, 0, 0}, 304},
      {"functor number 4", shape, {4, 0, 0, 0}, 304},
      {"a size word below 4", binary, {3, 0, 0, 0}, 304},
      {"a size word beyond the data", binary, {0xFF, 0xFF, 0xFF, 0x7F, 1}, 304},
      {"a list longer than its data", image.listOf(integer), {0xFF, 0xFF, 0xFF, 0xFF}, 304},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const unsigned char* b = binaryOf(c.bytes);
    EXPECT_EQ(raisedCode([&] { binaryToTerm(c.type, b); }), c.error);
    EXPECT_FALSE(tryBinaryToTerm(c.type, b));
  }
  auto e = raisedBy([&] { binaryToTerm(integer, binaryOf({1, 0, 0, 0, 9})); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"Invalid binary for the domain 'integer' in ::toTerm( $[01,00,00,00,09] )");
  e = raisedBy([&] { binaryToTerm(small, binaryOf({0x0B})); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"The value '11' is not in range [0 .. 10] of the domain 'small'");
}

TEST_F(BinaryForms, AnyValuesNameOnlyKnownTypeLibraries) {
  const typeLibrary* any = image.anyLibrary();
  testing::ListedLibraries listed(image, {integer});
  Bytes five = wordBytes(integer) + Bytes{5, 0, 0, 0};
  Term value = binaryToTerm(any, binaryOf(five));
  EXPECT_EQ(bytesOf(toBinary(any, reinterpret_cast<void*>(value))), five);
  int notALibrary[8] = {};
  for (const void* address : {static_cast<const void*>(string), static_cast<const void*>(notALibrary),
                              reinterpret_cast<const void*>(Word{0x10})}) {
    const unsigned char* b = binaryOf(wordBytes(address) + Bytes{5, 0, 0, 0});
    EXPECT_EQ(raisedCode([&] { binaryToTerm(any, b); }), 304u);
    EXPECT_FALSE(tryBinaryToTerm(any, b));
  }
}

TEST_F(BinaryForms, NestingIsBounded) {
  // h(h(...g...)): 4 bytes per level; maximalNesting terms may stand
  // inside one another.
  auto nested = [](size_t levels) {
    Bytes bytes;
    for (size_t i = 0; i < levels; ++i) bytes.insert(bytes.end(), {3, 0, 0, 0});
    bytes.insert(bytes.end(), {1, 0, 0, 0});
    return bytes;
  };
  Term deep = binaryToTerm(shape, binaryOf(nested(maximalNesting)));
  EXPECT_EQ(bytesOf(toBinary(shape, reinterpret_cast<void*>(deep))), nested(maximalNesting));
  EXPECT_EQ(raisedCode([&] { binaryToTerm(shape, binaryOf(nested(maximalNesting + 1))); }), 304u);
  EXPECT_FALSE(tryBinaryToTerm(shape, binaryOf(nested(maximalNesting + 1))));
}

#if defined(ZRK_X86)
// What compiled code calls: the try form fails to the newest backtrack
// point.
TEST_F(BinaryForms, TheExportedTryFormFails) {
  struct Read {
    const typeLibrary* type;
    const unsigned char* binary;
    void* out;
  } read{integer, binaryOf({1, 0, 0, 0, 0}), nullptr};
  auto body = [](void* p) {
    auto* r = static_cast<Read*>(p);
    tryBinary2Term(r->type, r->binary, &r->out);
  };
  EXPECT_EQ(runUnderBacktrackPoint(body, &read), 1);
  read.binary = binaryOf({7, 0, 0, 0});
  EXPECT_EQ(runUnderBacktrackPoint(body, &read), 0);
  EXPECT_EQ(reinterpret_cast<Word>(read.out), 7u);
}
#else
TEST_F(BinaryForms, TheExportedTryFormAnswersFalse) {
  void* out = nullptr;
  EXPECT_FALSE(tryBinary2Term(integer, binaryOf({1, 0, 0, 0, 0}), &out));
  EXPECT_TRUE(tryBinary2Term(integer, binaryOf({7, 0, 0, 0}), &out));
  EXPECT_EQ(reinterpret_cast<Word>(out), 7u);
}
#endif

// Inline fields of aligned structures: read in place, 330 when a text
// leaves no room for its terminator.
TEST_F(BinaryForms, InlineFieldsInBothForms) {
  const typeLibrary* text = image.library(image.inlineType(4), {string});
  const typeLibrary* record = image.library(
      image.alignedStructureType(u"rec", nullptr, {u"rec", {staticType(integer), staticType(text)}}, {0, 4, 12}));
  const Bytes abc = {1, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 0, 0};
  Term read = binaryToTerm(record, binaryOf(abc));
  EXPECT_EQ(shown(record, read), u"rec(1,\"abc\")");
  EXPECT_EQ(bytesOf(toBinary(record, reinterpret_cast<void*>(read))), abc);
  EXPECT_EQ(shown(record, termFromString(record, u"rec(1, \"abc\")")), u"rec(1,\"abc\")");

  auto e = raisedBy([&] { termFromString(record, u"rec(1,\"abcd\")"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 330u);
  EXPECT_EQ(e->description(), u"Size '8' of inline term overruns the maximal allowed size '8'");
  const Bytes abcd = {1, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 0, 0};
  EXPECT_EQ(raisedCode([&] { binaryToTerm(record, binaryOf(abcd)); }), 330u);
  EXPECT_FALSE(tryBinaryToTerm(record, binaryOf(abcd)));
  EXPECT_FALSE(tryTermFromString(record, u"rec(1,\"abcd\")"));
}

// The older image.
TEST_F(BinaryForms, ImageLayouts) {
  const typeLibrary* colour = image.library(image.enumerationType(u"colour", nullptr, {u"red", u"green"}));
  const typeLibrary* fOfString = image.library(image.compoundType(u"t", nullptr, {{u"f", {staticType(string)}}}));
  const struct {
    const char* what;
    const typeLibrary* type;
    Term term;
    Bytes bytes;
  } cases[] = {
      {"int32 root, no table", integer, 7, {7, 0, 0, 0}},
      {"string root, no table", string, stringTerm(u"a"), {0x61, 0, 0, 0}},
      {"enumeration root with its empty table", colour, 2, {2, 0, 0, 0, 0, 0, 0, 0}},
      {"f(\"a\")", fOfString, compoundTerm(fOfString, 0, {stringTerm(u"a")}),
       {1, 0, 0, 0, 8, 0, 0, 0, 0x61, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bytesOf(toBinary6x(c.type, reinterpret_cast<void*>(c.term))), c.bytes);
    EXPECT_EQ(shown(c.type, reinterpret_cast<Term>(binary6x2Term(c.type, binaryOf(c.bytes)))), shown(c.type, c.term));
  }
  // A root without blocks is the binary form itself.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(
                binary6x2Term(string, toBinary(string, reinterpret_cast<void*>(stringTerm(u"xyz")))))),
            u"xyz");
}

TEST_F(BinaryForms, ImagePositionsAndOffsetsStayInside) {
  const typeLibrary* fOfString = image.library(image.compoundType(u"t", nullptr, {{u"f", {staticType(string)}}}));
  const typeLibrary* pair =
      image.library(image.compoundType(u"p", nullptr, {{u"p", {staticType(string), staticType(string)}}}));
  const Bytes table = {4, 0, 0, 0, 1, 0, 0, 0};
  const struct {
    const char* what;
    const typeLibrary* type;
    Bytes bytes;
  } cases[] = {
      {"an offset at the image size", fOfString, Bytes{1, 0, 0, 0, 12, 0, 0, 0, 0x61, 0, 0, 0} + table},
      {"an offset pointing back into its block", fOfString, Bytes{1, 0, 0, 0, 4, 0, 0, 0, 0x61, 0, 0, 0} + table},
      {"an offset to the block's start", fOfString, Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x61, 0, 0, 0} + table},
      {"a text running past the image", fOfString, Bytes{1, 0, 0, 0, 8, 0, 0, 0, 0x61, 0, 0x62, 0} + table},
      {"a functor number outside the type", fOfString, Bytes{2, 0, 0, 0, 8, 0, 0, 0, 0x61, 0, 0, 0} + table},
      {"a block cut short", pair, Bytes{1, 0, 0, 0, 12, 0, 0, 0} + Bytes{0, 0, 0, 0}},
      {"a table count beyond the binary", fOfString, Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x3F}},
      {"nothing", fOfString, Bytes{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = raisedBy([&] { binary6x2Term(c.type, binaryOf(c.bytes)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 304u) << std::string(e->description().begin(), e->description().end());
  }
}

TEST_F(BinaryForms, KindsWithoutAnImageRaise339) {
  const typeLibrary* any = image.anyLibrary();
  const typeLibrary* holder = image.library(image.compoundType(u"holder", nullptr, {{u"of", {staticType(any)}}}));
  auto e = raisedBy([&] { toBinary6x(any, reinterpret_cast<void*>(anyTerm(integer, 1))); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 339u);
  EXPECT_EQ(e->description(), u"Unsupport type descriptor 'anyType'");
  EXPECT_EQ(raisedCode([&] { toBinary6x(holder, reinterpret_cast<void*>(compoundTerm(holder, 0, {anyTerm(integer, 1)}))); }),
            339u);
}

}  // namespace
}  // namespace ZRK::RunTime
