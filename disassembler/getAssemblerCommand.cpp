// The library's one export: one instruction in, one line of text out.
#include <algorithm>

#include "disassembler/instructionDecoder.h"
#include "disassembler/opcodeLens.h"
#include "runtime/kernel/collectedHeap.h"

namespace zrk::opcodeLens {

namespace {

// The memory profiler attributes the line to this kind of allocation.
constexpr uintptr_t lineProfileKind = 60;

// Pointer-free: the line holds text only. An exhausted heap raises the
// kernel's run-time error 206.
char16_t* allocateLine() {
  return static_cast<char16_t*>(
      ZRK::Kernel::AllocAtomicHeapWithContext(lineCapacity * sizeof(char16_t), lineProfileKind, 0));
}

}  // namespace

}  // namespace zrk::opcodeLens

void debug_GetAssemblerCommand(zrk::opcodeLens::readMemoryFunction readMemory,
                               zrk::opcodeLens::getNameByAddressFunction getNameByAddress,
                               int64_t address, zrk::opcodeLens::dbg_Disasm_Flags flags,
                               const uint8_t* bytes, char16_t** text, int64_t* nextAddress) {
  using namespace zrk::opcodeLens;
  // The caller holds an empty line even if decoding went wrong later.
  char16_t* line = allocateLine();
  line[0] = 0;
  if (text != nullptr) *text = line;

  std::span<const uint8_t> window;
  if (bytes != nullptr) window = {bytes, static_cast<size_t>(instructionWindow)};
  BoundedText<lineCapacity> assembled;
  int length = disassembleInstruction({readMemory, getNameByAddress}, static_cast<uint64_t>(address),
                                      flags, window, assembled);
  std::copy_n(assembled.data(), assembled.size() + 1, line);
  if (nextAddress != nullptr)
    *nextAddress = static_cast<int64_t>(static_cast<uint64_t>(address) + static_cast<uint64_t>(length));
}
