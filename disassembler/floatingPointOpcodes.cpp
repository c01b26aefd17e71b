// The x87 escapes D8h-DFh. Each reads one ModRM byte: a memory form (mod
// 0-2) named by escape and reg, with the size keyword of its entry, or a
// register form (mod 3) whose operands are stack registers.
#include "disassembler/nameTables.h"
#include "disassembler/opcodeTables.h"

namespace zrk::opcodeLens {

namespace {

using K = SizeKeyword;

struct MemoryForm {
  std::u16string_view mnemonic;
  SizeKeyword keyword;
};

using MemoryRow = std::array<MemoryForm, 8>;

constexpr MemoryRow arithmeticRow(std::array<std::u16string_view, 8> names, SizeKeyword keyword) {
  MemoryRow row{};
  for (size_t i = 0; i < 8; ++i) row[i] = {names[i], keyword};
  return row;
}

constexpr NameTable8 realArithmetic{u"fadd", u"fmul", u"fcom", u"fcomp", u"fsub", u"fsubr", u"fdiv", u"fdivr"};
constexpr NameTable8 integerArithmetic{u"fiadd", u"fimul", u"ficom", u"ficomp",
                                       u"fisub", u"fisubr", u"fidiv", u"fidivr"};
// Register forms of DC and DE; reg 2 and 3 have no name.
constexpr NameTable8 registerArithmetic{u"fadd", u"fmul", u"", u"", u"fsubr", u"fsub", u"fdivr", u"fdiv"};
// Register forms of DB.
constexpr NameTable8 conditionalMoves{u"fcmovnb", u"fcmovne", u"fcmovnbe", u"fcmovnu",
                                      u"",        u"fucomi",  u"fcomi",    u""};

// Memory forms by escape (D8h-DFh) and reg.
constexpr std::array<MemoryRow, 8> memoryForms{{
    arithmeticRow(realArithmetic, K::dword),
    {{{u"fld", K::dword}, {u"???", K::none}, {u"fst", K::dword}, {u"fstp", K::dword},
      {u"fldenv", K::none}, {u"fldcw", K::none}, {u"fstenv", K::none}, {u"fstcw", K::none}}},
    arithmeticRow(integerArithmetic, K::dword),
    {{{u"fild", K::dword}, {u"???", K::none}, {u"fist", K::dword}, {u"fistp", K::dword},
      {u"???", K::none}, {u"fld", K::tword}, {u"???", K::none}, {u"fstp", K::tword}}},
    arithmeticRow(realArithmetic, K::qword),
    {{{u"fld", K::qword}, {u"???", K::none}, {u"fst", K::qword}, {u"fstp", K::qword},
      {u"frstor", K::none}, {u"???", K::none}, {u"fsave", K::none}, {u"fstsw", K::none}}},
    arithmeticRow(integerArithmetic, K::word),
    {{{u"fild", K::word}, {u"???", K::none}, {u"fist", K::word}, {u"fistp", K::word},
      {u"fbld", K::tword}, {u"fild", K::qword}, {u"fbstp", K::tword}, {u"fistp", K::qword}}},
}};

// D9 E0-EF by the low nibble; empty entries are unknown.
constexpr std::array<std::u16string_view, 16> d9ConstantsRow{
    u"fchs", u"fabs", u"", u"", u"ftst", u"fxam", u"", u"",
    u"fld1", u"fldl2t", u"fldl2e", u"fldpi", u"fldlg2", u"fldln2", u"fldz", u""};
// D9 F0-FF by the low nibble.
constexpr std::array<std::u16string_view, 16> d9FunctionsRow{
    u"f2xm1", u"fyl2x", u"fptan", u"fpatan", u"fxtract", u"fprem1", u"fdecstp", u"fincstp",
    u"fprem", u"fyl2xp1", u"fsqrt", u"fsincos", u"frndint", u"fscale", u"fsin", u"fcos"};
// DA C0-DF by bits 4-3.
constexpr std::array<std::u16string_view, 4> fcmovConditions{u"b", u"e", u"be", u"u"};

enum class StackOperands { none, stI, stStI, stIst };

void appendStackOperands(InstructionDecoder& d, StackOperands operands, int i) {
  switch (operands) {
    case StackOperands::none: return;
    case StackOperands::stI: d.appendStackRegister(i); return;
    case StackOperands::stStI:
      d.appendStackRegister(0);
      d.appendSeparator();
      d.appendStackRegister(i);
      return;
    case StackOperands::stIst:
      d.appendStackRegister(i);
      d.appendSeparator();
      d.appendStackRegister(0);
      return;
  }
}

void decodeRegisterForm(InstructionDecoder& d, uint8_t escape, uint8_t modRm) {
  int reg = (modRm >> 3) & 7;
  int i = modRm & 7;
  std::u16string_view name;
  StackOperands operands = StackOperands::none;
  switch (escape) {
    case 0xD8:
      name = realArithmetic[reg];
      operands = StackOperands::stStI;
      break;
    case 0xD9:
      if (modRm < 0xC8) {
        name = u"fld";
        operands = StackOperands::stStI;
      } else if (modRm < 0xD0) {
        name = u"fxch";
        operands = StackOperands::stStI;
      } else if (modRm == 0xD0) {
        name = u"fnop";
      } else if (modRm >= 0xE0) {
        name = (modRm < 0xF0 ? d9ConstantsRow : d9FunctionsRow)[modRm & 15];
      }
      break;
    case 0xDA:
      operands = StackOperands::stStI;
      if (modRm < 0xE0) {
        d.appendMnemonic(u"fcmov");
        name = fcmovConditions[reg & 3];
      } else if (modRm == 0xE9) {
        name = u"fucompp";
      }
      break;
    case 0xDB:
      name = conditionalMoves[reg];
      if (!name.empty())
        operands = StackOperands::stStI;
      else if (modRm == 0xE2)
        name = u"fclex";
      else if (modRm == 0xE3)
        name = u"finit";
      break;
    case 0xDC:
      name = registerArithmetic[reg];
      if (!name.empty()) operands = StackOperands::stIst;
      break;
    case 0xDD:
      switch (reg) {
        case 0: name = u"ffree"; operands = StackOperands::stI; break;
        case 2: name = u"fst"; operands = StackOperands::stI; break;
        case 3: name = u"fstp"; operands = StackOperands::stI; break;
        case 4: name = u"fucom"; operands = StackOperands::stIst; break;
        case 5: name = u"fucomp"; operands = StackOperands::stI; break;
        default: break;
      }
      break;
    case 0xDE:
      name = registerArithmetic[reg];
      if (!name.empty())
        operands = StackOperands::stIst;
      else if (modRm == 0xD9)
        name = u"fcompp";
      break;
    case 0xDF:
      if (modRm == 0xE0) {
        d.appendMnemonic(u"fstsw");
        d.appendOperandText(u"ax");
        return;
      }
      operands = StackOperands::stStI;
      if (reg == 5) name = u"fucomip";
      if (reg == 6) name = u"fcomip";
      break;
    default:
      break;
  }
  d.appendMnemonic(name.empty() ? u"???" : name);
  appendStackOperands(d, operands, i);
}

}  // namespace

void decodeFloatingPointOpcode(InstructionDecoder& d, uint8_t escape) {
  uint8_t modRm = d.readByte();
  if ((modRm >> 6) == 3) {
    decodeRegisterForm(d, escape, modRm);
    return;
  }
  const MemoryForm& form = memoryForms[escape - 0xD8][(modRm >> 3) & 7];
  d.appendMnemonic(form.mnemonic);
  d.sizeKeyword = form.keyword;
  d.appendMemoryOperand(modRm);
}

}  // namespace zrk::opcodeLens
