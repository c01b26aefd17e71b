// Naming of addresses that operands show: the debugger's own name, or, for
// an import thunk (an indirect jump through a memory slot), the name of what
// the slot points to.
#include <cstring>
#include <string_view>

#include "disassembler/instructionDecoder.h"

namespace zrk::opcodeLens {

namespace {

// Chains of thunks are followed this deep; a slot that leads back to its
// own thunk would otherwise be followed for ever.
constexpr int thunkDepthLimit = 8;

bool readDebuggee(const Callbacks& callbacks, uint64_t address, void* buffer, int32_t size) {
  return callbacks.readMemory != nullptr &&
         callbacks.readMemory(static_cast<int64_t>(address), buffer, size) != boolean::False;
}

uint32_t littleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

// The bounds are those of the library's own process; both sides compare as
// signed numbers, so an address with its top bit set is never plausible.
bool InstructionDecoder::isPlausibleAddress(uint64_t address) const {
  int64_t value = static_cast<int64_t>(address);
  const ApplicationBounds& bounds = applicationBounds();
  if (longMode) return value > bounds.lowest;
  return value > bounds.lowest && value < bounds.highest;
}

const char16_t* InstructionDecoder::lookupSymbol(uint64_t address, int depth) const {
  if (depth > thunkDepthLimit || !isPlausibleAddress(address)) return nullptr;
  if (callbacks.getNameByAddress != nullptr) {
    const char16_t* name = callbacks.getNameByAddress(static_cast<int64_t>(address));
    if (name != nullptr && std::u16string_view(name) != u"???") return name;
  }
  uint8_t thunk[7];
  if (!readDebuggee(callbacks, address, thunk, sizeof thunk)) return nullptr;
  if (thunk[0] != 0xFF || thunk[1] != 0x25) return nullptr;
  uint64_t slot = littleEndian32(thunk + 2);
  if (longMode) slot += address + 6;
  uint8_t target[4];
  if (!readDebuggee(callbacks, slot, target, sizeof target)) return nullptr;
  return lookupSymbol(littleEndian32(target), depth + 1);
}

}  // namespace zrk::opcodeLens
