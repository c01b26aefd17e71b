// The map behind the 0Fh escape.
#include "disassembler/nameTables.h"
#include "disassembler/opcodeEntry.h"
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

TEST(TwoByteMap, RowsAreInOpcodeOrder) {
  const OpcodeMap& map = twoByteMap();
  ASSERT_EQ(map.size(), 256u);
  EXPECT_EQ(map[0x06].mnemonic, u"clts");
  EXPECT_EQ(map[0x31].mnemonic, u"rdtsc");
  EXPECT_EQ(map[0x60].mnemonic, u"punpcklbw");
  EXPECT_EQ(map[0xA2].mnemonic, u"cpuid");
  EXPECT_EQ(map[0xB9].mnemonic, u"invalid opcode");
  EXPECT_EQ(map[0xD5].mnemonic, u"pmullw");
  EXPECT_EQ(map[0xEF].mnemonic, u"pxor");
  EXPECT_EQ(map[0xFE].mnemonic, u"paddd");
}

TEST(TwoByteMap, ThreeDNowSuffixesAscend) {
  for (size_t i = 1; i < threeDNowNames.size(); ++i)
    EXPECT_LT(threeDNowNames[i - 1].suffix, threeDNowNames[i].suffix);
}

TEST_F(DecoderTest, ScalarPrefixNamesSseRegisters) {
  expectGoldens({
      {"f3 0f 10 c1", "movss", "xmm0, xmm1", 4},
      {"f2 0f 10 c1", "movsd", "xmm0, xmm1", 4},
      {"f2 0f 58 45 f8", "addsd", "xmm0, [ebp-08]", 5},
      {"0f 58 c1", "addps", "eax, ecx", 3},
      {"f2 0f 51 c1", "sqrtsd", "xmm0, xmm1", 4},
      {"f3 0f c2 c1 01", "cmpltss", "xmm0, xmm1", 5},
      {"0f c2 c1 02", "cmpleps", "eax, ecx", 4},
      {"0f 5a c1", "???ps", "eax, ecx", 3},
      {"0f 2a c1", "cvtpi2ps", "eax, ecx", 3},
      {"f3 0f 2a 00", "cvtpi2ss", "xmm0, qword ptr [eax]", 4},
      {"0f 28 c1", "movaps", "eax, ecx", 3},
      {"0f 29 00", "movaps", "[eax], eax", 3},
      {"0f 12 c1", "movhlps", "eax, ecx", 3},
      {"0f 12 00", "movlps", "eax, [eax]", 3},
      {"0f 16 c1", "movlhps", "eax, ecx", 3},
      {"0f 16 00", "movhps", "eax, [eax]", 3},
      {"0f c6 c1 1b", "shufps", "eax, ecx, 1b (27)", 4},
  });
}

TEST_F(DecoderTest, SystemAndBitInstructions) {
  expectGoldens({
      {"0f af c1", "imul", "eax, ecx", 3},
      {"0f bc c1", "bsf", "eax, ecx", 3},
      {"0f bd c1", "bsr", "eax, ecx", 3},
      {"0f a5 c2", "shld", "edx, eax, cl", 3},
      {"0f a4 c2 04", "shld", "edx, eax, 04", 4},
      {"0f ae 55 f8", "ldmxcsr", "[ebp-08]", 4},
      {"0f ae e8", "???", "eax", 3},
      {"0f b9", "invalid opcode", "", 2},
      {"0f 1f 00", "???", "[eax]", 3},
      {"0f 38 00", "???", "eax, [eax]", 4},
      {"0f 84 00 00 00 00", "jz", "00401006 \u2193", 6},
      {"66 0f 84 00 00", "jz", "00401007 \u2193", 7},
      {"67 0f 84 00 00", "jz", "00401005 \u2193", 5},
      {"0f 94 c0", "setz", "al", 3},
      {"0f 9f 00", "setg", "[eax]", 3},
      {"0f 44 c1", "cmovz", "eax, ecx", 3},
      {"0f b6 45 f8", "movzx", "eax, byte ptr [ebp-08]", 4},
      {"0f b7 c1", "movzx", "eax, cx", 3},
      {"0f bf 45 f8", "movsx", "eax, word ptr [ebp-08]", 4},
      {"0f ba e0 05", "bt", "eax, 05", 4},
      {"0f ba 20 05", "bt", "dword ptr [eax], 05", 4},
      {"0f ba c0 05", "???psra", "eax, 05", 4},
      {"0f ba c8 05", "???", "eax, 05", 4},
      {"0f c7 08", "cmpxchg8b", "qword ptr [eax]", 3},
      {"0f c7 00", "cmpxchg8b???", "qword ptr [eax]", 3},
      {"0f c1 c1", "xadd", "ecx, eax", 3},
      {"0f b0 0a", "cmpxchg", "[edx], cl", 3},
      {"0f b2 00", "lss", "eax, far ptr [eax]", 3},
      {"0f cb", "bswap", "ebx", 2},
      {"0f a0", "push", "fs", 2},
      {"0f a9", "pop", "gs", 2},
      {"0f a2", "cpuid", "", 2},
      {"0f 31", "rdtsc", "", 2},
      {"0f 34", "sysenter", "", 2},
      {"0f 0b", "ud2", "", 2},
  });
}

