#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/support/binaryCompression.h"
#include "runtime/support/crc32.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedCode;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const Binary& b) { return {b.bytes().begin(), b.bytes().end()}; }

Bytes randomBytes(size_t n, uint32_t seed, std::initializer_list<uint8_t> alphabet) {
  std::mt19937 random(seed);
  Bytes alphabetBytes(alphabet);
  Bytes out(n);
  for (auto& b : out)
    b = alphabetBytes.empty() ? static_cast<uint8_t>(random()) : alphabetBytes[random() % alphabetBytes.size()];
  return out;
}

void expectRoundTrip(const Bytes& data, const std::string& what) {
  Binary compressed = CompressBinary(data);
  EXPECT_LE(compressed.size(), std::max<size_t>(data.size() + 6, 24)) << what;
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data) << what;
  EXPECT_EQ(bytesOf(expandCurrentFormat(compressed.bytes())), data) << what;
}

// The generator of compressionReference.py: a 32-bit LCG picking from the
// alphabet (all bytes when it is empty).
Bytes generated(uint32_t seed, size_t size, std::string_view alphabet) {
  Bytes out(size);
  uint32_t x = seed;
  for (auto& b : out) {
    x = x * 1103515245u + 12345u;
    uint32_t v = (x >> 16) & 0xFFFF;
    b = alphabet.empty() ? static_cast<uint8_t>(v) : static_cast<uint8_t>(alphabet[v % alphabet.size()]);
  }
  return out;
}

// Golden vectors from compressionReference.py, an independent model of the
// format written from its description (run it with --golden to remake
// them): the compressed size and its CRC-32.
TEST(BinaryCompression, MatchesTheReferenceModel) {
  using namespace std::literals;
  struct Golden {
    uint32_t seed;
    size_t size;
    std::string_view alphabet;
    size_t compressedSize;
    uint32_t crc;
  };
  const Golden cases[] = {
      {1, 24, ""sv, 30, 0x76C49E07u},
      {2, 100, "\xA9\xBD"sv, 66, 0x85E4D48Eu},
      {3, 1000, "\x61\x62\xBD"sv, 358, 0xA8A81195u},
      {4, 5000, "\xA9\xA9\xBD\x00\x01"sv, 1777, 0x79D0AE58u},
      {5, 3000, "\x61\x62\x63\x64\x65\x66\x67\x68"sv, 1508, 0xDAA70900u},
      {6, 70000, "\x78\x79\x7A\xBD"sv, 21013, 0x4091A304u},
      {7, 300000, "\x61\x62\x63\x64\x65\x66\x67\x68\x69\x6A\x6B\x6C\x6D\xA9\xBD"sv, 175486, 0x230A67C0u},
      {8, 5000, ""sv, 5006, 0xD845160Du},
      {9, 2000, "\x00"sv, 24, 0x88D46DD9u},
  };
  for (const auto& g : cases) {
    Bytes data = generated(g.seed, g.size, g.alphabet);
    Binary compressed = CompressBinary(data);
    EXPECT_EQ(compressed.size(), g.compressedSize) << "seed " << g.seed;
    EXPECT_EQ(Crc32Binary_i(compressed.bytes()), g.crc) << "seed " << g.seed;
    EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data) << "seed " << g.seed;
  }
}

TEST(BinaryCompression, ShortBinariesAreCopies) {
  Bytes data = randomBytes(23, 1, {});
  EXPECT_EQ(bytesOf(CompressBinary(data)), data);
  EXPECT_EQ(bytesOf(ExpandBinary(data)), data);
  EXPECT_EQ(CompressBinary({}).size(), 0u);
}

TEST(BinaryCompression, DistinctBytesAreWrittenAsBytes) {
  Bytes data;
  for (uint8_t b = 0; b < 24; ++b) data.push_back(b * 7 + 1);
  Bytes expected = {0x58, 0x01, 0x18, 0x00, 0x00, 0x00};
  expected.insert(expected.end(), data.begin(), data.end());
  Binary compressed = CompressBinary(data);
  EXPECT_EQ(bytesOf(compressed), expected);
  EXPECT_EQ(compressed.sizeWord(), 34u);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data);
}

