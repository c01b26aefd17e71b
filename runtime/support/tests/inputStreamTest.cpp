// The input stream: characters, lines, raw strings and bytes read across
// the buffers a provider hands out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/kernel/tests/errorExpectation.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime {
namespace {

using namespace builder;
using ZRK::Kernel::testing::raisedBy;
using ZRK::Kernel::testing::raisedCode;

// A provider that hands out the given pieces one after the other, then
// the end of the data; it records how it was asked.
struct PiecesProvider {
  explicit PiecesProvider(std::vector<std::string> pieces, bool nullAllowed = false)
      : pieces(std::move(pieces)), nullAllowed(nullAllowed) {}
  RROBufferProvider provider{&methods};  // first: the provider is this object
  std::vector<std::string> pieces;
  bool nullAllowed;
  size_t next = 0;
  int keepingCalls = 0;

  static void ZRK_STDCALL nextBuffer(RROBufferProvider* self, const uint8_t** buffer, uint32_t* size) {
    auto* p = reinterpret_cast<PiecesProvider*>(self);
    if (p->next == p->pieces.size()) {
      *buffer = nullptr;
      *size = 0;
      return;
    }
    const std::string& piece = p->pieces[p->next++];
    *buffer = reinterpret_cast<const uint8_t*>(piece.data());
    *size = static_cast<uint32_t>(piece.size());
  }
  static void ZRK_STDCALL nextKeeping(RROBufferProvider* self, const uint8_t** buffer, uint32_t* size) {
    ++reinterpret_cast<PiecesProvider*>(self)->keepingCalls;
    nextBuffer(self, buffer, size);
  }
  static bool ZRK_STDCALL allowsNull(const RROBufferProvider* self) {
    return reinterpret_cast<const PiecesProvider*>(self)->nullAllowed;
  }
  static constexpr RROBufferProviderMethods methods{nextBuffer, nextKeeping, allowsNull};

  RInputStreamImpl* stream() { return InitInputParser(&provider); }
};

// The bytes cut into pieces of at most n.
std::vector<std::string> piecesOf(const std::string& bytes, size_t n) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at < bytes.size(); at += n) pieces.push_back(bytes.substr(at, n));
  return pieces;
}

