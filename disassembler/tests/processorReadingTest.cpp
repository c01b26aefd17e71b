// Where the debugger's vocabulary would show a different length or a
// different instruction than the processor executes, the decoder follows
// the processor. Each row gives the line objdump -M intel prints for the
// same bytes.
#include "disassembler/tests/decoderTestSupport.h"

namespace zrk::opcodeLens::testing {
namespace {

TEST_F(DecoderTest, ThirtyTwoBitCodeAsTheProcessorReadsIt) {
  expectGoldens({
      {"0f 20 05", "mov", "ebp, cr0", 3},       // mov ebp,cr0: never a memory operand
      {"0f 22 d8", "mov", "cr3, eax", 3},       // mov cr3,eax
      {"0f 21 7d", "mov", "ebp, dr7", 3},       // mov ebp,db7
      {"0f 23 00", "mov", "dr0, eax", 3},       // mov db0,eax
      {"f3 0f bc c1", "tzcnt", "eax, ecx", 4},  // tzcnt eax,ecx
      {"f3 0f bd 45 f8", "lzcnt", "eax, [ebp-08]", 5},  // lzcnt eax,DWORD PTR [ebp-0x8]
      {"f3 0f b8 c1", "popcnt", "eax, ecx", 4},         // popcnt eax,ecx
      {"66 f3 0f bc c1", "tzcnt", "ax, cx", 5},         // tzcnt ax,cx
      {"0f 01 d0", "xgetbv", "", 3},                    // xgetbv
      {"0f 01 f9", "rdtscp", "", 3},                    // rdtscp
      {"0f 01 d5", "xend", "", 3},                      // xend
      {"0f c7 f0", "rdrand", "eax", 3},                 // rdrand eax
      {"66 0f c7 f9", "rdseed", "cx", 4},               // rdseed cx
      {"0f c7 0e", "cmpxchg8b", "qword ptr [esi]", 3},  // cmpxchg8b QWORD PTR [esi]
      {"0f 05", "syscall", "", 2},                      // syscall
      {"f1", "int1", "", 1},                            // int1
      {"0f 1f 00", "???", "[eax]", 3},                  // nop DWORD PTR [eax]
      {"0f 38 f0 07", "???", "eax, [edi]", 4},          // movbe eax,DWORD PTR [edi]
      {"66 0f 3a 0f d1 01", "???", "dx, cx, 01", 6},    // palignr xmm2,xmm1,0x1
  });
}

TEST_F(DecoderTest, SixtyFourBitCodeAsTheProcessorReadsIt) {
  expectGoldens(
      {
          {"67 89 16", "mov", "[esi], edx", 3},             // mov DWORD PTR [esi],edx
          {"67 48 8b 45 f8", "mov", "rax, [ebp-08]", 5},    // mov rax,QWORD PTR [ebp-0x8]
          {"67 8b 04 8d 00 10 00 00", "mov", "eax, [ecx*4+00001000]", 8},  // [ecx*4+0x1000]
          {"0f 20 05", "mov", "rbp, cr0", 3},               // mov rbp,cr0
          {"0f 22 d8", "mov", "cr3, rax", 3},               // mov cr3,rax
          {"40 84 f6", "test", "sil, sil", 3},              // test sil,sil
          {"40 88 f0", "mov", "al, sil", 3},                // mov al,sil
          {"48 88 e7", "mov", "dil, spl", 3},               // mov dil,spl
          {"40 0f 94 c5", "setz", "bpl", 4},                // sete bpl
          {"88 f0", "mov", "al, dh", 2},                    // mov al,dh: no REX, no sil
          {"ff d6", "call", "rsi", 2},                      // call rsi
          {"ff e0", "jmp", "rax", 2},                       // jmp rax
          {"ff f6", "push", "rsi", 2},                      // push rsi
          {"ff 10", "call", "dword ptr [eax]", 2},          // call QWORD PTR [rax]: the keyword stays
          {"48 0f bf c9", "movsx", "rcx, cx", 4},           // movsx rcx,cx
          {"48 0f b7 c1", "movzx", "rax, cx", 4},           // movzx rax,cx
          {"48 0f bf 45 f8", "movsx", "rax, word ptr [rbp-08]", 5},  // movsx rax,WORD PTR [rbp-0x8]
          {"f3 48 0f bc c0", "tzcnt", "rax, rax", 5},       // tzcnt rax,rax
          {"f3 48 0f b8 c1", "popcnt", "rax, rcx", 5},      // popcnt rax,rcx
          {"f3 48 0f 10 c1", "movss", "xmm0, xmm1", 5},     // movss xmm0,xmm1 (REX.W ignored)
          {"48 0f c7 f8", "rdseed", "rax", 4},              // rdseed rax
          {"0f 05", "syscall", "", 2},                      // syscall
          {"48 b8 78 56 34 12 00 00 00 00", "mov", "rax, 0000000012345678 (305419896)", 10},  // movabs rax,0x12345678
          {"48 a1 00 30 40 00 00 00 00 00", "mov", "rax, [0000000000403000]", 10},  // movabs rax,ds:0x403000
          {"67 a1 00 30 40 00", "mov", "eax, [00403000]", 6},  // addr32 mov eax,ds:0x403000
          {"66 48 81 c0 10 00 00 00", "add", "rax, 0000000000000010 (16)", 8},  // data16 add rax,0x10
          {"0f 1f 44 00 00", "???", "[eax+eax]", 5},        // nop DWORD PTR [rax+rax*1+0x0]
          {"f3 0f 1e fa", "???", "xmm2", 4},                // endbr64
          {"66 0f 38 00 c1", "???", "ax, cx", 5},           // pshufb xmm0,xmm1
      },
      0x0000000140001000ull, longModeFlag);
}

}  // namespace
}  // namespace zrk::opcodeLens::testing
