#include <gtest/gtest.h>

#include <vector>

#include "runtime/support/binaryCompression.h"
#include "runtime/support/targetServices.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedCode;

TEST(TargetServices, AddressShifts) {
  EXPECT_EQ(ShiftTargetAddress(0xFFFFFFFFu, 1), uint64_t{1} << 32);
  EXPECT_EQ(ShiftTargetAddress(0, -1), UINT64_MAX);
  EXPECT_EQ(ShiftTargetAddress(uint64_t{1} << 32, -1), 0xFFFFFFFFu);
  EXPECT_EQ(ShiftTargetAddressDiff(UINT64_MAX, 2), 1u);
  EXPECT_EQ(ShiftTargetAddressDiff(5, UINT64_MAX), 4u);
}

TEST(TargetServices, HelpCallReturnsZero) {
  EXPECT_EQ(invokeHtmlHelpW(0, u"help.chm", 0, 0), 0u);
  EXPECT_EQ(invokeHtmlHelpW(0, u"help.chm", 15, 0), 0u);
}

TEST(TargetServices, ByteCompressionEntryPoints) {
  std::vector<uint8_t> data(300);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 7);
  Binary original = Binary::copyOf(data);
  Binary compressed = compressBinary(original.data());
  EXPECT_EQ(compressed, CompressBinary(data));
  EXPECT_EQ(expandBinary(compressed.data()), original);
  Binary shortOne = Binary::copyOf(std::vector<uint8_t>(5, 1));
  EXPECT_EQ(expandBinary(shortOne.data()), shortOne);

  // The older format is not read here: its first byte is 0.
  std::vector<uint8_t> older = {0, 0, 24, 0};
  older.resize(30, 7);
  Binary olderBinary = Binary::copyOf(older);
  EXPECT_EQ(raisedCode([&] { expandBinary(olderBinary.data()); }), 1082u);
  EXPECT_EQ(ExpandBinary(older).size(), 24u);

  // A size word below 4.
  uint8_t block[8] = {3, 0, 0, 0, 'X', 1, 0, 0};
  EXPECT_EQ(raisedCode([&] { expandBinary(block + 4); }), 1081u);
  EXPECT_EQ(raisedCode([&] { compressBinary(block + 4); }), 1081u);
}

}  // namespace
}  // namespace ZRK::RunTime
