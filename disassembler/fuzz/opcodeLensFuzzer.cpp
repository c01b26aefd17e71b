// libFuzzer target: arbitrary bytes through the decoder, walked instruction
// by instruction as the disassembly view walks memory. The first byte picks
// the flags; the rest is code, and also the memory that name lookups read,
// so thunk chains (and cycles) come from the input too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "disassembler/imageMemory.h"
#include "disassembler/instructionDecoder.h"

namespace {

using namespace zrk::opcodeLens;

constexpr uint64_t base = 0x00401000;
std::span<const uint8_t> memory;

zrk::boolean ZRK_STDCALL readInput(int64_t address, void* buffer, int32_t size) {
  return readImage(memory, base, address, buffer, size) ? zrk::boolean::True : zrk::boolean::False;
}

// Every address gets a name or none by its low bits, "???" included.
const char16_t* ZRK_STDCALL nameSome(int64_t address) {
  switch (address & 3) {
    case 0: return u"name";
    case 1: return u"???";
    default: return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  dbg_Disasm_Flags flags = data[0];
  std::span<const uint8_t> code(data + 1, size - 1);
  memory = code;
  size_t offset = 0;
  do {
    BoundedText<lineCapacity> line;
    std::span<const uint8_t> rest = code.subspan(offset);
    int length = disassembleInstruction({readInput, nameSome}, base + offset, flags, rest, line);
    if (length < 1 || (!rest.empty() && static_cast<size_t>(length) > rest.size())) std::abort();
    if (line.size() >= lineCapacity || line.data()[line.size()] != 0) std::abort();
    offset += static_cast<size_t>(length);
  } while (offset < code.size());
  return 0;
}
