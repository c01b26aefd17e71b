#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/support/crc32.h"
#include "runtime/support/crc32Paths.h"

namespace ZRK::RunTime {
namespace {

// The CRC register after the bytes, one bit at a time: the definition the
// table and folding methods must agree with.
uint32_t bitwiseRegister(uint32_t c, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c;
}

// Every length up to 600 and a few large ones, at every alignment of the
// start within 16 bytes, with several starting registers.
TEST(Crc32Paths, TablesAndFoldingAgreeWithTheBitwiseDefinition) {
  std::mt19937 random(5);
  std::vector<uint8_t> data(70000 + 16);
  for (auto& b : data) b = static_cast<uint8_t>(random());
  std::vector<size_t> sizes;
  for (size_t n = 0; n <= 600; ++n) sizes.push_back(n);
  for (size_t n : {1023u, 4096u, 65536u, 65536u + 17u}) sizes.push_back(n);
  bool folding = crc32Paths::hasFolding();
  for (size_t size : sizes)
    for (size_t offset = 0; offset < 16; offset += (size > 600 ? 5 : 1)) {
      for (uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u}) {
        const uint8_t* p = data.data() + offset;
        uint32_t expected = bitwiseRegister(start, p, size);
        ASSERT_EQ(crc32Paths::slicedRegister(start, p, size), expected) << size << " " << offset;
        if (folding && size >= 64 && size % 16 == 0) {
          ASSERT_EQ(crc32Paths::foldedRegister(start, p, size), expected) << size << " " << offset;
        }
        ASSERT_EQ(crc32Continue(~start, {p, size}), size ? ~expected : ~start) << size << " " << offset;
      }
    }
}

}  // namespace
}  // namespace ZRK::RunTime