TEST(BinaryCompression, ZerosPadToTwentyFourBytes) {
  Bytes zeros(1000, 0);
  Binary compressed = CompressBinary(zeros);
  // Runs of 256, 256, 256 and 232 give the symbols A9 FF 00 (three times)
  // and A9 E7 00. LZW writes A9, FF, 00 as bytes, then switches to codes
  // for 257, 259 and 258, and the three symbols held back at the end go out
  // as 9-bit codes too; the padding after the 17 bytes is zero.
  const Bytes expected = {0x58, 0x81, 0xE8, 0x03, 0x00, 0x00, 0xA9, 0xFF, 0x00, 0xBD, 0x01, 0x07,
                          0x0A, 0x4C, 0x75, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(bytesOf(compressed), expected);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), zeros);
}

TEST(BinaryCompression, IncompressibleDataIsStored) {
  Bytes data = randomBytes(5000, 7, {});
  Binary compressed = CompressBinary(data);
  ASSERT_EQ(compressed.size(), data.size() + 6);
  EXPECT_EQ(compressed.data()[1], 0);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data);
}

TEST(BinaryCompression, RoundTripsDenseInEscapeBytes) {
  const std::initializer_list<uint8_t> alphabets[] = {
      {0xA9}, {0xBD}, {0xA9, 0xBD}, {0xA9, 0xBD, 0}, {0xA9, 0xA9, 0xBD, 1, 2}, {0xBD, 0xBD, 0xBD, 0x41}, {}};
  int a = 0;
  for (auto alphabet : alphabets) {
    for (size_t n : {24u, 25u, 100u, 257u, 1000u, 5000u, 70000u}) {
      expectRoundTrip(randomBytes(n, static_cast<uint32_t>(n + a), alphabet),
                      "alphabet " + std::to_string(a) + " size " + std::to_string(n));
    }
    ++a;
  }
}

TEST(BinaryCompression, SwitchesBackToBytes) {
  // A repeated pair forces code mode; the 20 new symbols after it are held
  // back until writing them as bytes pays (17 symbols at 9 bits), then the
  // stream returns to byte mode.
  Bytes data;
  for (int i = 0; i < 40; ++i) data.insert(data.end(), {'a', 'b', 'c'});
  for (uint8_t b = 'A'; b < 'A' + 20; ++b) data.push_back(b);
  Binary compressed = CompressBinary(data);
  EXPECT_NE(compressed.data()[1], 0);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data);
}

TEST(BinaryCompression, WidthGrowsToFourteenAndTablesReset) {
  // Low-entropy text makes many codes: the width reaches 14 bits and the
  // tables reset several times.
  Bytes data = randomBytes(600000, 3, {'a', 'b', 'c', 'd', 0xBD, 0xA9, 'e', 'f', 'g', 'h', 'i', 'j', 'k'});
  Binary compressed = CompressBinary(data);
  EXPECT_EQ(compressed.data()[1], (5 << 1) | 1);
  EXPECT_LT(compressed.size(), data.size() * 3 / 4);
  EXPECT_EQ(bytesOf(ExpandBinary(compressed.bytes())), data);
}

TEST(BinaryCompression, LongRunsAndLongStrings) {
  Bytes data;
  for (int i = 0; i < 200; ++i) {
    data.insert(data.end(), 300 + i, static_cast<uint8_t>(i));
    data.insert(data.end(), 2, 0xA9);
  }
  expectRoundTrip(data, "runs");
  // Repeating one long pattern builds strings up to the 200-symbol bound.
  Bytes pattern = randomBytes(997, 5, {});
  Bytes repeated;
  for (int i = 0; i < 300; ++i) repeated.insert(repeated.end(), pattern.begin(), pattern.end());
  expectRoundTrip(repeated, "repeated pattern");
}

Bytes header(uint8_t mark, uint8_t method, uint32_t length) {
  return {mark,
          method,
          static_cast<uint8_t>(length),
          static_cast<uint8_t>(length >> 8),
          static_cast<uint8_t>(length >> 16),
          static_cast<uint8_t>(length >> 24)};
}

