#include "disassembler/instructionDecoder.h"

#include <algorithm>

#include "disassembler/opcodeTables.h"

namespace zrk::opcodeLens {

InstructionDecoder::InstructionDecoder(const Callbacks& callbacks, uint64_t address,
                                       dbg_Disasm_Flags flags, std::span<const uint8_t> bytes)
    : callbacks(callbacks),
      instructionAddress(address),
      bytes(bytes),
      longMode((flags & longModeFlag) != 0) {}

uint8_t InstructionDecoder::readByte() {
  if (position < 0 || static_cast<size_t>(position) >= bytes.size()) throw BytesExhausted{};
  return bytes[static_cast<size_t>(position++)];
}

uint16_t InstructionDecoder::readWord() {
  uint16_t low = readByte();
  return static_cast<uint16_t>(low | readByte() << 8);
}

uint32_t InstructionDecoder::readDword() {
  uint32_t low = readWord();
  return low | static_cast<uint32_t>(readWord()) << 16;
}

// Adds the bits of a REX byte to what the scalar-prefix rule may have set.
// REX.W overrides 66h: a 64-bit operation takes 32-bit immediates.
void InstructionDecoder::takeRex(uint8_t rex) {
  rexPrefix = rex;
  if (rex & 0x08) operand32 = true;
  rexW = rexW || (rex & 0x08) != 0;
  rexR = rexR || (rex & 0x04) != 0;
  rexB = rexB || (rex & 0x01) != 0;
}

void InstructionDecoder::undoScalarPrefixRule() {
  scalarPrefix = 0;
  rexW = (rexPrefix & 0x08) != 0;
  rexR = (rexPrefix & 0x04) != 0;
  rexB = (rexPrefix & 0x01) != 0;
}

// Prefixes have no limit of their own: the supplied bytes bound them.
void InstructionDecoder::scanPrefixes() {
  for (;;) {
    uint8_t b = readByte();
    switch (b) {
      case 0x26: segmentOverride = 0; continue;
      case 0x2E: segmentOverride = 1; continue;
      case 0x36: segmentOverride = 2; continue;
      case 0x3E: segmentOverride = 3; continue;
      case 0x64: segmentOverride = 4; continue;
      case 0x65: segmentOverride = 5; continue;
      case 0x66: operand32 = !operand32; continue;
      case 0x67:
        // 64-bit code has no 16-bit addressing: the prefix selects 32-bit
        // address registers.
        if (longMode)
          longModeAddress32 = true;
        else
          address32 = !address32;
        continue;
      case 0xF0: appendMnemonic(u"lock "); continue;
      case 0xF2:
      case 0xF3: {
        uint8_t next = readByte();
        bool beforeTwoByteOpcode = next == 0x0F || (longMode && next == 0x41);
        // A REX byte may stand between the prefix and the escape; the
        // prefix then still selects the two-byte opcode's form, it repeats
        // nothing.
        if (!beforeTwoByteOpcode && longMode && isRex(next)) {
          beforeTwoByteOpcode = readByte() == 0x0F;
          unreadByte();
        }
        if (beforeTwoByteOpcode) {
          // The scalar-prefix rule: the coming two-byte opcode names its
          // register operands as SSE registers.
          position -= 2;
          rexW = rexB = true;
          return;
        }
        unreadByte();
        appendMnemonic(b == 0xF2 ? u"repne " : u"repe ");
        continue;
      }
      default:
        if (longMode && isRex(b)) {
          takeRex(b);
          return;
        }
        unreadByte();
        return;
    }
  }
}

void InstructionDecoder::decodeInstruction() {
  scanPrefixes();
  uint8_t opcode = readByte();
  if (opcode == 0xF2 || opcode == 0xF3) {
    scalarPrefix = opcode;
    opcode = readByte();
    if (longMode && isRex(opcode)) {
      takeRex(opcode);
      opcode = readByte();
    }
  }
  if (opcode == 0x0F)
    decodeTwoByteOpcode(*this);
  else
    decodeOneByteOpcode(*this, opcode);
}

int disassembleInstruction(const Callbacks& callbacks, uint64_t address, dbg_Disasm_Flags flags,
                           std::span<const uint8_t> bytes, BoundedText<lineCapacity>& line) {
  InstructionDecoder decoder(callbacks, address, flags, bytes);
  try {
    decoder.decodeInstruction();
  } catch (const BytesExhausted&) {
    // What was printed described bytes the caller does not have: show the
    // first byte as unknown and move on by one, so that a scan resumes.
    decoder.mnemonicText.clear();
    decoder.operandText.clear();
    decoder.appendMnemonic(u"???");
    decoder.position = 1;
  }

  BoundedText<scratchCapacity> scratch;
  line.clear();
  decoder.mnemonicText.padTo(12);
  decoder.mnemonicText.append(u' ');
  if (flags & addressColumnFlag) {
    scratch.appendHex(address, decoder.longMode ? 16 : 8);
    scratch.padTo(12);
    scratch.append(u' ');
    line.append(scratch.view());
  }
  if (flags & bytesColumnFlag) {
    scratch.clear();
    size_t shown = std::min(static_cast<size_t>(decoder.position), bytes.size());
    for (size_t i = 0; i < shown; ++i) scratch.appendHex(bytes[i], 2);
    scratch.padTo(24);
    scratch.append(u' ');
    line.append(scratch.view());
  }
  line.append(decoder.mnemonicText.view());
  line.append(decoder.operandText.view());
  return decoder.position;
}

}  // namespace zrk::opcodeLens
