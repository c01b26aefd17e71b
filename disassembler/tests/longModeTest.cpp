// x64 decoding: REX prefixes in the simplified form the debugger shows.
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

constexpr uint64_t base = 0x0000000140001000ull;

void expectLongMode(const std::vector<GoldenCase>& cases) { expectGoldens(cases, base, longModeFlag); }

TEST_F(DecoderTest, RexSelectsRegisterNames) {
  expectLongMode({
      {"48 8b 45 f8", "mov", "rax, [rbp-08]", 4},
      {"49 8b 00", "mov", "r8, [rax]", 3},  // REX.B renames the register operand, not the base
      {"4c 8b c1", "mov", "r8, r9", 3},    // REX.R renames every register operand
      {"8b 45 f8", "mov", "eax, [ebp-08]", 3},
      {"55", "push", "rbp", 1},
      {"41 55", "push", "r13", 2},
      {"66 41 89 c0", "mov", "r8w, r8w", 4},
      {"41 88 c0", "mov", "r8, r8", 3},
      {"48 31 c0", "xor", "rax, rax", 3},
  });
}

TEST_F(DecoderTest, AbsoluteDisplacementIsRelativeToTheInstruction) {
  expectLongMode({
      {"8b 05 10 00 00 00", "mov", "eax, [0000000140001016]", 6},
      {"8b 04 25 10 00 00 00", "mov", "eax, [0000000140001017]", 7},
  });
}

TEST_F(DecoderTest, LongModeImmediatesHaveThirtyTwoBitsButOne) {
  expectLongMode({
      {"48 c7 c0 ff ff ff ff", "mov", "rax, ffffffffffffffff (-1)", 7},
      {"48 b8 78 56 34 12 00 00 00 00", "mov", "rax, 0000000012345678 (305419896)", 10},
      {"48 b8 00 00 00 00 00 00 00 80", "mov", "rax, 8000000000000000 (-9223372036854775808)", 10},
  });
}

TEST_F(DecoderTest, LongModeBranchesPrintSixteenDigits) {
  expectLongMode({
      {"eb fe", "jmp", "0000000140001000 $", 2},
      {"e8 00 00 00 00", "call", "0000000140001005 \u2193", 5},
  });
}

TEST_F(DecoderTest, RexEndsThePrefixScan) {
  expectLongMode({
      {"48 66 90", "", "", 2},          // a size prefix after REX prints nothing
      {"48 26", "push", "es", 2},      // an override after REX is its column's push
      {"48 48 c0", "dec", "rax", 2},   // a second REX is dec
      {"48 f0", "", "", 2},
      {"f3 41 0f 10 c1", "movss", "xmm0, xmm1", 5},
      {"48 f3 0f 10 c1", "movss", "rax, rcx", 5},
      {"48 f3 f3", "???", "", 3},
      {"f3 48 a5", "repe movsd", "", 3},
      {"0f 1f 44 00 00", "???", "[eax+eax]", 5},
  });
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