TEST_F(DecoderTest, DescriptorAndControlRegisters) {
  expectGoldens({
      {"0f 00 c0", "sldt", "ax", 3},
      {"0f 00 f0", "???", "", 3},
      {"0f 01 10", "lgdt", "[eax]", 3},
      {"0f 01 e0", "smsw", "ax", 3},
      {"0f 01 e8", "???", "", 3},  // a register form of group 7 without a name
      {"0f 02 c1", "lar", "eax, ecx", 3},
      {"0f 20 c0", "mov", "eax, cr0", 3},
      {"0f 21 c8", "mov", "eax, dr1", 3},
      {"0f 22 d8", "mov", "cr3, eax", 3},
      {"0f 23 f8", "mov", "dr7, eax", 3},
      {"0f 24 f0", "mov", "eax, tr6", 3},
      {"0f 24 f8", "mov", "eax, tr7", 3},
      {"0f 24 c0", "mov???", "eax, tr6", 3},
      {"0f 26 f8", "mov", "tr7, eax", 3},
      {"0f 25 c0", "mov???", "", 3},
      {"0f 27 00", "mov???", "", 3},
  });
}

TEST_F(DecoderTest, PrefetchAndThreeDNow) {
  expectGoldens({
      {"0f 18 00", "prefetchnta", "[eax]", 3},
      {"0f 18 08", "prefetcht0", "[eax]", 3},
      {"0f 18 20", "prefetch???", "[eax]", 3},
      {"0f 0d 00", "prefetch", "[eax]", 3},
      {"0f 0d 08", "prefetchw", "[eax]", 3},
      {"0f 0d 10", "prefetch???", "[eax]", 3},
      {"0f 0f c1 b4", "pfmul", "eax, ecx", 4},
      {"0f 0f 45 f8 9e", "pfadd", "eax, qword ptr [ebp-08]", 5},
      {"0f 0f c1 00", "???", "eax, ecx", 4},
      {"0f 0e", "femms", "", 2},
  });
}

TEST_F(DecoderTest, MmxInstructions) {
  expectGoldens({
      {"0f 71 d0 04", "psrlw", "eax, 04", 4},
      {"0f 72 e0 04", "psrad", "eax, 04", 4},
      {"0f 73 f0 04", "psllq", "eax, 04", 4},
      {"0f 73 e0 04", "???psraq", "eax, 04", 4},
      {"0f 71 00 04", "??????w", "eax, 04", 4},
      {"0f 6e c1", "movd", "eax, ecx", 3},
      {"0f 6e 00", "movd", "eax, [eax]", 3},
      {"0f 6f 00", "movq", "eax, qword ptr [eax]", 3},
      {"0f 7e 00", "movd", "qword ptr [eax], eax", 3},
      {"0f 7f 00", "movq", "[eax], eax", 3},
      {"0f e7 00", "movntq", "[eax], eax", 3},
      {"0f 6c 00", "???", "eax, qword ptr [eax]", 3},
      {"0f d9 c1", "psubusw", "eax, ecx", 3},
      {"0f ef c0", "pxor", "eax, eax", 3},
      {"0f 70 c1 1b", "pshufw", "eax, ecx, 1b (27)", 4},
      {"0f c4 00 03", "pinsrw", "eax, word ptr [eax], 03", 4},
      {"0f c5 c1 03", "pextrw", "eax, ecx, 03", 4},
      {"0f 77", "emms", "", 2},
      {"0f ff", "ud", "", 2},
  });
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
