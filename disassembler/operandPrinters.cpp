// The operand printers of the decoder: registers, memory operands with their
// ModRM, SIB and displacement bytes, immediates with their decimal notes,
// branch targets with their direction marks, far pointers and stack
// registers. Each appends to operandText and consumes the bytes it prints.
#include "disassembler/instructionDecoder.h"
#include "disassembler/nameTables.h"

namespace zrk::opcodeLens {

namespace {

std::u16string_view sizeKeywordText(SizeKeyword keyword, bool operand32) {
  switch (keyword) {
    case SizeKeyword::none: return {};
    case SizeKeyword::byte: return u"byte";
    case SizeKeyword::word: return u"word";
    case SizeKeyword::wordOrDword: return operand32 ? u"dword" : u"word";
    case SizeKeyword::dword: return u"dword";
    case SizeKeyword::far: return u"far";
    case SizeKeyword::qword: return u"qword";
    case SizeKeyword::tword: return u"tword";
  }
  return {};
}

constexpr char16_t upArrow = u'\u2191';
constexpr char16_t downArrow = u'\u2193';

// A branch this far away or farther gets a doubled direction mark.
constexpr uint64_t nearBranchDistance = 4096;

}  // namespace

// Under REX.R or REX.B every register operand of the instruction is an
// extended one, whichever bit was given; the scalar prefix makes them SSE
// registers.
void InstructionDecoder::appendRegister(int index) {
  if (rexR || rexB) {
    BoundedText<8> name;
    if (scalarPrefix != 0) {
      name.append(u"xmm");
      name.appendDecimal(index);
    } else {
      name.append(u'r');
      name.appendDecimal(index + 8);
      if (!operand32) name.append(u'w');
    }
    operandText.append(name.view());
  } else if (!wide) {
    // Any REX byte makes byte registers 4 to 7 the low bytes of rsp, rbp,
    // rsi and rdi instead of ah, ch, dh and bh.
    operandText.append(rexPrefix != 0 && index >= 4 ? rexByteRegisterNames[index - 4] : byteRegisterNames[index]);
  } else if (longMode && rexW) {
    operandText.append(qwordRegisterNames[index]);
  } else {
    operandText.append(operand32 ? dwordRegisterNames[index] : wordRegisterNames[index]);
  }
}

void InstructionDecoder::appendWordRegister(int index) {
  bool savedRexW = rexW;
  bool savedOperand32 = operand32;
  rexW = false;
  operand32 = false;
  appendRegister(index);
  rexW = savedRexW;
  operand32 = savedOperand32;
}

void InstructionDecoder::appendAddressRegister(int index) {
  bool qword = longMode && rexW && !longModeAddress32;
  operandText.append(qword ? qwordRegisterNames[index] : dwordRegisterNames[index]);
}

void InstructionDecoder::appendModRmOperand(uint8_t modRm) {
  if ((modRm >> 6) == 3)
    appendRegister(modRm & 7);
  else
    appendMemoryOperand(modRm);
}

int64_t InstructionDecoder::readDisplacement(int size) {
  switch (size) {
    case 1: return readSignedByte();
    case 2: return static_cast<int16_t>(readWord());
    case 4: return static_cast<int32_t>(readDword());
    default: return 0;
  }
}

// The digits of an address; with a name, the name first and the digits
// between `open` and `close`.
void InstructionDecoder::appendNamedAddress(uint64_t address, int digits, std::u16string_view open,
                                            std::u16string_view close) {
  const char16_t* name = lookupSymbol(address);
  if (name == nullptr) {
    operandText.appendHex(address, digits);
    return;
  }
  operandText.append(name);
  operandText.append(open);
  operandText.appendHex(address, digits);
  operandText.append(close);
}

// Relative form: nothing for 0, else the sign and the magnitude's digits.
void InstructionDecoder::appendDisplacement(int64_t value, int size) {
  if (value == 0) return;
  operandText.append(value < 0 ? u'-' : u'+');
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  operandText.appendHex(magnitude, 2 * size);
}

// Absolute form: the displacement is the address; in 64-bit mode it is taken
// relative to the end of what has been read of the instruction.
void InstructionDecoder::appendAbsoluteAddress(int64_t displacement, int size) {
  uint64_t address = static_cast<uint64_t>(displacement);
  int digits = 2 * size;
  if (longMode) {
    address += instructionAddress + static_cast<uint64_t>(position);
    digits = 16;
  }
  appendNamedAddress(address, digits, u" (", u")");
}

void InstructionDecoder::appendMemoryOperand(uint8_t modRm) {
  int mod = modRm >> 6;
  int rm = modRm & 7;
  std::u16string_view keyword = sizeKeywordText(sizeKeyword, operand32);
  if (!keyword.empty()) {
    operandText.append(keyword);
    operandText.append(u" ptr ");
  }
  if (segmentOverride >= 0) {
    operandText.append(segmentRegisterNames[segmentOverride]);
    operandText.append(u':');
  }
  operandText.append(u'[');
  if (!address32) {
    if (mod == 0 && rm == 6) {
      appendAbsoluteAddress(readDisplacement(2), 2);
    } else {
      operandText.append(wordAddressForms[rm]);
      int size = mod == 1 ? 1 : mod == 2 ? 2 : 0;
      appendDisplacement(readDisplacement(size), size);
    }
  } else if (rm == 4) {
    uint8_t sib = readByte();
    int scale = sib >> 6;
    int index = (sib >> 3) & 7;
    int base = sib & 7;
    bool hasBase = !(base == 5 && mod == 0);
    int size = !hasBase || mod == 2 ? 4 : mod == 1 ? 1 : 0;
    if (hasBase) appendAddressRegister(base);
    bool hasIndex = index != 4;
    if (hasIndex) {
      if (hasBase) operandText.append(u'+');
      appendAddressRegister(index);
      if (scale != 0) {
        operandText.append(u'*');
        operandText.append(static_cast<char16_t>(u'0' + (1 << scale)));
      }
    }
    int64_t displacement = readDisplacement(size);
    if (hasBase || hasIndex)
      appendDisplacement(displacement, size);
    else
      appendAbsoluteAddress(displacement, size);
  } else if (mod == 0 && rm == 5) {
    appendAbsoluteAddress(readDisplacement(4), 4);
  } else {
    appendAddressRegister(rm);
    int size = mod == 1 ? 1 : mod == 2 ? 4 : 0;
    appendDisplacement(readDisplacement(size), size);
  }
  operandText.append(u']');
}

void InstructionDecoder::appendImmediate() {
  int64_t value;
  if (!wide) {
    value = readSignedByte();
    operandText.appendHex(static_cast<uint64_t>(value), 2);
  } else if (operand32) {
    value = static_cast<int32_t>(readDword());
    if (const char16_t* name = lookupSymbol(static_cast<uint64_t>(value))) {
      operandText.append(name);
      operandText.append(u" : ");
    }
    operandText.appendHex(static_cast<uint64_t>(value), rexW ? 16 : 8);
  } else {
    value = static_cast<int16_t>(readWord());
    operandText.appendHex(static_cast<uint64_t>(value), 4);
  }
  appendDecimalNote(value, static_cast<int32_t>(static_cast<uint32_t>(value)));
}

void InstructionDecoder::appendQwordImmediate() {
  uint64_t low = readDword();
  uint64_t value = low | static_cast<uint64_t>(readDword()) << 32;
  if (const char16_t* name = lookupSymbol(value)) {
    operandText.append(name);
    operandText.append(u" : ");
  }
  operandText.appendHex(value, 16);
  appendDecimalNote(static_cast<int64_t>(value), static_cast<int64_t>(value));
}

// Nothing for 0 to 9; the decimal, and the character for a printable code.
void InstructionDecoder::appendDecimalNote(int64_t value, int64_t decimal) {
  if (value >= 0 && value <= 9) return;
  operandText.append(u" (");
  operandText.appendDecimal(decimal);
  if (value >= 33 && value <= 126) {
    operandText.append(u" '");
    operandText.append(static_cast<char16_t>(value));
    operandText.append(u'\'');
  }
  operandText.append(u')');
}

void InstructionDecoder::appendBranchTarget() {
  int size = !wide ? 1 : address32 ? 4 : 2;
  int64_t displacement = readDisplacement(size);
  uint64_t target = instructionAddress + static_cast<uint64_t>(position) + static_cast<uint64_t>(displacement);
  appendNamedAddress(target, longMode ? 16 : 8, u" (", u")");
  operandText.append(u' ');
  if (target == instructionAddress) {
    operandText.append(u'$');
    return;
  }
  bool forwards = target > instructionAddress;
  uint64_t distance = forwards ? target - instructionAddress : instructionAddress - target;
  char16_t mark = forwards ? downArrow : upArrow;
  operandText.append(mark);
  if (distance > nearBranchDistance) operandText.append(mark);
}

void InstructionDecoder::appendFarPointer() {
  uint32_t offset = address32 ? readDword() : readWord();
  uint16_t selector = readWord();
  operandText.appendHex(selector, 4);
  operandText.append(u':');
  operandText.appendHex(offset, address32 ? 8 : 4);
}

// In 64-bit code the offset has 64 bits, unless 67h makes it 32.
void InstructionDecoder::appendMemoryOffset() {
  if (segmentOverride >= 0) {
    operandText.append(segmentRegisterNames[segmentOverride]);
    operandText.append(u':');
  }
  operandText.append(u'[');
  if (longMode && !longModeAddress32) {
    uint64_t low = readDword();
    appendNamedAddress(low | static_cast<uint64_t>(readDword()) << 32, 16, u" ( ", u" )");
  } else {
    int size = address32 ? 4 : 2;
    appendNamedAddress(static_cast<uint64_t>(readDisplacement(size)), 2 * size, u" ( ", u" )");
  }
  operandText.append(u']');
}

void InstructionDecoder::appendStackRegister(int index) {
  operandText.append(u"st");
  if (index != 0) {
    operandText.append(u'(');
    operandText.appendDecimal(index);
    operandText.append(u')');
  }
}

}  // namespace zrk::opcodeLens
