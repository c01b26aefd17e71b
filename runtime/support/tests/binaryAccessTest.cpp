#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/support/binaryAccess.h"
#include "runtime/support/crc32.h"

namespace ZRK::RunTime {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ascii(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Crc32, KnownValuesAndChaining) {
  EXPECT_EQ(Crc32Binary_i(ascii("abc")), 0x352441C2u);
  EXPECT_EQ(Crc32Binary_i(ascii("123456789")), 0xCBF43926u);
  EXPECT_EQ(Crc32Binary_i(ascii("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
  EXPECT_EQ(calculateCRC({}, 7), 7u);
  EXPECT_EQ(Crc32Binary_ii({}, 7), 7u);
  Bytes all;
  for (int i = 0; i < 1000; ++i) all.push_back(static_cast<uint8_t>(i * 31 + i / 7));
  uint32_t whole = Crc32Binary_i(all);
  for (size_t cut : {0u, 1u, 3u, 4u, 5u, 500u, 999u}) {
    std::span<const uint8_t> s(all);
    EXPECT_EQ(Crc32Binary_ii(s.subspan(cut), Crc32Binary_i(s.first(cut))), whole) << cut;
  }
}

TEST(CompactText, BothDirections) {
  EXPECT_EQ(toStringCompact(Bytes{0x0A, 0xFF}), u"0AFF");
  EXPECT_EQ(toStringCompact({}), u"");
  auto b = toBinaryCompact(u"0aff");
  ASSERT_TRUE(b);
  EXPECT_EQ((Bytes{b->bytes().begin(), b->bytes().end()}), (Bytes{0x0A, 0xFF}));
  EXPECT_EQ(b->sizeWord(), 6u);
  for (auto bad : {u"0af", u"0g", u"0 ", u"xx", u"\uFF10\uFF10"})
    EXPECT_FALSE(toBinaryCompact(bad)) << static_cast<int>(bad[0]);
  ASSERT_TRUE(toBinaryCompactNonAtomic(u""));
  EXPECT_EQ(toBinaryCompactNonAtomic(u"")->size(), 0u);
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  auto back = toBinaryCompact(toStringCompact(all));
  ASSERT_TRUE(back);
  EXPECT_EQ((Bytes{back->bytes().begin(), back->bytes().end()}), all);
}

TEST(BinarySearch, Cases) {
  Bytes data = ascii("abcabd");
  EXPECT_EQ(binarySearch(data, ascii("abd")), 3u);
  EXPECT_EQ(binarySearch(data, ascii("ab")), 0u);
  EXPECT_EQ(binarySearch(data, ascii("")), 0u);
  EXPECT_FALSE(binarySearch({}, {}));
  EXPECT_FALSE(binarySearch(data, ascii("abdx")));
  EXPECT_FALSE(binarySearch(data, ascii("abcabdabc")));
}

TEST(BinaryReals, SetAndGet) {
  Binary b(20);
  SetReal(b.data(), 3, -1.25);
  EXPECT_EQ(GetReal(b.data(), 3), -1.25);
  EXPECT_EQ(b.data()[10], 0xBF);  // the sign and exponent byte, little-endian
}

}  // namespace
}  // namespace ZRK::RunTime
