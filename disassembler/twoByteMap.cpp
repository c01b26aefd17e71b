// The map of the opcodes behind the 0Fh escape, in order of the second
// opcode byte, sixteen entries a row.
#include "disassembler/opcodeEntry.h"
#include "disassembler/opcodeTables.h"

namespace zrk::opcodeLens {

namespace {

using F = Form;
using K = SizeKeyword;

constexpr OpcodeEntry mmx(std::u16string_view mnemonic) { return {mnemonic, F::regRm, K::qword}; }

constexpr OpcodeMap map{{
    // 0F 0x
    {u"", F::group6}, {u"", F::group7}, {u"lar", F::regRm}, {u"lsl", F::regRm},
    {u"???"}, {u"syscall"}, {u"clts"}, {u"???"},
    {u"invd"}, {u"wbinvd"}, {u"???"}, {u"ud2"},
    {u"???"}, {u"prefetch", F::prefetchAmd}, {u"femms"}, {u"", F::threeDNow, K::qword},
    // 0F 1x
    {u"mov", F::scalarRegRm}, {u"mov", F::scalarRmReg}, {u"mov", F::movLowHigh, K::none, u"h", u"lps"},
    {u"movlps", F::rmReg},
    {u"unpcklps", F::regRm}, {u"unpckhps", F::regRm}, {u"mov", F::movLowHigh, K::none, u"l", u"hps"},
    {u"movhps", F::rmReg},
    {u"prefetch", F::prefetchHint}, {u"???", F::unknownRm}, {u"???", F::unknownRm},
    {u"???", F::unknownRm}, {u"???", F::unknownRm}, {u"???", F::unknownRm}, {u"???", F::unknownRm},
    {u"???", F::unknownRm},
    // 0F 2x: every entry consumes its ModRM byte
    {u"mov", F::rmControl}, {u"mov", F::rmDebug}, {u"mov", F::controlRm}, {u"mov", F::debugRm},
    {u"mov", F::rmTest}, {u"mov???", F::modRmOnly}, {u"mov", F::testRm}, {u"mov???", F::modRmOnly},
    {u"movaps", F::regRm}, {u"movaps", F::rmReg}, {u"cvtpi2", F::scalarRegRm, K::qword},
    {u"movntps", F::rmReg},
    {u"cvttps2pi", F::regRm}, {u"cvtps2pi", F::regRm}, {u"ucomiss", F::regRm}, {u"comiss", F::regRm},
    // 0F 3x
    {u"wrmsr"}, {u"rdtsc"}, {u"rdmsr"}, {u"rdpmc"}, {u"sysenter"}, {u"sysexit"}, {u"???"}, {u"???"},
    {u"???", F::threeByteMap}, {u"???"}, {u"???", F::threeByteMapImm8}, {u"???"},
    {u"???"}, {u"???"}, {u"???"}, {u"???"},
    // 0F 4x
    {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm},
    {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm},
    {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm},
    {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm},
    {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm}, {u"cmov", F::conditionalRegRm},
    {u"cmov", F::conditionalRegRm},
    // 0F 5x
    {u"movmskps", F::regRm}, {u"sqrt", F::scalarRegRm}, {u"rsqrt", F::scalarRegRm},
    {u"rcp", F::scalarRegRm},
    {u"andps", F::regRm}, {u"andnps", F::regRm}, {u"orps", F::regRm}, {u"xorps", F::regRm},
    {u"add", F::scalarRegRm}, {u"mul", F::scalarRegRm}, {u"???", F::scalarRegRm},
    {u"???", F::scalarRegRm},
    {u"sub", F::scalarRegRm}, {u"min", F::scalarRegRm}, {u"div", F::scalarRegRm},
    {u"max", F::scalarRegRm},
    // 0F 6x
    mmx(u"punpcklbw"), mmx(u"punpcklwd"), mmx(u"punpckldq"), mmx(u"packsswb"),
    mmx(u"pcmpgtb"), mmx(u"pcmpgtw"), mmx(u"pcmpgtd"), mmx(u"packuswb"),
    mmx(u"punpckhbw"), mmx(u"punpckhwd"), mmx(u"punpckhdq"), mmx(u"packssdw"),
    mmx(u"???"), mmx(u"???"), {u"movd", F::regRm}, mmx(u"movq"),
    // 0F 7x
    {u"pshufw", F::regRmImm8, K::qword}, {u"", F::mmxShift, K::none, u"w"},
    {u"", F::mmxShift, K::none, u"d"}, {u"", F::mmxShift, K::none, u"q"},
    mmx(u"pcmpeqb"), mmx(u"pcmpeqw"), mmx(u"pcmpeqd"), {u"emms"},
    mmx(u"???"), mmx(u"???"), mmx(u"???"), mmx(u"???"),
    mmx(u"???"), mmx(u"???"), {u"movd", F::rmReg, K::qword}, {u"movq", F::rmReg},
    // 0F 8x
    {u"j", F::conditionalRel}, {u"j", F::conditionalRel}, {u"j", F::conditionalRel},
    {u"j", F::conditionalRel}, {u"j", F::conditionalRel}, {u"j", F::conditionalRel},
    {u"j", F::conditionalRel}, {u"j", F::conditionalRel}, {u"j", F::conditionalRel},
    {u"j", F::conditionalRel}, {u"j", F::conditionalRel}, {u"j", F::conditionalRel},
    {u"j", F::conditionalRel}, {u"j", F::conditionalRel}, {u"j", F::conditionalRel},
    {u"j", F::conditionalRel},
    // 0F 9x
    {u"set", F::conditionalSet}, {u"set", F::conditionalSet}, {u"set", F::conditionalSet},
    {u"set", F::conditionalSet}, {u"set", F::conditionalSet}, {u"set", F::conditionalSet},
    {u"set", F::conditionalSet}, {u"set", F::conditionalSet}, {u"set", F::conditionalSet},
    {u"set", F::conditionalSet}, {u"set", F::conditionalSet}, {u"set", F::conditionalSet},
    {u"set", F::conditionalSet}, {u"set", F::conditionalSet}, {u"set", F::conditionalSet},
    {u"set", F::conditionalSet},
    // 0F Ax
    {u"push", F::fixedOperand, K::none, u"fs"}, {u"pop", F::fixedOperand, K::none, u"fs"},
    {u"cpuid"}, {u"bt", F::rmReg},
    {u"shld", F::rmRegImm8}, {u"shld", F::rmRegCl}, {u"???"}, {u"???"},
    {u"push", F::fixedOperand, K::none, u"gs"}, {u"pop", F::fixedOperand, K::none, u"gs"},
    {u"rsm"}, {u"bts", F::rmReg},
    {u"shrd", F::rmRegImm8}, {u"shrd", F::rmRegCl}, {u"", F::group15}, {u"imul", F::regRm},
    // 0F Bx
    {u"cmpxchg", F::rmRegW}, {u"cmpxchg", F::rmRegW}, {u"lss", F::regRm, K::far}, {u"btr", F::rmReg},
    {u"lfs", F::regRm, K::far}, {u"lgs", F::regRm, K::far}, {u"movzx", F::movExtendByte},
    {u"movzx", F::movExtendWord},
    {u"", F::populationCount, K::none, u"???", u"popcnt"}, {u"invalid opcode"}, {u"", F::group8},
    {u"btc", F::rmReg},
    {u"", F::bitScan, K::none, u"bsf", u"tzcnt"}, {u"", F::bitScan, K::none, u"bsr", u"lzcnt"},
    {u"movsx", F::movExtendByte},
    {u"movsx", F::movExtendWord},
    // 0F Cx
    {u"xadd", F::rmRegW}, {u"xadd", F::rmRegW}, {u"cmp", F::sseCompare}, {u"???"},
    {u"pinsrw", F::regRmImm8, K::word}, {u"pextrw", F::regRmImm8, K::qword},
    {u"shufps", F::regRmImm8}, {u"", F::cmpxchg8b, K::qword, u"cmpxchg8b"},
    {u"bswap", F::opcodeRegister}, {u"bswap", F::opcodeRegister}, {u"bswap", F::opcodeRegister},
    {u"bswap", F::opcodeRegister}, {u"bswap", F::opcodeRegister}, {u"bswap", F::opcodeRegister},
    {u"bswap", F::opcodeRegister}, {u"bswap", F::opcodeRegister},
    // 0F Dx
    mmx(u"???"), mmx(u"psrlw"), mmx(u"psrld"), mmx(u"psrlq"),
    mmx(u"???"), mmx(u"pmullw"), mmx(u"???"), mmx(u"pmovmskb"),
    mmx(u"psubusb"), mmx(u"psubusw"), mmx(u"pminub"), mmx(u"pand"),
    mmx(u"paddusb"), mmx(u"paddusw"), mmx(u"pmaxub"), mmx(u"pandn"),
    // 0F Ex
    mmx(u"pavgb"), mmx(u"psraw"), mmx(u"psrad"), mmx(u"pavgw"),
    mmx(u"pmulhuw"), mmx(u"pmulhw"), mmx(u"???"), {u"movntq", F::rmReg},
    mmx(u"psubsb"), mmx(u"psubsw"), mmx(u"pminsw"), mmx(u"por"),
    mmx(u"paddsb"), mmx(u"paddsw"), mmx(u"pmaxsw"), mmx(u"pxor"),
    // 0F Fx
    mmx(u"???"), mmx(u"psllw"), mmx(u"pslld"), mmx(u"psllq"),
    mmx(u"???"), mmx(u"pmaddwd"), mmx(u"psadbw"), mmx(u"maskmovq"),
    mmx(u"psubb"), mmx(u"psubw"), mmx(u"psubd"), mmx(u"???"),
    mmx(u"paddb"), mmx(u"paddw"), mmx(u"paddd"), {u"ud"},
}};

// A row with a missing or extra entry shifts every opcode after it.
static_assert(map[0x0F].form == F::threeDNow && map[0x2F].mnemonic == u"comiss" &&
              map[0x4F].form == F::conditionalRegRm && map[0x7F].mnemonic == u"movq" &&
              map[0xAF].mnemonic == u"imul" && map[0xCF].mnemonic == u"bswap" &&
              map[0xBC].text == u"bsf" && map[0xFF].mnemonic == u"ud");

}  // namespace

const OpcodeMap& twoByteMap() { return map; }

void decodeTwoByteOpcode(InstructionDecoder& decoder) {
  uint8_t opcode = decoder.readByte();
  applyOpcodeEntry(decoder, map[opcode], opcode);
}

}  // namespace zrk::opcodeLens
