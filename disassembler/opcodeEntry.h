// An entry of the one-byte and two-byte opcode maps: the mnemonic an opcode
// prints and the form of its operands. The maps are data (one entry per
// opcode byte, in opcode order); applyOpcodeEntry is the one engine that
// walks an entry, reading the ModRM and operand bytes its form needs.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "disassembler/instructionDecoder.h"

namespace zrk::opcodeLens {

enum class Form : uint8_t {
  none,             // the mnemonic alone, no further byte
  fixedOperand,     // the operand is `text`
  byteRegister,     // the byte register `reg`, whatever the operand size
  rmReg,            // ModRM; r/m, reg
  regRm,            // ModRM; reg, r/m
  rmRegW,           // as rmReg with `wide` from bit 0
  regRmW,           // as regRm with `wide` from bit 0
  accImmW,          // acc, imm with `wide` from bit 0
  opcodeRegister,   // the register of the opcode's low three bits
  pushPopRegister,  // as opcodeRegister, 64-bit names in 64-bit mode
  xchgAccumulator,  // the register of the low three bits, acc
  sizeSuffix,       // mnemonic + `text` (32-bit operands) or `altText`
  sizeSuffixAcc,    // as sizeSuffix, then acc
  stringOp,         // mnemonic + b, or + d / w by the operand size
  immediate,        // imm
  byteImmediate,    // imm8
  regRmImm,         // reg, r/m, imm
  regRmImm8,        // reg, r/m, imm8
  rmRegImm8,        // r/m, reg, imm8
  rmRegCl,          // r/m, reg, cl
  arpl,             // r/m, reg at 16 bits
  conditionalRel8,  // mnemonic + condition code; 8-bit rel
  conditionalRel,   // mnemonic + condition code; full rel
  conditionalRegRm, // mnemonic + condition code; reg, r/m
  conditionalSet,   // mnemonic + condition code; r/m at byte width
  rel8,             // 8-bit rel
  rel,              // rel of the address size
  farPointer,       // selector:offset
  modRmOnly,        // ModRM consumed, no operand
  group1,           // 80h, 81h, 83h
  movFromSegment,   // r/m at 16 bits, segment register
  movToSegment,     // segment register, r/m at 16 bits
  popRm,            // 8Fh
  memoryOffsetLoad, // acc, memory offset
  memoryOffsetStore,// memory offset, acc
  movRegImm,        // register of the low three bits, imm; `wide` from bit 3
  shiftImm8,        // group 2: r/m, imm8
  shiftOne,         // group 2: r/m, 1
  shiftCl,          // group 2: r/m, cl
  returnImm16,      // imm16
  movRmImm,         // r/m, imm; `wide` from bit 0
  enter,            // imm16, imm8
  asciiAdjust,      // an imm8 unless it is 0Ah
  floatingPoint,    // the x87 escapes
  inImm,            // acc, imm8
  outImm,           // imm8, acc
  inDx,             // acc, dx
  outDx,            // dx, acc
  group3,           // F6h, F7h
  group4,           // FEh
  group5,           // FFh
  twoByte,          // 0Fh
  // -- the two-byte map
  group6,
  group7,
  prefetchAmd,      // 0F 0D
  threeDNow,        // 0F 0F: mnemonic from the byte after the operands
  scalarRegRm,      // mnemonic + scalar suffix; reg, r/m
  scalarRmReg,      // mnemonic + scalar suffix; r/m, reg
  movLowHigh,       // mnemonic + `text` when mod is 3 + `altText`; reg, r/m
  prefetchHint,     // 0F 18
  rmControl,        // r/m, control register
  rmDebug,          // r/m, debug register
  controlRm,        // control register, r/m
  debugRm,          // debug register, r/m
  rmTest,           // r/m, test register
  testRm,           // test register, r/m
  mmxShift,         // 0F 71-73
  group8,           // 0F BA
  group15,          // 0F AE
  movExtendByte,    // reg, r/m at byte width
  movExtendWord,    // reg, r/m at 16 bits
  sseCompare,       // 0F C2: predicate from the byte after the operands
  cmpxchg8b,        // 0F C7: `text` from memory; rdrand, rdseed from a register
  bitScan,          // 0F BC/BD: `text`, or `altText` after F3h (tzcnt, lzcnt)
  populationCount,  // 0F B8: `text` alone, or `altText` after F3h (popcnt)
  unknownRm,        // 0F 19-1F: the r/m operand (hint nops)
  threeByteMap,     // 0F 38: a third opcode byte, then reg, r/m
  threeByteMapImm8, // 0F 3A: as threeByteMap, then imm8
};

struct OpcodeEntry {
  std::u16string_view mnemonic;
  Form form = Form::none;
  SizeKeyword keyword = SizeKeyword::none;  // set before the operands
  std::u16string_view text = {};
  std::u16string_view altText = {};
  uint8_t reg = 0;
};

using OpcodeMap = std::array<OpcodeEntry, 256>;

const OpcodeMap& oneByteMap();
const OpcodeMap& twoByteMap();

// Prints the entry of `opcode` (the last opcode byte read).
void applyOpcodeEntry(InstructionDecoder& decoder, const OpcodeEntry& entry, uint8_t opcode);

}  // namespace zrk::opcodeLens