Bytes withPayload(Bytes head, size_t payload) {
  head.resize(head.size() + payload, 0x41);
  return head;
}

TEST(BinaryCompression, CorruptHeadersAndStreams) {
  Bytes good = bytesOf(CompressBinary(randomBytes(3000, 9, {1, 2, 3})));
  struct Case {
    const char* what;
    Bytes input;
    unsigned expand, expandCurrent;
  };
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes garbled = good;
  for (size_t i = 6; i < garbled.size(); i += 3) garbled[i] ^= 0x5A;
  const Case cases[] = {
      {"unknown mark", withPayload(header(1, 1, 100), 30), 1081, 1082},
      {"older mark", withPayload({0, 3, 24, 0}, 30), 1082, 1082},
      {"coded method without bit 0", withPayload(header('X', 2, 100), 30), 1083, 1083},
      {"length below 24", withPayload(header('X', 1, 23), 30), 1083, 1083},
      {"width 15", withPayload(header('X', (6 << 1) | 1, 100), 30), 1083, 1083},
      {"bit 7 beyond 24 bytes", withPayload(header('X', 0x81, 100), 30), 1083, 1083},
      {"stored, too short", withPayload(header('X', 0, 100), 30), 1083, 1083},
      {"truncated stream", truncated, 1083, 1083},
      {"garbled stream", garbled, 1083, 1083},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(raisedCode([&] { ExpandBinary(c.input); }), c.expand) << c.what;
    EXPECT_EQ(raisedCode([&] { expandCurrentFormat(c.input); }), c.expandCurrent) << c.what;
  }
}

TEST(BinaryCompression, OlderFormat) {
  Bytes data = randomBytes(40, 11, {});
  Bytes stored = {0, 0, 40, 0};
  stored.insert(stored.end(), data.begin(), data.end());
  EXPECT_EQ(bytesOf(ExpandBinary(stored)), data);

  // Run-length only: 30 x 'a', 0xA9, 'b', padded to 24 bytes with a count.
  Bytes runs = {0, 1, 32, 0, 0xA9, 29, 'a', 0xA9, 0, 'b'};
  runs.resize(24, 0);
  runs[23] = 14;
  Bytes expected(30, 'a');
  expected.push_back(0xA9);
  expected.push_back('b');
  EXPECT_EQ(bytesOf(ExpandBinary(runs)), expected);

  // A current code stream under the older header.
  Bytes text = randomBytes(20000, 13, {'x', 'y', 'z', 0xBD});
  Binary current = CompressBinary(text);
  unsigned width = ((current.data()[1] >> 1) & 0x3F) + 9;
  Bytes older(current.size() - 2);
  older[1] = static_cast<uint8_t>(2 | (width - 9) << 4);
  older[2] = static_cast<uint8_t>(text.size());
  older[3] = static_cast<uint8_t>(text.size() >> 8);
  std::copy(current.data() + 6, current.data() + current.size(), older.begin() + 4);
  EXPECT_EQ(bytesOf(ExpandBinary(older)), text);

  struct Case {
    const char* what;
    Bytes input;
    unsigned code;
  };
  Bytes tooLong = {0, 0, 0xF1, 0xFF};
  tooLong.resize(30, 0);
  Bytes paddedAway = {0, 0, 4, 0};
  paddedAway.resize(24, 0);
  paddedAway[23] = 21;
  Bytes method3 = {0, 3, 30, 0};
  method3.resize(30, 0);
  Bytes width16 = {0, 2 | 7 << 4, 30, 0};
  width16.resize(30, 0);
  for (const auto& c : {Case{"length above 65520", tooLong, 1081}, Case{"effective length below 4", paddedAway, 1081},
                        Case{"method 3", method3, 1082}, Case{"width 16", width16, 1082}})
    EXPECT_EQ(raisedCode([&] { ExpandBinary(c.input); }), c.code) << c.what;
}

}  // namespace
}  // namespace ZRK::RunTime
