// CRC-32 by carry-less multiplication: the buffer is folded 64 bytes at a
// time into four 128-bit remainders (each multiplied by x^(512±32) mod P
// and added to the next block), the four are folded into one, and Barrett
// reduction takes the last 128 bits down to the 32-bit register. All
// constants are in the bit-reflected form the reflected CRC works in.
#include "runtime/support/crc32Paths.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace ZRK::RunTime::crc32Paths {

#if defined(__x86_64__) || defined(__i386__)

bool hasFolding() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"); }

namespace {

// x^(4*128+32) and x^(4*128-32) mod P: four blocks ahead.
constexpr uint64_t fourBlocksLow = 0x154442bd4, fourBlocksHigh = 0x1c6e41596;
// x^(128+32) and x^(128-32) mod P: one block ahead.
constexpr uint64_t oneBlockLow = 0x1751997d0, oneBlockHigh = 0x0ccaa009e;
// x^64 mod P: 96 bits down to 64.
constexpr uint64_t sixtyFour = 0x163cd6124;
// P itself and floor(x^64 / P), for Barrett reduction.
constexpr uint64_t polynomial = 0x1db710641, barrettQuotient = 0x1f7011641;

__attribute__((target("pclmul,sse4.1"))) inline __m128i foldInto(__m128i remainder, __m128i constants,
                                                                  __m128i next) {
  __m128i low = _mm_clmulepi64_si128(remainder, constants, 0x00);
  __m128i high = _mm_clmulepi64_si128(remainder, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

}  // namespace

__attribute__((target("pclmul,sse4.1"))) uint32_t foldedRegister(uint32_t crcRegister, const uint8_t* p,
                                                                 size_t n) {
  __m128i r0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crcRegister)));
  __m128i r1 = load(p + 16), r2 = load(p + 32), r3 = load(p + 48);
  p += 64;
  n -= 64;
  const __m128i four = _mm_set_epi64x(fourBlocksHigh, fourBlocksLow);
  for (; n >= 64; n -= 64, p += 64) {
    r0 = foldInto(r0, four, load(p));
    r1 = foldInto(r1, four, load(p + 16));
    r2 = foldInto(r2, four, load(p + 32));
    r3 = foldInto(r3, four, load(p + 48));
  }
  const __m128i one = _mm_set_epi64x(oneBlockHigh, oneBlockLow);
  __m128i r = foldInto(foldInto(foldInto(r0, one, r1), one, r2), one, r3);
  for (; n >= 16; n -= 16, p += 16) r = foldInto(r, one, load(p));

  // 128 bits to 96: the low half times x^(128-32) added to the high half.
  const __m128i low32s = _mm_setr_epi32(~0, 0, ~0, 0);
  r = _mm_xor_si128(_mm_srli_si128(r, 8), _mm_clmulepi64_si128(r, one, 0x10));
  // 96 to 64: the low 32 bits times x^64 added to the rest.
  __m128i rest = _mm_srli_si128(r, 4);
  r = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(r, low32s), _mm_set_epi64x(0, sixtyFour), 0x00), rest);
  // Barrett: q = low32(r) * quotient, then r + low32(q) * P leaves the
  // remainder in bits 32..63.
  const __m128i barrett = _mm_set_epi64x(barrettQuotient, polynomial);
  __m128i q = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(r, low32s), barrett, 0x10), low32s);
  r = _mm_xor_si128(r, _mm_clmulepi64_si128(q, barrett, 0x00));
  return static_cast<uint32_t>(_mm_extract_epi32(r, 1));
}

#else

bool hasFolding() { return false; }
uint32_t foldedRegister(uint32_t crcRegister, const uint8_t* p, size_t n) {
  return slicedRegister(crcRegister, p, n);
}

#endif

}  // namespace ZRK::RunTime::crc32Paths
