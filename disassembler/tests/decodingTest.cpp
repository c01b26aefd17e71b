// Prefixes, memory operands, immediates and branch targets.
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

TEST_F(DecoderTest, PrefixWordsRepeatAndSizePrefixesToggle) {
  expectGoldens({
      {"f3 a5", "repe movsd", "", 2},
      {"f2 f2 ae", "repne repne scasb", "", 3},
      {"66 66 89 c0", "mov", "eax, eax", 4},
      {"66 89 45 f8", "mov", "[ebp-08], ax", 4},
      {"2e 90", "nop", "", 2},  // an override without a memory operand prints nothing
      {"26 8b 00", "mov", "eax, es:[eax]", 3},
      {"3e 64 8b 00", "mov", "eax, fs:[eax]", 4},  // the later override wins
  });
}

TEST_F(DecoderTest, MemoryOperands) {
  expectGoldens({
      {"8b 04 85 00 30 40 00", "mov", "eax, [eax*4+00403000]", 7},
      {"8b 44 24 04", "mov", "eax, [esp+04]", 4},
      {"8b 04 4b", "mov", "eax, [ebx+ecx*2]", 3},
      {"8b 4c c6 fc", "mov", "ecx, [esi+eax*8-04]", 4},
      {"8b 04 25 00 30 40 00", "mov", "eax, [00403000]", 7},  // no base, no index: absolute
      {"8b 45 80", "mov", "eax, [ebp-80]", 3},
      {"8b 80 00 00 00 00", "mov", "eax, [eax]", 6},
      {"8b 80 00 00 00 80", "mov", "eax, [eax-80000000]", 6},
      {"8b 85 10 00 00 00", "mov", "eax, [ebp+00000010]", 6},
      {"67 8b 46 08", "mov", "eax, [bp+08]", 4},
      {"67 8b 06 34 12", "mov", "eax, [1234]", 5},
      {"67 8b 80 00 01", "mov", "eax, [bx+si+0100]", 5},
      {"67 67 8b 00", "mov", "eax, [eax]", 4},
  });
}

TEST_F(DecoderTest, AbsoluteAndOffsetOperandsShowNamesDifferently) {
  debuggee().names[0x00403000] = u"counter";
  expectGoldens({
      {"a1 00 30 40 00", "mov", "eax, [counter ( 00403000 )]", 5},
      {"8b 05 00 30 40 00", "mov", "eax, [counter (00403000)]", 6},
      // A base or an index makes the displacement relative: no lookup.
      {"8b 04 85 00 30 40 00", "mov", "eax, [eax*4+00403000]", 7},
  });
}

TEST_F(DecoderTest, ImmediatesCarryDecimalNotes) {
  expectGoldens({
      {"6a 20", "push", "20 (32)", 2},
      {"6a 21", "push", "21 (33 '!')", 2},
      {"6a 09", "push", "09", 2},
      {"6a 7e", "push", "7e (126 '~')", 2},
      {"6a 7f", "push", "7f (127)", 2},
      {"6a ff", "push", "ff (-1)", 2},
      {"6a 0a", "push", "0a (10)", 2},
      {"68 00 00 00 80", "push", "80000000 (-2147483648)", 5},
      {"66 68 41 00", "push", "0041 (65 'A')", 4},
  });
}

TEST_F(DecoderTest, ImmediateWithANameShowsItFirst) {
  debuggee().names[0x00403000] = u"table";
  expectGoldens({{"68 00 30 40 00", "push", "table : 00403000 (4206592)", 5}});
}

TEST_F(DecoderTest, BranchTargetsAndDirectionMarks) {
  expectGoldens({{"eb fe", "jmp", "00401000 $", 2}}, 0x00401000);
  expectGoldens({{"e8 f6 ff ff ff", "call", "00401000 \u2191", 5}}, 0x00401005);
  expectGoldens({{"e8 fb ff 0f 00", "call", "00501005 \u2193\u2193", 5}}, 0x00401005);
  expectGoldens({{"e9 00 f0 ff ff", "jmp", "00400005 \u2191", 5}}, 0x00401000);
  expectGoldens({{"e9 fb ef ff ff", "jmp", "00400000 \u2191", 5}}, 0x00401000);
  expectGoldens({{"e9 fa ef ff ff", "jmp", "003fffff \u2191\u2191", 5}}, 0x00401000);
  expectGoldens({{"eb 10", "jmp", "00401012 \u2193", 2}}, 0x00401000);
  expectGoldens({{"67 e8 00 01", "call", "00401104 \u2193", 4}}, 0x00401000);
}

TEST_F(DecoderTest, BranchTargetWithAName) {
  debuggee().names[0x00401000] = u"main";
  expectGoldens({{"e8 f6 ff ff ff", "call", "main (00401000) \u2191", 5}}, 0x00401005);
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
