#include "runtime/support/crc32.h"

#include <array>

#include "runtime/support/crc32Paths.h"

namespace ZRK::RunTime {
namespace crc32Paths {
namespace {

// Sixteen tables for slicing by sixteen bytes: table[k][b] is the CRC of
// byte b followed by k zero bytes, so sixteen bytes fold in one step.
constexpr int slices = 16;

constexpr std::array<std::array<uint32_t, 256>, slices> makeTables() {
  std::array<std::array<uint32_t, 256>, slices> t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    for (int i = 0; i < 8; ++i) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][b] = c;
  }
  for (int k = 1; k < slices; ++k)
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  return t;
}

constexpr auto tables = makeTables();

inline uint32_t word(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The four bytes of w folded by the tables first .. first - 3.
inline uint32_t fold4(uint32_t w, int first) {
  return tables[first][w & 0xFF] ^ tables[first - 1][(w >> 8) & 0xFF] ^ tables[first - 2][(w >> 16) & 0xFF] ^
         tables[first - 3][w >> 24];
}

}  // namespace

uint32_t slicedRegister(uint32_t c, const uint8_t* p, size_t n) {
  for (; n >= 16; n -= 16, p += 16)
    c = fold4(c ^ word(p), 15) ^ fold4(word(p + 4), 11) ^ fold4(word(p + 8), 7) ^ fold4(word(p + 12), 3);
  for (; n > 0; --n, ++p) c = (c >> 8) ^ tables[0][(c ^ *p) & 0xFF];
  return c;
}

}  // namespace crc32Paths

uint32_t crc32Continue(uint32_t previous, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return previous;
  static const bool folding = crc32Paths::hasFolding();
  uint32_t c = ~previous;
  const uint8_t* p = bytes.data();
  size_t n = bytes.size();
  if (folding && n >= 64) {
    size_t folded = n & ~size_t{15};
    c = crc32Paths::foldedRegister(c, p, folded);
    p += folded;
    n -= folded;
  }
  return ~crc32Paths::slicedRegister(c, p, n);
}

}  // namespace ZRK::RunTime
