// The one-byte opcode map.
#include "disassembler/opcodeEntry.h"
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

TEST(OneByteMap, RowsAreInOpcodeOrder) {
  const OpcodeMap& map = oneByteMap();
  ASSERT_EQ(map.size(), 256u);
  EXPECT_EQ(map[0x00].mnemonic, u"add");
  EXPECT_EQ(map[0x38].mnemonic, u"cmp");
  EXPECT_EQ(map[0x48].mnemonic, u"dec");
  EXPECT_EQ(map[0x58].mnemonic, u"pop");
  EXPECT_EQ(map[0x8D].mnemonic, u"lea");
  EXPECT_EQ(map[0xA8].mnemonic, u"test");
  EXPECT_EQ(map[0xC9].mnemonic, u"leave");
  EXPECT_EQ(map[0xD7].mnemonic, u"xlat");
  EXPECT_EQ(map[0xE3].mnemonic, u"jcxz");
  EXPECT_EQ(map[0xF4].mnemonic, u"halt");
  for (int op = 0xD8; op <= 0xDF; ++op) EXPECT_EQ(map[op].form, Form::floatingPoint);
}

TEST_F(DecoderTest, ArithmeticAndGroup1) {
  expectGoldens({
      {"01 c8", "add", "eax, ecx", 2},
      {"02 c1", "add", "al, cl", 2},
      {"04 05", "add", "al, 05", 2},
      {"3d 00 01 00 00", "cmp", "eax, 00000100 (256)", 5},
      {"83 c4 08", "add", "esp, 08", 3},
      {"83 7d 08 ff", "cmp", "dword ptr [ebp+08], ff (-1)", 4},
      {"66 83 7d 08 ff", "cmp", "word ptr [ebp+08], ff (-1)", 5},
      {"80 38 2f", "cmp", "byte ptr [eax], 2f (47 '/')", 3},
      {"81 e1 ff 00 00 00", "and", "ecx, 000000ff (255)", 6},
      {"82 c0", "???", "", 2},
  });
}

TEST_F(DecoderTest, MovesAndImmediates) {
  expectGoldens({
      {"c6 05 00 30 40 00 01", "mov", "byte ptr [00403000], 01", 7},
      {"c7 45 fc 00 00 00 00", "mov", "dword ptr [ebp-04], 00000000", 7},
      {"b8 78 56 34 12", "mov", "eax, 12345678 (305419896)", 5},
      {"b0 ff", "mov", "al, ff (-1)", 2},
      {"66 b8 34 12", "mov", "ax, 1234 (4660)", 4},
      {"8c d8", "mov", "ax, ds", 2},
      {"8e d8", "mov", "ds, ax", 2},
      {"a2 00 30 40 00", "mov", "[00403000], al", 5},
      {"69 c0 00 01 00 00", "imul", "eax, eax, 00000100 (256)", 6},
      {"6b c0 0a", "imul", "eax, eax, 0a (10)", 3},
      {"91", "xchg", "ecx, eax", 1},
      {"63 c8", "arpl", "ax, cx", 2},
      {"8d 44 24 08", "lea", "eax, [esp+08]", 4},
  });
}

TEST_F(DecoderTest, ReturnsInterruptsAndAsciiAdjust) {
  expectGoldens({
      {"c2 08 00", "ret", "0008", 3},
      {"c2 0c 00", "ret", "000c (12)", 3},
      {"ca 04 00", "ret far", "0004", 3},
      {"cb", "ret far", "", 1},
      {"cd 21", "int", "21 (33 '!')", 2},
      {"cc", "int", "3", 1},
      {"d4 0a", "aam", "", 2},
      {"d4 08", "aam", "08", 2},
      {"d5 0a", "aad", "", 2},
      {"c8 10 00 01", "enter", "0010 (16), 01", 4},
  });
}

TEST_F(DecoderTest, ShiftGroups) {
  expectGoldens({
      {"d3 e0", "shl", "eax, cl", 2},
      {"d1 e0", "shl", "eax, 1", 2},
      {"d0 f0", "???", "al, 1", 2},
      {"c1 f8 04", "sar", "eax, 04", 3},
      {"c0 f0 01", "???", "al, 01", 3},
      {"d1 65 08", "shl", "dword ptr [ebp+08], 1", 3},
      {"d3 20", "shl", "[eax], cl", 2},
  });
}

TEST_F(DecoderTest, Groups3To5) {
  expectGoldens({
      {"fe c0", "inc", "al", 2},
      {"fe c8", "dec", "al", 2},
      {"fe d0", "???inc", "al", 2},
      {"ff c0", "inc", "eax", 2},
      {"ff 15 00 30 40 00", "call", "dword ptr [00403000]", 6},
      {"ff 1d 00 30 40 00", "call", "far ptr [00403000]", 6},
      {"ff 25 00 30 40 00", "jmp", "dword ptr [00403000]", 6},
      {"ff 75 08", "push", "dword ptr [ebp+08]", 3},
      {"ff f8", "???", "", 2},
      {"f7 d8", "neg", "eax", 2},
      {"f6 c1 05", "test", "cl, 05", 3},
      {"f7 c8", "???", "eax", 2},
      {"f7 7d 08", "idiv", "dword ptr [ebp+08]", 3},
      {"8f c0", "pop", "eax", 2},
      {"8f c8", "pop???", "eax", 2},
  });
}

TEST_F(DecoderTest, SizeLettersAndAccumulatorForms) {
  expectGoldens({
      {"98", "cbw", "al", 1},
      {"66 98", "cbw", "al", 2},
      {"99", "cdq", "eax", 1},
      {"66 99", "cwd", "ax", 2},
      {"9c", "pushfd", "", 1},
      {"66 9c", "pushf", "", 2},
      {"60", "pushad", "", 1},
      {"66 61", "popa", "", 2},
      {"6c", "insb", "", 1},
      {"6d", "insd", "", 1},
      {"66 6d", "insw", "", 2},
      {"a4", "movsb", "", 1},
      {"ab", "stosd", "", 1},
      {"9e", "sahf", "ah", 1},
      {"e4 60", "in", "al, 60 (96 '`')", 2},
      {"e7 60", "out", "60 (96 '`'), eax", 2},
      {"ec", "in", "al, dx", 1},
      {"ef", "out", "dx, eax", 1},
      {"a8 01", "test", "al, 01", 2},
  });
}

TEST_F(DecoderTest, OneByteMiscellany) {
  expectGoldens({
      {"9a 00 10 40 00 08 00", "call", "0008:00401000", 7},
      {"ea 00 10 40 00 08 00", "jmp", "0008:00401000", 7},
      {"67 ea 00 10 08 00", "jmp", "0008:1000", 6},
      {"e3 fe", "jcxz", "00401000 $", 2},
      {"e2 fe", "loop", "00401000 $", 2},
      {"70 00", "jo", "00401002 \u2193", 2},
      {"7f 00", "jg", "00401002 \u2193", 2},
      {"0e", "push", "cs", 1},
      {"1f", "pop", "ds", 1},
      {"27", "daa", "", 1},
      {"40", "inc", "eax", 1},
      {"4f", "dec", "edi", 1},
      {"66 50", "push", "ax", 2},
      {"f4", "halt", "", 1},
      {"d6", "salc", "", 1},
      {"62 00", "bound", "eax, [eax]", 2},
      {"c4 00", "les", "eax, far ptr [eax]", 2},
  });
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
