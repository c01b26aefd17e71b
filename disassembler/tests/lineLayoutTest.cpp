// The columns of a line: address, bytes, mnemonic, operands.
#include "disassembler/instructionDecoder.h"
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

constexpr dbg_Disasm_Flags both = addressColumnFlag | bytesColumnFlag;

TEST_F(DecoderTest, FlagsZeroGiveMnemonicAndOperandsOnly) {
  EXPECT_EQ(exportLine("55").text, "push         ebp");
}

TEST_F(DecoderTest, BothColumnsIn32BitMode) {
  EXPECT_EQ(exportLine("55", 0x00401000, both).text,
            "00401000     55                       push         ebp");
  EXPECT_EQ(exportLine("8b ec", 0x00401001, both).text,
            "00401001     8bec                     mov          ebp, esp");
}

TEST_F(DecoderTest, EachColumnAlone) {
  EXPECT_EQ(exportLine("55", 0x00401000, addressColumnFlag).text, "00401000     push         ebp");
  EXPECT_EQ(exportLine("55", 0x00401000, bytesColumnFlag).text, "55                       push         ebp");
}

TEST_F(DecoderTest, LongModeAddressHasSixteenDigitsAndOneSpace) {
  EXPECT_EQ(exportLine("55", 0x0000000140001000ull, addressColumnFlag | longModeFlag).text,
            "0000000140001000 push         rbp");
}

TEST_F(DecoderTest, MnemonicOfTwelveOrMoreIsFollowedByOneSpace) {
  EXPECT_EQ(exportLine("f0 0f b1 0a").text, "lock cmpxchg [edx], ecx");
  EXPECT_EQ(exportLine("f0 f0 0f b1 0a").text, "lock lock cmpxchg [edx], ecx");
}

TEST_F(DecoderTest, LongInstructionWidensTheBytesColumnWithoutCutting) {
  Line line = exportLine("66 66 66 66 66 66 66 66 66 66 66 89 c0", 0x00401000, bytesColumnFlag);
  EXPECT_EQ(line.length, 13);
  EXPECT_EQ(line.text, std::string(22, '6') + "89c0 mov          ax, ax");
}

TEST(TruncatedInput, AnInstructionNeedingMoreBytesIsUnknownAndOneByteLong) {
  const uint8_t bytes[] = {0x8B, 0x85, 0x00, 0x01};  // needs six
  BoundedText<lineCapacity> line;
  int length = disassembleInstruction({nullptr, nullptr}, 0x1000, bytesColumnFlag, bytes, line);
  EXPECT_EQ(length, 1);
  EXPECT_EQ(std::u16string(line.view()), u"8b                       ???          ");
}

TEST(TruncatedInput, APrefixRunFillingTheWindowIsUnknown) {
  std::string prefixes;
  for (int i = 0; i < instructionWindow; ++i) prefixes += "66";
  Line line = exportLine(prefixes);
  EXPECT_EQ(line.length, 1);
  EXPECT_EQ(line.text, shown("???", ""));
}

TEST(TruncatedInput, EmptyInputTakesOneByte) {
  BoundedText<lineCapacity> line;
  EXPECT_EQ(disassembleInstruction({nullptr, nullptr}, 0, both, {}, line), 1);
  EXPECT_EQ(std::u16string(line.view()), u"00000000" + std::u16string(4 + 1 + 24 + 1, u' ') + u"???          ");
}

TEST(BoundedText, CutsAtCapacityAndKeepsTheTerminator) {
  BoundedText<5> text;
  text.append(u"abcdefg");
  EXPECT_EQ(std::u16string(text.view()), u"abcd");
  EXPECT_EQ(text.data()[4], 0);
  text.padTo(10);
  EXPECT_EQ(text.size(), 4u);
}

TEST(BoundedText, HexAndDecimal) {
  BoundedText<64> text;
  text.appendHex(0x1234, 2);
  text.append(u' ');
  text.appendHex(0xAB, 8);
  text.append(u' ');
  text.appendDecimal(INT32_MIN);
  EXPECT_EQ(std::u16string(text.view()), u"34 000000ab -2147483648");
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