// UTF-16 little-endian bytes of a text.
std::string bytesOf(std::u16string_view text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

TEST(InputStream, LinesEndAtEitherLineEnd) {
  PiecesProvider source({bytesOf(u"ab\r\nc")});
  RInputStreamImpl* s = source.stream();
  EXPECT_EQ(std::u16string(ParseLine(s)), u"ab");
  EXPECT_EQ(std::u16string(ParseLine(s)), u"") << "the line feed after the carriage return";
  EXPECT_EQ(std::u16string(ParseLine(s)), u"c");
  EXPECT_EQ(raisedCode([&] { ParseLine(s); }), 319u);
  EXPECT_EQ(raisedCode([&] { ParseLine(s); }), 319u) << "the stream stays usable";
}

TEST(InputStream, LinesKeepTheirFirstLineEndCharacter) {
  PiecesProvider source({bytesOf(u"ab\r\nc")});
  RInputStreamImpl* s = source.stream();
  EXPECT_EQ(std::u16string(ParseLineCRLF(s)), u"ab\r");
  EXPECT_EQ(std::u16string(ParseLineCRLF(s)), u"\n");
  EXPECT_EQ(std::u16string(ParseLineCRLF(s)), u"c");
  EXPECT_EQ(raisedCode([&] { ParseLineCRLF(s); }), 319u);
}

TEST(InputStream, ALineSpansBuffersAndZeroStopsIt) {
  // Pieces split inside the line; a zero unit ends a line without being
  // kept.
  PiecesProvider source({bytesOf(u"one "), bytesOf(u"two"), bytesOf(u" three\n"), bytesOf(std::u16string(u"x\0y", 3))});
  RInputStreamImpl* s = source.stream();
  EXPECT_EQ(std::u16string(ParseLine(s)), u"one two three");
  EXPECT_GE(source.keepingCalls, 2) << "pieces of a line are kept while the next buffer comes";
  EXPECT_EQ(std::u16string(ParseLine(s)), u"x");
  EXPECT_EQ(std::u16string(ParseLine(s)), u"y");
}

TEST(InputStream, ALastLineWithoutTerminatorAndOneOfAWideCharacter) {
  PiecesProvider last({bytesOf(u"end")});
  RInputStreamImpl* s = last.stream();
  EXPECT_EQ(std::u16string(ParseLine(s)), u"end");
  EXPECT_EQ(raisedCode([&] { ParseLine(s); }), 319u);

  PiecesProvider wide({bytesOf(u"\u0100")});
  EXPECT_EQ(std::u16string(ParseLine(wide.stream())), u"\u0100") << "a line of U+0100 is not empty";
}

TEST(InputStream, UngetStaysInsideTheCurrentBuffer) {
  PiecesProvider source({bytesOf(u"ab"), bytesOf(u"c")});
  RInputStreamImpl* s = source.stream();
  auto e = raisedBy([&] { ungetChar(s); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 320u);
  EXPECT_EQ(e->description(), u"Illegal call to ungetchar");
  EXPECT_EQ(ParseChar(s), u'a');
  ungetChar(s);
  EXPECT_EQ(raisedCode([&] { ungetChar(s); }), 320u);
  EXPECT_EQ(ParseChar(s), u'a');
  EXPECT_EQ(ParseChar(s), u'b');
  EXPECT_EQ(ParseChar(s), u'c');
  ungetChar(s);
  EXPECT_EQ(raisedCode([&] { ungetChar(s); }), 320u) << "right after a buffer change";
  EXPECT_EQ(ParseChar(s), u'c');
  e = raisedBy([&] { ParseChar(s); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 319u);
  EXPECT_EQ(e->description(), u"Unexpected end of stream");
}

TEST(InputStream, BytesUpToWhatTheDataHolds) {
  PiecesProvider four({"\x01\x02", "\x03\x04"});
  RInputStreamImpl* s = four.stream();
  ZRK::Kernel::TBinary b = ParseBytes(s, 10);
  ASSERT_EQ(ZRK::Kernel::binaryByteCount(b), 4u);
  EXPECT_EQ(ZRK::Kernel::binarySizeWord(b), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 4), "\x01\x02\x03\x04");
  EXPECT_EQ(ZRK::Kernel::binaryByteCount(ParseBytes(s, 10)), 0u) << "an ended stream gives an empty binary";
  EXPECT_EQ(ZRK::Kernel::binaryByteCount(ParseBytes(s, 0)), 0u);
}

TEST(InputStream, RawStringsOfWholeCharacters) {
  PiecesProvider five({std::string("a\0b\0c", 5)});
  auto e = raisedBy([&] { ParseString(five.stream(), 3); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 301u);
  EXPECT_EQ(e->description(),
            u"Invalid term (memory image invalid for domain). Domain: '::string', Term: $[61,00,62,00,63] (first 20 bytes)");

  PiecesProvider four({std::string("a\0", 2), std::string("b\0", 2)});
  EXPECT_EQ(std::u16string(ParseString(four.stream(), 3)), u"ab");

  PiecesProvider none({});
  EXPECT_EQ(raisedCode([&] { ParseString(none.stream(), 1); }), 319u);
  EXPECT_EQ(std::u16string(ParseString(none.stream(), 0)), u"");
}

TEST(InputStream, AStreamOverGivenData) {
  PiecesProvider rest({bytesOf(u"yz")});
  std::string first = bytesOf(u"x\n");
  RInputStreamImpl* s = InitInputParser(&rest.provider, first.data(), static_cast<uint32_t>(first.size()));
  EXPECT_EQ(s->methods->currentSize(s), 4u);
  EXPECT_EQ(std::u16string(ParseLine(s)), u"x");
  EXPECT_FALSE(s->methods->atEnd(s)) << "the next buffer follows";
  EXPECT_EQ(std::u16string(ParseLine(s)), u"yz");
  EXPECT_TRUE(s->methods->atEnd(s));
}

// The context excerpt of messages: ten characters either side at most.
TEST(InputStream, ContextExcerptIsClippedToTheBuffer) {
  PiecesProvider source({bytesOf(u"0123456789abcdefghijklmnopqrstuvwxyz")});
  RInputStreamImpl* s = source.stream();
  EXPECT_EQ(std::u16string(input::contextExcerpt(s)), u"") << "no buffer yet";
  for (int i = 0; i < 15; ++i) ParseChar(s);
  EXPECT_EQ(std::u16string(input::contextExcerpt(s)), u"56789abcdefghijklmno");
  ungetChar(s);
  EXPECT_EQ(std::u16string(input::contextExcerpt(s)), u"456789abcdefghijklmn");
}

// Whole terms read from streams whose buffers cut through their values,
// as from a file or a pipe (no length known in advance).
class StreamReads : public ::testing::Test {
 protected:
  DescriptorBuilder image;
  const typeLibrary* string = image.stringLibrary();
  const typeLibrary* record = image.library(image.compoundType(
      u"record", nullptr,
      {{u"r", {staticType(string), staticType(image.binaryLibrary()), staticType(image.integerLibrary())}}}));
  std::u16string read(const typeLibrary* type, PiecesProvider& source, uint32_t text) {
    return termToString(type, reinterpret_cast<Term>(ParseFromStream(type, source.stream(), text)));
  }
};

TEST_F(StreamReads, TermsAcrossBuffers) {
  const std::string binary = std::string("\x01\0\0\0a\0b\0\0\0\x07\0\0\0\x01\x02\x03\x05\0\0\0", 21);
  const std::u16string text = u"r ( \"ab\" , $[01,02,03], 12345)";
  for (size_t n : {1, 2, 3, 5, 21}) {
    PiecesProvider bytes(piecesOf(binary, n));
    EXPECT_EQ(read(record, bytes, 0), u"r(\"ab\",$[01,02,03],5)") << n << "-byte pieces";
  }
  for (size_t n : {2, 4, 6, 64}) {
    PiecesProvider characters(piecesOf(bytesOf(text), n));
    EXPECT_EQ(read(record, characters, 1), u"r(\"ab\",$[01,02,03],12345)") << n << "-byte pieces";
  }
  // A size word announcing more than ever comes: an invalid binary, read
  // in the pieces that came.
  PiecesProvider shortBinary(piecesOf(std::string("\x01\0\0\0\0\0\xFF\xFF\xFF\x7F\x01", 11), 3));
  EXPECT_EQ(raisedCode([&] { ParseFromStream(record, shortBinary.stream(), 0); }), 304u);
}

TEST_F(StreamReads, NullReferencesWhereTheProviderAllowsThem) {
  PiecesProvider nullText({bytesOf(u" <NULL>")}, true);
  EXPECT_EQ(ParseFromStream(string, nullText.stream(), 1), nullptr);
  PiecesProvider nullBinary({std::string(4, '\0')}, true);
  EXPECT_EQ(ParseFromStream(string, nullBinary.stream(), 0), nullptr);
  PiecesProvider almost({bytesOf(u"<NULX>")}, true);
  EXPECT_EQ(raisedCode([&] { ParseFromStream(string, almost.stream(), 1); }), 327u) << "stepped back, then not a string";
  PiecesProvider notAllowed({std::string(4, '\0')});
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(ParseFromStream(string, notAllowed.stream(), 0))), u"");
}

}  // namespace
}  // namespace ZRK::RunTime
