// The state of one instruction's decoding and the operations the opcode
// tables use to print it.
//
// A decoder lives for one instruction: it reads the bytes once, forwards
// only (a few rules step back one or two bytes to look ahead), and prints as
// it reads: prefix words and the mnemonic into mnemonicText, operands into
// operandText. Nothing printed is revised. All state is per decoder, so
// calls of the library never share anything but the address bounds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "disassembler/applicationBounds.h"
#include "disassembler/boundedText.h"
#include "disassembler/opcodeLens.h"

namespace zrk::opcodeLens {

struct Callbacks {
  readMemoryFunction readMemory;
  getNameByAddressFunction getNameByAddress;
};

// The keyword printed before a memory operand, followed by " ptr ".
enum class SizeKeyword : uint8_t { none, byte, word, wordOrDword, dword, far, qword, tword };

inline constexpr int mnemonicCapacity = 200;
inline constexpr int operandCapacity = 200;
inline constexpr int scratchCapacity = 100;

// Thrown by the byte readers when an instruction needs more bytes than the
// caller supplied; the decoding of that instruction is abandoned.
struct BytesExhausted {};

struct InstructionDecoder {
  InstructionDecoder(const Callbacks& callbacks, uint64_t address, dbg_Disasm_Flags flags,
                     std::span<const uint8_t> bytes);

  // -- state, in the order the debugger's documentation lists it
  Callbacks callbacks;
  bool address32 = true;  // false: 16-bit addressing; each 67h toggles it
  bool operand32 = true;  // false: 16-bit operands; each 66h toggles it
  bool rexW = false;
  bool rexR = false;
  bool rexB = false;
  // The REX byte the instruction carries (0: none); the scalar-prefix rule
  // sets rexW and rexB without one.
  uint8_t rexPrefix = 0;
  // 67h in 64-bit code: 32-bit address registers, whatever REX.W says.
  bool longModeAddress32 = false;
  bool wide = true;  // false: the current operand is a byte
  SizeKeyword sizeKeyword = SizeKeyword::none;
  int segmentOverride = -1;  // -1 none, else es cs ss ds fs gs
  BoundedText<mnemonicCapacity> mnemonicText;
  BoundedText<operandCapacity> operandText;
  uint8_t scalarPrefix = 0;  // F2h or F3h when it introduces a two-byte opcode
  uint64_t instructionAddress;
  std::span<const uint8_t> bytes;
  bool longMode;  // decoding x64 code
  int position = 0;  // bytes consumed so far: the index of the next byte

  // -- readers; each raises BytesExhausted past the supplied bytes
  uint8_t readByte();
  int8_t readSignedByte() { return static_cast<int8_t>(readByte()); }
  uint16_t readWord();
  uint32_t readDword();
  void unreadByte() { --position; }

  // -- decoding
  // Scans the prefixes and decodes the opcode into the two texts.
  void decodeInstruction();
  // For an opcode that F3h selects rather than makes scalar: the registers
  // are general ones again, named by the REX byte alone.
  void undoScalarPrefixRule();

  // -- printers
  void appendMnemonic(std::u16string_view text) { mnemonicText.append(text); }
  void appendOperandText(std::u16string_view text) { operandText.append(text); }
  void appendSeparator() { operandText.append(u", "); }
  void appendRegister(int index);
  void appendAccumulator() { appendRegister(0); }
  void appendAddressRegister(int index);
  // A register as a 16-bit operand, whatever REX.W says (the source of
  // movsx and movzx from a word).
  void appendWordRegister(int index);
  // The r/m operand of a ModRM byte: a register when mod is 3, else memory.
  void appendModRmOperand(uint8_t modRm);
  void appendMemoryOperand(uint8_t modRm);
  void appendImmediate();
  // The 64-bit immediate of mov reg, imm under REX.W.
  void appendQwordImmediate();
  void appendByteImmediate() {
    wide = false;
    appendImmediate();
  }
  void appendBranchTarget();
  void appendFarPointer();
  void appendMemoryOffset();
  void appendStackRegister(int index);

  // The symbol name of an address: the naming callback's, or, for an import
  // thunk, the name of the routine its slot points to. Null for no name.
  const char16_t* lookupSymbol(uint64_t address, int depth = 0) const;
  bool isPlausibleAddress(uint64_t address) const;

 private:
  static bool isRex(uint8_t b) { return (b & 0xF0) == 0x40; }
  void takeRex(uint8_t rex);
  void scanPrefixes();
  void appendDisplacement(int64_t value, int size);
  void appendDecimalNote(int64_t value, int64_t decimal);
  void appendAbsoluteAddress(int64_t displacement, int size);
  void appendNamedAddress(uint64_t address, int digits, std::u16string_view open, std::u16string_view close);
  int64_t readDisplacement(int size);
};

// Decodes one instruction at `address` from `bytes` and writes its line
// (address and byte columns as `flags` ask, mnemonic, operands) into `line`.
// Never reads past `bytes`: an instruction that needs more prints "???" and
// takes one byte. Returns the instruction's length, at least 1.
int disassembleInstruction(const Callbacks& callbacks, uint64_t address, dbg_Disasm_Flags flags,
                           std::span<const uint8_t> bytes, BoundedText<lineCapacity>& line);

}  // namespace zrk::opcodeLens
