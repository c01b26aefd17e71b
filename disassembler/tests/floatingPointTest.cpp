// The x87 escapes.
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

TEST_F(DecoderTest, FloatingPointMemoryForms) {
  expectGoldens({
      {"dd 45 f8", "fld", "qword ptr [ebp-08]", 3},
      {"d9 5d fc", "fstp", "dword ptr [ebp-04]", 3},
      {"db 7d f0", "fstp", "tword ptr [ebp-10]", 3},
      {"df 6d f0", "fild", "qword ptr [ebp-10]", 3},
      {"de 45 08", "fiadd", "word ptr [ebp+08]", 3},
      {"d9 7d fe", "fstcw", "[ebp-02]", 3},
      {"d8 08", "fmul", "dword ptr [eax]", 2},
      {"dc 20", "fsub", "qword ptr [eax]", 2},
      {"da 00", "fiadd", "dword ptr [eax]", 2},
      {"d9 08", "???", "[eax]", 2},
      {"dd 8d 00 01 00 00", "???", "[ebp+00000100]", 6},
      {"dd 38", "fstsw", "[eax]", 2},
      {"df 20", "fbld", "tword ptr [eax]", 2},
      {"df 38", "fistp", "qword ptr [eax]", 2},
      {"66 d9 00", "fld", "dword ptr [eax]", 3},
      {"67 dd 46 f8", "fld", "qword ptr [bp-08]", 4},
      {"64 dd 00", "fld", "qword ptr fs:[eax]", 3},
  });
}

TEST_F(DecoderTest, FloatingPointRegisterForms) {
  expectGoldens({
      {"d8 c1", "fadd", "st, st(1)", 2},
      {"dc c1", "fadd", "st(1), st", 2},
      {"d8 c0", "fadd", "st, st", 2},
      {"d9 c9", "fxch", "st, st(1)", 2},
      {"d9 c0", "fld", "st, st", 2},
      {"d9 e8", "fld1", "", 2},
      {"d9 ee", "fldz", "", 2},
      {"d9 e2", "???", "", 2},
      {"d9 d0", "fnop", "", 2},
      {"d9 d8", "???", "", 2},
      {"d9 fa", "fsqrt", "", 2},
      {"d9 ff", "fcos", "", 2},
      {"da c1", "fcmovb", "st, st(1)", 2},
      {"da d9", "fcmovu", "st, st(1)", 2},
      {"da e9", "fucompp", "st, st(1)", 2},
      {"da e8", "???", "st, st", 2},
      {"db c1", "fcmovnb", "st, st(1)", 2},
      {"db e9", "fucomi", "st, st(1)", 2},
      {"db e2", "fclex", "", 2},
      {"db e3", "finit", "", 2},
      {"db e4", "???", "", 2},
      {"dc d1", "???", "", 2},
      {"dc e9", "fsub", "st(1), st", 2},
      {"dc e1", "fsubr", "st(1), st", 2},
      {"dd c1", "ffree", "st(1)", 2},
      {"dd d8", "fstp", "st", 2},
      {"dd e1", "fucom", "st(1), st", 2},
      {"dd e9", "fucomp", "st(1)", 2},
      {"dd f1", "???", "", 2},
      {"de c1", "fadd", "st(1), st", 2},
      {"de d9", "fcompp", "", 2},
      {"de d1", "???", "", 2},
      {"df e0", "fstsw", "ax", 2},
      {"df e9", "fucomip", "st, st(1)", 2},
      {"df f1", "fcomip", "st, st(1)", 2},
      {"df c1", "???", "st, st(1)", 2},
  });
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
