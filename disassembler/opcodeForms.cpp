// The engine that prints an entry of the opcode maps: one case per operand
// form. Every form reads its ModRM byte once, first, and prints all of that
// operand from it; settings it makes (`wide`, `operand32`, `sizeKeyword`,
// `rexW`) hold for the rest of the instruction.
#include "disassembler/nameTables.h"
#include "disassembler/opcodeEntry.h"
#include "disassembler/opcodeTables.h"

namespace zrk::opcodeLens {

namespace {

int regField(uint8_t modRm) { return (modRm >> 3) & 7; }
int modField(uint8_t modRm) { return modRm >> 6; }

// 3DNow! names indexed by the suffix byte; empty where there is none.
constexpr std::array<std::u16string_view, 256> threeDNowBySuffix = [] {
  std::array<std::u16string_view, 256> table{};
  for (const SuffixName& entry : threeDNowNames) table[entry.suffix] = entry.name;
  return table;
}();

std::u16string_view nameOrUnknown(std::u16string_view name) { return name.empty() ? u"???" : name; }

std::u16string_view scalarSuffix(const InstructionDecoder& d) {
  return d.scalarPrefix == 0xF2 ? u"sd" : d.scalarPrefix == 0xF3 ? u"ss" : u"ps";
}

// reg, r/m or r/m, reg from one ModRM byte.
void regThenRm(InstructionDecoder& d, uint8_t modRm) {
  d.appendRegister(regField(modRm));
  d.appendSeparator();
  d.appendModRmOperand(modRm);
}

void rmThenReg(InstructionDecoder& d, uint8_t modRm) {
  d.appendModRmOperand(modRm);
  d.appendSeparator();
  d.appendRegister(regField(modRm));
}

void setWordOperands(InstructionDecoder& d) {
  d.wide = true;
  d.operand32 = false;
}

// Group 2: the shift named by reg ("???" for reg 6), with the keyword by
// the w bit where the opcode has one.
uint8_t beginShift(InstructionDecoder& d, uint8_t opcode, bool keyword) {
  d.wide = (opcode & 1) != 0;
  if (keyword) d.sizeKeyword = d.wide ? SizeKeyword::wordOrDword : SizeKeyword::byte;
  uint8_t modRm = d.readByte();
  d.appendMnemonic(nameOrUnknown(shiftGroupNames[regField(modRm)]));
  d.appendModRmOperand(modRm);
  d.appendSeparator();
  return modRm;
}

void group1(InstructionDecoder& d, uint8_t opcode) {
  uint8_t modRm = d.readByte();
  d.appendMnemonic(arithmeticNames[regField(modRm)]);
  d.wide = opcode != 0x80;
  d.sizeKeyword = opcode == 0x80 ? SizeKeyword::byte : SizeKeyword::wordOrDword;
  d.appendModRmOperand(modRm);
  d.appendSeparator();
  if (opcode == 0x81)
    d.appendImmediate();
  else
    d.appendByteImmediate();
}

void group3(InstructionDecoder& d, uint8_t opcode) {
  static constexpr NameTable8 names{u"test", u"???", u"not", u"neg", u"mul", u"imul", u"div", u"idiv"};
  d.wide = (opcode & 1) != 0;
  d.sizeKeyword = d.wide ? SizeKeyword::wordOrDword : SizeKeyword::byte;
  uint8_t modRm = d.readByte();
  d.appendMnemonic(names[regField(modRm)]);
  d.appendModRmOperand(modRm);
  if (regField(modRm) == 0) {
    d.appendSeparator();
    d.appendImmediate();
  }
}

void group5(InstructionDecoder& d) {
  static constexpr NameTable8 names{u"inc", u"dec", u"call", u"call", u"jmp", u"jmp", u"push", u"???"};
  uint8_t modRm = d.readByte();
  int reg = regField(modRm);
  d.appendMnemonic(names[reg]);
  if (reg == 7) return;
  d.sizeKeyword = reg == 3 || reg == 5 ? SizeKeyword::far : SizeKeyword::wordOrDword;
  // In 64-bit code a near call, jmp or push through a register always
  // takes the whole 64-bit register, as push of row 5x does.
  if (modField(modRm) == 3 && (reg == 2 || reg == 4 || reg == 6)) d.rexW = d.rexW || d.longMode;
  d.appendModRmOperand(modRm);
}

// Group 7 with a register operand: reg 4 (smsw) and 6 (lmsw) take the
// register; the others are instructions of their own, named by the whole
// ModRM byte, without operands. The ones this table lacks are unknown.
std::u16string_view group7RegisterForm(uint8_t modRm) {
  switch (modRm) {
    case 0xC8: return u"monitor";
    case 0xC9: return u"mwait";
    case 0xD0: return u"xgetbv";
    case 0xD1: return u"xsetbv";
    case 0xD5: return u"xend";
    case 0xD6: return u"xtest";
    case 0xF8: return u"swapgs";
    case 0xF9: return u"rdtscp";
    default: return u"???";
  }
}

// tzcnt, lzcnt and popcnt: F3h selects them, not the SSE scalar forms, so
// their registers are general registers named by the REX byte alone.
void countBits(InstructionDecoder& d, std::u16string_view mnemonic) {
  d.appendMnemonic(mnemonic);
  d.undoScalarPrefixRule();
  regThenRm(d, d.readByte());
}

void mmxShift(InstructionDecoder& d, const OpcodeEntry& entry, uint8_t opcode) {
  uint8_t modRm = d.readByte();
  int reg = regField(modRm);
  std::u16string_view name = mmxAndBitShiftNames[reg];
  if (modField(modRm) != 3) d.appendMnemonic(u"???");
  if (opcode == 0x73 && reg == 4) d.appendMnemonic(u"???");
  if (name.empty()) d.appendMnemonic(u"???");
  d.appendMnemonic(name);
  d.appendMnemonic(entry.text);
  // Always the register numbered by rm: no memory operand is read.
  d.appendRegister(modRm & 7);
  d.appendSeparator();
  d.appendByteImmediate();
}

}  // namespace

void applyOpcodeEntry(InstructionDecoder& d, const OpcodeEntry& entry, uint8_t opcode) {
  d.appendMnemonic(entry.mnemonic);
  if (entry.keyword != SizeKeyword::none) d.sizeKeyword = entry.keyword;
  switch (entry.form) {
    case Form::none:
      return;
    case Form::fixedOperand:
      d.appendOperandText(entry.text);
      return;
    case Form::byteRegister:
      d.wide = false;
      d.appendRegister(entry.reg);
      return;
    case Form::rmReg:
      rmThenReg(d, d.readByte());
      return;
    case Form::regRm:
      regThenRm(d, d.readByte());
      return;
    case Form::rmRegW:
      d.wide = (opcode & 1) != 0;
      rmThenReg(d, d.readByte());
      return;
    case Form::regRmW:
      d.wide = (opcode & 1) != 0;
      regThenRm(d, d.readByte());
      return;
    case Form::accImmW:
      d.wide = (opcode & 1) != 0;
      d.appendAccumulator();
      d.appendSeparator();
      d.appendImmediate();
      return;
    case Form::pushPopRegister:
      d.rexW = d.longMode;
      [[fallthrough]];
    case Form::opcodeRegister:
      d.appendRegister(opcode & 7);
      return;
    case Form::xchgAccumulator:
      d.appendRegister(opcode & 7);
      d.appendSeparator();
      d.appendAccumulator();
      return;
    case Form::sizeSuffix:
      d.appendMnemonic(d.operand32 ? entry.text : entry.altText);
      return;
    case Form::sizeSuffixAcc:
      d.appendMnemonic(d.operand32 ? entry.text : entry.altText);
      d.appendAccumulator();
      return;
    case Form::stringOp:
      d.appendMnemonic((opcode & 1) == 0 ? u"b" : d.operand32 ? u"d" : u"w");
      return;
    case Form::immediate:
      d.wide = true;
      d.appendImmediate();
      return;
    case Form::byteImmediate:
      d.appendByteImmediate();
      return;
    case Form::regRmImm:
    case Form::regRmImm8: {
      regThenRm(d, d.readByte());
      d.appendSeparator();
      if (entry.form == Form::regRmImm)
        d.appendImmediate();
      else
        d.appendByteImmediate();
      return;
    }
    case Form::rmRegImm8:
      rmThenReg(d, d.readByte());
      d.appendSeparator();
      d.appendByteImmediate();
      return;
    case Form::rmRegCl:
      rmThenReg(d, d.readByte());
      d.appendOperandText(u", cl");
      return;
    case Form::arpl:
      setWordOperands(d);
      rmThenReg(d, d.readByte());
      return;
    case Form::conditionalRel8:
      d.appendMnemonic(conditionCodes[opcode & 15]);
      [[fallthrough]];
    case Form::rel8:
      d.wide = false;
      d.appendBranchTarget();
      return;
    case Form::conditionalRel:
      d.appendMnemonic(conditionCodes[opcode & 15]);
      [[fallthrough]];
    case Form::rel:
      d.wide = true;
      d.appendBranchTarget();
      return;
    case Form::conditionalRegRm:
      d.appendMnemonic(conditionCodes[opcode & 15]);
      regThenRm(d, d.readByte());
      return;
    case Form::conditionalSet: {
      d.appendMnemonic(conditionCodes[opcode & 15]);
      uint8_t modRm = d.readByte();
      d.wide = false;
      d.operand32 = false;
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::farPointer:
      d.appendFarPointer();
      return;
    case Form::modRmOnly:
      d.readByte();
      return;
    case Form::group1:
      group1(d, opcode);
      return;
    case Form::movFromSegment: {
      uint8_t modRm = d.readByte();
      setWordOperands(d);
      d.appendModRmOperand(modRm);
      d.appendSeparator();
      d.appendOperandText(segmentRegisterNames[regField(modRm)]);
      return;
    }
    case Form::movToSegment: {
      uint8_t modRm = d.readByte();
      setWordOperands(d);
      d.appendOperandText(segmentRegisterNames[regField(modRm)]);
      d.appendSeparator();
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::popRm: {
      uint8_t modRm = d.readByte();
      if (regField(modRm) != 0) d.appendMnemonic(u"???");
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::memoryOffsetLoad:
      d.wide = (opcode & 1) != 0;
      d.appendAccumulator();
      d.appendSeparator();
      d.appendMemoryOffset();
      return;
    case Form::memoryOffsetStore:
      d.wide = (opcode & 1) != 0;
      d.appendMemoryOffset();
      d.appendSeparator();
      d.appendAccumulator();
      return;
    case Form::movRegImm:
      d.wide = (opcode & 8) != 0;
      d.appendRegister(opcode & 7);
      d.appendSeparator();
      // The one instruction with a 64-bit immediate.
      if (d.wide && d.longMode && d.rexW)
        d.appendQwordImmediate();
      else
        d.appendImmediate();
      return;
    case Form::shiftImm8:
      beginShift(d, opcode, true);
      d.appendByteImmediate();
      return;
    case Form::shiftOne:
      beginShift(d, opcode, true);
      d.appendOperandText(u"1");
      return;
    case Form::shiftCl:
      beginShift(d, opcode, false);
      d.appendOperandText(u"cl");
      return;
    case Form::returnImm16:
      setWordOperands(d);
      d.appendImmediate();
      d.operand32 = true;
      return;
    case Form::movRmImm: {
      d.wide = (opcode & 1) != 0;
      d.sizeKeyword = d.wide ? SizeKeyword::wordOrDword : SizeKeyword::byte;
      uint8_t modRm = d.readByte();
      d.appendModRmOperand(modRm);
      d.appendSeparator();
      d.appendImmediate();
      return;
    }
    case Form::enter:
      setWordOperands(d);
      d.appendImmediate();
      d.appendSeparator();
      d.appendByteImmediate();
      return;
    case Form::asciiAdjust:
      if (d.readByte() == 0x0A) return;
      d.unreadByte();
      d.appendByteImmediate();
      return;
    case Form::floatingPoint:
      decodeFloatingPointOpcode(d, opcode);
      return;
    case Form::inImm:
      d.wide = (opcode & 1) != 0;
      d.appendAccumulator();
      d.appendSeparator();
      d.appendByteImmediate();
      return;
    case Form::outImm:
      d.appendByteImmediate();
      d.appendSeparator();
      d.wide = (opcode & 1) != 0;
      d.appendAccumulator();
      return;
    case Form::inDx:
      d.wide = (opcode & 1) != 0;
      d.appendAccumulator();
      d.appendOperandText(u", dx");
      return;
    case Form::outDx:
      d.wide = (opcode & 1) != 0;
      d.appendOperandText(u"dx, ");
      d.appendAccumulator();
      return;
    case Form::group3:
      group3(d, opcode);
      return;
    case Form::group4: {
      uint8_t modRm = d.readByte();
      if (regField(modRm) > 1) d.appendMnemonic(u"???");
      d.appendMnemonic((modRm & 8) ? u"dec" : u"inc");
      d.wide = false;
      d.sizeKeyword = SizeKeyword::byte;
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::group5:
      group5(d);
      return;
    case Form::twoByte:
      decodeTwoByteOpcode(d);
      return;
    case Form::group6: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (reg >= 6) {
        d.appendMnemonic(u"???");
        return;
      }
      d.appendMnemonic(group6Names[reg]);
      setWordOperands(d);
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::group7: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (modField(modRm) == 3 && reg != 4 && reg != 6) {
        d.appendMnemonic(group7RegisterForm(modRm));
        return;
      }
      d.appendMnemonic(nameOrUnknown(group7Names[reg]));
      if (reg >= 4) setWordOperands(d);
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::prefetchAmd: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (reg > 1) d.appendMnemonic(u"???");
      if (reg == 1) d.appendMnemonic(u"w");
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::threeDNow:
      regThenRm(d, d.readByte());
      d.appendMnemonic(nameOrUnknown(threeDNowBySuffix[d.readByte()]));
      return;
    case Form::scalarRegRm:
      d.appendMnemonic(scalarSuffix(d));
      regThenRm(d, d.readByte());
      return;
    case Form::scalarRmReg:
      d.appendMnemonic(scalarSuffix(d));
      rmThenReg(d, d.readByte());
      return;
    case Form::movLowHigh: {
      uint8_t modRm = d.readByte();
      if (modField(modRm) == 3) d.appendMnemonic(entry.text);
      d.appendMnemonic(entry.altText);
      regThenRm(d, modRm);
      return;
    }
    case Form::prefetchHint: {
      uint8_t modRm = d.readByte();
      d.appendMnemonic(nameOrUnknown(prefetchHints[regField(modRm)]));
      d.appendModRmOperand(modRm);
      return;
    }
    // Moves of control and debug registers take a general register whatever
    // mod says, all of it in 64-bit code.
    case Form::rmControl:
    case Form::rmDebug: {
      uint8_t modRm = d.readByte();
      d.rexW = d.rexW || d.longMode;
      d.appendRegister(modRm & 7);
      d.appendSeparator();
      const NameTable8& names = entry.form == Form::rmControl ? controlRegisterNames : debugRegisterNames;
      d.appendOperandText(names[regField(modRm)]);
      return;
    }
    case Form::controlRm:
    case Form::debugRm: {
      uint8_t modRm = d.readByte();
      d.rexW = d.rexW || d.longMode;
      const NameTable8& names = entry.form == Form::controlRm ? controlRegisterNames : debugRegisterNames;
      d.appendOperandText(names[regField(modRm)]);
      d.appendSeparator();
      d.appendRegister(modRm & 7);
      return;
    }
    case Form::rmTest:
    case Form::testRm: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (reg < 6) d.appendMnemonic(u"???");
      std::u16string_view testRegister = (reg & 1) ? u"tr7" : u"tr6";
      if (entry.form == Form::testRm) {
        d.appendOperandText(testRegister);
        d.appendSeparator();
        d.appendModRmOperand(modRm);
      } else {
        d.appendModRmOperand(modRm);
        d.appendSeparator();
        d.appendOperandText(testRegister);
      }
      return;
    }
    case Form::mmxShift:
      mmxShift(d, entry, opcode);
      return;
    case Form::group8: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (reg < 4) d.appendMnemonic(u"???");
      d.appendMnemonic(mmxAndBitShiftNames[4 + reg]);
      d.sizeKeyword = SizeKeyword::wordOrDword;
      d.appendModRmOperand(modRm);
      d.appendSeparator();
      d.appendByteImmediate();
      return;
    }
    case Form::group15: {
      uint8_t modRm = d.readByte();
      d.appendMnemonic(nameOrUnknown(group15Names[regField(modRm)]));
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::movExtendByte:
    case Form::movExtendWord: {
      uint8_t modRm = d.readByte();
      d.appendRegister(regField(modRm));
      d.appendSeparator();
      if (entry.form == Form::movExtendByte) {
        d.wide = false;
        d.sizeKeyword = SizeKeyword::byte;
      } else if (modField(modRm) == 3) {
        d.appendWordRegister(modRm & 7);
        return;
      } else {
        d.operand32 = false;
        d.sizeKeyword = SizeKeyword::word;
      }
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::sseCompare:
      regThenRm(d, d.readByte());
      d.appendMnemonic(sseComparePredicates[d.readByte() & 7]);
      d.appendMnemonic(scalarSuffix(d));
      return;
    case Form::cmpxchg8b: {
      uint8_t modRm = d.readByte();
      int reg = regField(modRm);
      if (modField(modRm) == 3 && reg >= 6) {
        d.appendMnemonic(reg == 6 ? u"rdrand" : u"rdseed");
        d.appendRegister(modRm & 7);
        return;
      }
      d.appendMnemonic(entry.text);
      if (reg != 1) d.appendMnemonic(u"???");
      d.appendModRmOperand(modRm);
      return;
    }
    case Form::bitScan:
      if (d.scalarPrefix == 0xF3) {
        countBits(d, entry.altText);
      } else {
        d.appendMnemonic(entry.text);
        regThenRm(d, d.readByte());
      }
      return;
    // Hint nops and the three-byte maps have no names here, but they are
    // read to their end, so that the next line starts where the processor
    // goes on.
    case Form::unknownRm:
      d.appendModRmOperand(d.readByte());
      return;
    case Form::threeByteMap:
    case Form::threeByteMapImm8:
      d.readByte();
      regThenRm(d, d.readByte());
      if (entry.form == Form::threeByteMapImm8) {
        d.appendSeparator();
        d.appendByteImmediate();
      }
      return;
    case Form::populationCount:
      if (d.scalarPrefix == 0xF3)
        countBits(d, entry.altText);
      else
        d.appendMnemonic(entry.text);
      return;
  }
}

}  // namespace zrk::opcodeLens
