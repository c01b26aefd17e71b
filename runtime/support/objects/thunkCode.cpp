#include "runtime/support/objects/thunkCode.h"

#include <cstring>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/descriptorLayout.h"

namespace ZRK::RunTime {
namespace {

constexpr uint8_t hlt = 0xF4;
constexpr uint8_t addImmediate32 = 0x81, addImmediate8 = 0x83;
constexpr uint8_t jumpRelative32 = 0xE9, jumpRelative8 = 0xEB;
constexpr uint8_t registerPlaceholder[] = {0x81, 0xC1, 0xFF, 0xFF, 0x00, 0x00};
constexpr uint8_t rexW = 0x48;

uint32_t read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void write32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Writes E9 and the displacement from the end of the jump to target;
// answers the byte after it.
uint8_t* writeJump(uint8_t* at, uintptr_t target) {
  *at = jumpRelative32;
  write32(at + 1, static_cast<uint32_t>(target - reinterpret_cast<uintptr_t>(at + 5)));
  return at + 5;
}

// The bytes of the ModRM byte's operand after it: SIB and displacement.
uint32_t operandBytes(uint8_t modrm) {
  uint32_t mod = modrm >> 6, rm = modrm & 7;
  if (mod == 3) return 0;
  uint32_t bytes = rm == 4 ? 1 : 0;
  if (mod == 1) bytes += 1;
  if (mod == 2) bytes += 4;
  return bytes;
}

}  // namespace

ThunkEffect decodeThunk(const uint8_t* code) {
  uint8_t opcode = code[0];
  if (opcode != addImmediate32 && opcode != addImmediate8) return {0, reinterpret_cast<uintptr_t>(code)};
  const uint8_t* at = code + 2 + operandBytes(code[1]);
  int32_t added;
  if (opcode == addImmediate32) {
    added = static_cast<int32_t>(read32(at));
    at += 4;
  } else {
    added = static_cast<int8_t>(*at);
    at += 1;
  }
  if (at[0] == jumpRelative32) return {added, reinterpret_cast<uintptr_t>(at + 5) + static_cast<int32_t>(read32(at + 1))};
  if (at[0] == jumpRelative8) return {added, reinterpret_cast<uintptr_t>(at + 2) + static_cast<int8_t>(at[1])};
  ZRK::Kernel::InternalError(u"getNestedOffsetAndAddress : unknown thunk code");
}

void rewriteThunk(uint8_t* code, int32_t constant, uintptr_t target) {
  if (target == 0) target = descriptors::readWord(code, 4);
  bool x64Register = code[0] == rexW && std::memcmp(code + 1, registerPlaceholder, sizeof registerPlaceholder) == 0;
  if (x64Register || std::memcmp(code, registerPlaceholder, sizeof registerPlaceholder) == 0) {
    uint8_t* immediate = code + (x64Register ? 3 : 2);
    write32(immediate, static_cast<uint32_t>(constant));
    writeJump(immediate + 4, target);
    return;
  }
  if (code[0] != hlt) ZRK::Kernel::InternalError(u"InitializeThunks : unknown thunk placeholder");
  uint32_t offset = code[2] == hlt ? code[1] : code[1] | uint32_t{code[2]} << 8;
  bool byteConstant = static_cast<uint32_t>(constant) < 128;
  uint8_t* at = code;
  *at++ = byteConstant ? addImmediate8 : addImmediate32;
  *at++ = offset == 0 ? 0x04 : offset <= 127 ? 0x44 : 0x84;
  *at++ = 0x24;
  if (offset != 0 && offset <= 127) {
    *at++ = static_cast<uint8_t>(offset);
  } else if (offset > 127) {
    write32(at, offset);
    at += 4;
  }
  if (byteConstant) {
    *at++ = static_cast<uint8_t>(constant);
  } else {
    write32(at, static_cast<uint32_t>(constant));
    at += 4;
  }
  writeJump(at, target);
}

}  // namespace ZRK::RunTime
