// The opcode vocabulary: one entry point per opcode map. Each prints the
// mnemonic and operands of the opcode it is given and consumes the bytes its
// entry reads, starting from the state the prefixes left.
#pragma once

#include <cstdint>

#include "disassembler/instructionDecoder.h"

namespace zrk::opcodeLens {

// The one-byte map; the opcode byte has been read.
void decodeOneByteOpcode(InstructionDecoder& decoder, uint8_t opcode);

// The map behind 0Fh; the escape byte has been read, the second byte not.
void decodeTwoByteOpcode(InstructionDecoder& decoder);

// The x87 escapes D8h-DFh; the escape byte has been read, the ModRM not.
void decodeFloatingPointOpcode(InstructionDecoder& decoder, uint8_t escape);

}  // namespace zrk::opcodeLens
