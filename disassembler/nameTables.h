// The name tables every part of the decoder shares: register names by their
// 3-bit encoding, condition codes, and the operation names of the groups
// whose member is chosen by the ModRM reg field. An empty entry has no name.
#pragma once

#include <array>
#include <string_view>

namespace zrk::opcodeLens {

using NameTable8 = std::array<std::u16string_view, 8>;

inline constexpr NameTable8 byteRegisterNames{u"al", u"cl", u"dl", u"bl", u"ah", u"ch", u"dh", u"bh"};
// Byte registers 4 to 7 under a REX prefix.
inline constexpr std::array<std::u16string_view, 4> rexByteRegisterNames{u"spl", u"bpl", u"sil", u"dil"};
inline constexpr NameTable8 wordRegisterNames{u"ax", u"cx", u"dx", u"bx", u"sp", u"bp", u"si", u"di"};
inline constexpr NameTable8 dwordRegisterNames{u"eax", u"ecx", u"edx", u"ebx",
                                               u"esp", u"ebp", u"esi", u"edi"};
inline constexpr NameTable8 qwordRegisterNames{u"rax", u"rcx", u"rdx", u"rbx",
                                               u"rsp", u"rbp", u"rsi", u"rdi"};
inline constexpr NameTable8 segmentRegisterNames{u"es", u"cs", u"ss", u"ds", u"fs", u"gs", u"", u""};
inline constexpr NameTable8 controlRegisterNames{u"cr0", u"cr1", u"cr2", u"cr3",
                                                 u"cr4", u"cr5", u"cr6", u"cr7"};
inline constexpr NameTable8 debugRegisterNames{u"dr0", u"dr1", u"dr2", u"dr3",
                                               u"dr4", u"dr5", u"dr6", u"dr7"};
inline constexpr NameTable8 wordAddressForms{u"bx+si", u"bx+di", u"bp+si", u"bp+di",
                                             u"si",    u"di",    u"bp",    u"bx"};

// Condition codes by the low nibble of jcc, setcc and cmovcc opcodes.
inline constexpr std::array<std::u16string_view, 16> conditionCodes{
    u"o", u"no", u"b", u"nb", u"z", u"nz", u"be", u"a",
    u"s", u"ns", u"pe", u"po", u"l", u"ge", u"le", u"g"};

// Group 1 and the arithmetic rows 00h-3Fh.
inline constexpr NameTable8 arithmeticNames{u"add", u"or", u"adc", u"sbb", u"and", u"sub", u"xor", u"cmp"};

// Group 2; reg 6 has no name.
inline constexpr NameTable8 shiftGroupNames{u"rol", u"ror", u"rcl", u"rcr", u"shl", u"shr", u"", u"sar"};

}  // namespace zrk::opcodeLens

namespace zrk::opcodeLens {

inline constexpr NameTable8 group6Names{u"sldt", u"str", u"lldt", u"ltr", u"verr", u"verw", u"", u""};
inline constexpr NameTable8 group7Names{u"sgdt", u"sidt", u"lgdt", u"lidt", u"smsw", u"", u"lmsw", u""};
inline constexpr NameTable8 group15Names{u"fxsave", u"fxrstor", u"ldmxcsr", u"stmxcsr", u"", u"", u"", u""};
inline constexpr NameTable8 prefetchHints{u"nta", u"t0", u"t1", u"t2", u"", u"", u"", u""};
inline constexpr NameTable8 sseComparePredicates{u"eq", u"lt", u"le", u"unord",
                                                 u"neq", u"nlt", u"nle", u"ord"};

// 0F 71-73 take entries 0-7 by reg, 0F BA entries 4-11.
inline constexpr std::array<std::u16string_view, 12> mmxAndBitShiftNames{
    u"", u"", u"psrl", u"", u"psra", u"", u"psll", u"", u"bt", u"bts", u"btr", u"btc"};

struct SuffixName {
  uint8_t suffix;
  std::u16string_view name;
};

// 3DNow! instructions by the byte that follows their operands.
inline constexpr std::array<SuffixName, 24> threeDNowNames{{
    {0x0C, u"pi2fw"},    {0x0D, u"pi2fd"},   {0x1C, u"pf2iw"},    {0x1D, u"pf2id"},
    {0x8A, u"pfnacc"},   {0x8E, u"pfpnacc"}, {0x90, u"pfcmpge"},  {0x94, u"pfmin"},
    {0x96, u"pfrcp"},    {0x97, u"pfrsqrt"}, {0x9A, u"pfsub"},    {0x9E, u"pfadd"},
    {0xA0, u"pfcmpgt"},  {0xA4, u"pfmax"},   {0xA6, u"pfrcpit1"}, {0xA7, u"pfrsqit1"},
    {0xAA, u"pfsubr"},   {0xAE, u"pfacc"},   {0xB0, u"pfcmpeq"},  {0xB4, u"pfmul"},
    {0xB6, u"pfrcpit2"}, {0xB7, u"pmulhrw"}, {0xBB, u"pswapd"},   {0xBF, u"pavgusb"},
}};

}  // namespace zrk::opcodeLens
