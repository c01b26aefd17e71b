// The one-byte opcode map, in opcode order, sixteen entries a row.
#include "disassembler/opcodeEntry.h"
#include "disassembler/opcodeTables.h"

namespace zrk::opcodeLens {

namespace {

using F = Form;
using K = SizeKeyword;

// Prefix bytes reach the map only after a REX prefix in 64-bit mode: the
// segment overrides then print as the segment push of their column, the
// others print nothing. A second F2h/F3h (the first became the scalar
// prefix) is shown as unknown.
constexpr OpcodeMap map{{
    // 0x
    {u"add", F::rmRegW}, {u"add", F::rmRegW}, {u"add", F::regRmW}, {u"add", F::regRmW},
    {u"add", F::accImmW}, {u"add", F::accImmW}, {u"push", F::fixedOperand, K::none, u"es"},
    {u"pop", F::fixedOperand, K::none, u"es"},
    {u"or", F::rmRegW}, {u"or", F::rmRegW}, {u"or", F::regRmW}, {u"or", F::regRmW},
    {u"or", F::accImmW}, {u"or", F::accImmW}, {u"push", F::fixedOperand, K::none, u"cs"},
    {u"", F::twoByte},
    // 1x
    {u"adc", F::rmRegW}, {u"adc", F::rmRegW}, {u"adc", F::regRmW}, {u"adc", F::regRmW},
    {u"adc", F::accImmW}, {u"adc", F::accImmW}, {u"push", F::fixedOperand, K::none, u"ss"},
    {u"pop", F::fixedOperand, K::none, u"ss"},
    {u"sbb", F::rmRegW}, {u"sbb", F::rmRegW}, {u"sbb", F::regRmW}, {u"sbb", F::regRmW},
    {u"sbb", F::accImmW}, {u"sbb", F::accImmW}, {u"push", F::fixedOperand, K::none, u"ds"},
    {u"pop", F::fixedOperand, K::none, u"ds"},
    // 2x
    {u"and", F::rmRegW}, {u"and", F::rmRegW}, {u"and", F::regRmW}, {u"and", F::regRmW},
    {u"and", F::accImmW}, {u"and", F::accImmW}, {u"push", F::fixedOperand, K::none, u"es"},
    {u"daa"},
    {u"sub", F::rmRegW}, {u"sub", F::rmRegW}, {u"sub", F::regRmW}, {u"sub", F::regRmW},
    {u"sub", F::accImmW}, {u"sub", F::accImmW}, {u"push", F::fixedOperand, K::none, u"cs"},
    {u"das"},
    // 3x
    {u"xor", F::rmRegW}, {u"xor", F::rmRegW}, {u"xor", F::regRmW}, {u"xor", F::regRmW},
    {u"xor", F::accImmW}, {u"xor", F::accImmW}, {u"push", F::fixedOperand, K::none, u"ss"},
    {u"aaa"},
    {u"cmp", F::rmRegW}, {u"cmp", F::rmRegW}, {u"cmp", F::regRmW}, {u"cmp", F::regRmW},
    {u"cmp", F::accImmW}, {u"cmp", F::accImmW}, {u"push", F::fixedOperand, K::none, u"ds"},
    {u"aas"},
    // 4x
    {u"inc", F::opcodeRegister}, {u"inc", F::opcodeRegister}, {u"inc", F::opcodeRegister},
    {u"inc", F::opcodeRegister}, {u"inc", F::opcodeRegister}, {u"inc", F::opcodeRegister},
    {u"inc", F::opcodeRegister}, {u"inc", F::opcodeRegister},
    {u"dec", F::opcodeRegister}, {u"dec", F::opcodeRegister}, {u"dec", F::opcodeRegister},
    {u"dec", F::opcodeRegister}, {u"dec", F::opcodeRegister}, {u"dec", F::opcodeRegister},
    {u"dec", F::opcodeRegister}, {u"dec", F::opcodeRegister},
    // 5x
    {u"push", F::pushPopRegister}, {u"push", F::pushPopRegister}, {u"push", F::pushPopRegister},
    {u"push", F::pushPopRegister}, {u"push", F::pushPopRegister}, {u"push", F::pushPopRegister},
    {u"push", F::pushPopRegister}, {u"push", F::pushPopRegister},
    {u"pop", F::pushPopRegister}, {u"pop", F::pushPopRegister}, {u"pop", F::pushPopRegister},
    {u"pop", F::pushPopRegister}, {u"pop", F::pushPopRegister}, {u"pop", F::pushPopRegister},
    {u"pop", F::pushPopRegister}, {u"pop", F::pushPopRegister},
    // 6x
    {u"push", F::sizeSuffix, K::none, u"ad", u"a"}, {u"pop", F::sizeSuffix, K::none, u"ad", u"a"},
    {u"bound", F::regRm}, {u"arpl", F::arpl},
    {u""}, {u""}, {u""}, {u""},
    {u"push", F::immediate}, {u"imul", F::regRmImm}, {u"push", F::byteImmediate},
    {u"imul", F::regRmImm8},
    {u"ins", F::stringOp}, {u"ins", F::stringOp}, {u"outs", F::stringOp}, {u"outs", F::stringOp},
    // 7x
    {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8},
    {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8},
    {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8},
    {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8},
    {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8}, {u"j", F::conditionalRel8},
    {u"j", F::conditionalRel8},
    // 8x
    {u"", F::group1}, {u"", F::group1}, {u"???", F::modRmOnly}, {u"", F::group1},
    {u"test", F::rmRegW}, {u"test", F::rmRegW}, {u"xchg", F::rmRegW}, {u"xchg", F::rmRegW},
    {u"mov", F::rmRegW}, {u"mov", F::rmRegW}, {u"mov", F::regRmW}, {u"mov", F::regRmW},
    {u"mov", F::movFromSegment}, {u"lea", F::regRm}, {u"mov", F::movToSegment},
    {u"pop", F::popRm, K::wordOrDword},
    // 9x
    {u"nop"}, {u"xchg", F::xchgAccumulator}, {u"xchg", F::xchgAccumulator},
    {u"xchg", F::xchgAccumulator}, {u"xchg", F::xchgAccumulator}, {u"xchg", F::xchgAccumulator},
    {u"xchg", F::xchgAccumulator}, {u"xchg", F::xchgAccumulator},
    {u"cbw", F::byteRegister, K::none, {}, {}, 0}, {u"c", F::sizeSuffixAcc, K::none, u"dq", u"wd"},
    {u"call", F::farPointer}, {u"wait"},
    {u"push", F::sizeSuffix, K::none, u"fd", u"f"}, {u"pop", F::sizeSuffix, K::none, u"fd", u"f"},
    {u"sahf", F::byteRegister, K::none, {}, {}, 4}, {u"lahf", F::byteRegister, K::none, {}, {}, 4},
    // Ax
    {u"mov", F::memoryOffsetLoad}, {u"mov", F::memoryOffsetLoad}, {u"mov", F::memoryOffsetStore},
    {u"mov", F::memoryOffsetStore}, {u"movs", F::stringOp}, {u"movs", F::stringOp},
    {u"cmps", F::stringOp}, {u"cmps", F::stringOp},
    {u"test", F::accImmW}, {u"test", F::accImmW}, {u"stos", F::stringOp}, {u"stos", F::stringOp},
    {u"lods", F::stringOp}, {u"lods", F::stringOp}, {u"scas", F::stringOp}, {u"scas", F::stringOp},
    // Bx
    {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm},
    {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm},
    {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm},
    {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm}, {u"mov", F::movRegImm},
    // Cx
    {u"", F::shiftImm8}, {u"", F::shiftImm8}, {u"ret", F::returnImm16}, {u"ret"},
    {u"les", F::regRm, K::far}, {u"lds", F::regRm, K::far}, {u"mov", F::movRmImm},
    {u"mov", F::movRmImm},
    {u"enter", F::enter}, {u"leave"}, {u"ret far", F::returnImm16}, {u"ret far"},
    {u"int", F::fixedOperand, K::none, u"3"}, {u"int", F::byteImmediate}, {u"into"}, {u"iret"},
    // Dx
    {u"", F::shiftOne}, {u"", F::shiftOne}, {u"", F::shiftCl}, {u"", F::shiftCl},
    {u"aam", F::asciiAdjust}, {u"aad", F::asciiAdjust}, {u"salc"}, {u"xlat"},
    {u"", F::floatingPoint}, {u"", F::floatingPoint}, {u"", F::floatingPoint},
    {u"", F::floatingPoint}, {u"", F::floatingPoint}, {u"", F::floatingPoint},
    {u"", F::floatingPoint}, {u"", F::floatingPoint},
    // Ex
    {u"loopne", F::rel8}, {u"loope", F::rel8}, {u"loop", F::rel8}, {u"jcxz", F::rel8},
    {u"in", F::inImm}, {u"in", F::inImm}, {u"out", F::outImm}, {u"out", F::outImm},
    {u"call", F::rel}, {u"jmp", F::rel}, {u"jmp", F::farPointer}, {u"jmp", F::rel8},
    {u"in", F::inDx}, {u"in", F::inDx}, {u"out", F::outDx}, {u"out", F::outDx},
    // Fx
    {u""}, {u"int1"}, {u"???"}, {u"???"}, {u"halt"}, {u"cmc"}, {u"", F::group3}, {u"", F::group3},
    {u"clc"}, {u"stc"}, {u"cli"}, {u"sti"}, {u"cld"}, {u"std"}, {u"", F::group4}, {u"", F::group5},
}};

// A row with a missing or extra entry shifts every opcode after it.
static_assert(map[0x0F].form == F::twoByte && map[0x3F].mnemonic == u"aas" &&
              map[0x70].form == F::conditionalRel8 && map[0x9F].mnemonic == u"lahf" &&
              map[0xCF].mnemonic == u"iret" && map[0xEF].form == F::outDx &&
              map[0xFF].form == F::group5);

}  // namespace

const OpcodeMap& oneByteMap() { return map; }

void decodeOneByteOpcode(InstructionDecoder& decoder, uint8_t opcode) {
  applyOpcodeEntry(decoder, map[opcode], opcode);
}

}  // namespace zrk::opcodeLens
