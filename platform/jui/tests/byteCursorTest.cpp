#include "platform/jui/byteCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZRK_JUI {
namespace {

TEST(ByteCursor, ReadsLittleEndianAndLatchesFailurePastTheEnd) {
  const std::vector<uint8_t> bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAB};
  ByteCursor in(bytes);
  EXPECT_EQ(in.u16(), 0x1234);
  EXPECT_EQ(in.u32(), 0x12345678u);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.u16(), 0);  // one byte left: nothing is read
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(in.u8(), 0);
  EXPECT_FALSE(in.ok());
}

TEST(ByteCursor, NameOrOrdinalForms) {
  // 0xFFFF 7 | "AB" | empty text (none)
  const std::vector<uint8_t> bytes{0xFF, 0xFF, 7, 0, 'A', 0, 'B', 0, 0, 0, 0, 0};
  ByteCursor in(bytes);
  NameOrOrdinal ordinal = in.nameOrOrdinal();
  EXPECT_TRUE(ordinal.isOrdinal);
  EXPECT_EQ(ordinal.ordinal, 7);
  NameOrOrdinal name = in.nameOrOrdinal();
  EXPECT_FALSE(name.isOrdinal);
  EXPECT_EQ(name.text, u"AB");
  NameOrOrdinal none = in.nameOrOrdinal();
  EXPECT_FALSE(none.isOrdinal);
  EXPECT_TRUE(none.text.empty());
  EXPECT_TRUE(in.ok());
}

TEST(ByteCursor, UnterminatedTextFails) {
  const std::vector<uint8_t> bytes{'A', 0, 'B'};
  ByteCursor in(bytes);
  EXPECT_EQ(in.text16(), u"A");
  EXPECT_FALSE(in.ok());
}

TEST(ByteCursor, AlignSeekAndTakeStayInside) {
  const std::vector<uint8_t> bytes(10, 1);
  ByteCursor in(bytes);
  in.u8();
  in.align(4);
  EXPECT_EQ(in.offset(), 4u);
  EXPECT_EQ(in.take(6).size(), 6u);
  EXPECT_TRUE(in.ok());
  in.seek(2);
  EXPECT_TRUE(in.take(9).empty());
  EXPECT_FALSE(in.ok());
  ByteCursor far(bytes, 11);
  EXPECT_FALSE(far.ok());
}

}  // namespace
}  // namespace ZRK_JUI
