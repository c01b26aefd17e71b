#include "runtime/kernel/stackSourceSearch.h"

#include <algorithm>

#include "runtime/kernel/returnAddresses.h"

#if defined(ZRK_X86)
#include "platform/x86/threadBlock.h"
#endif

namespace ZRK::Kernel {

namespace {

constexpr uintptr_t word = sizeof(uintptr_t);
// The fill of uninitialised stack in debugging builds of the code.
constexpr uintptr_t stackFill = static_cast<uintptr_t>(0xCCCCCCCCCCCCCCCCull);
constexpr uintptr_t maximalWords = 10000;

uintptr_t wordAt(uintptr_t address) { return *reinterpret_cast<const uintptr_t*>(address); }

bool inStack(const StackExtent& stack, uintptr_t address) { return address >= stack.top && address < stack.base; }

}  // namespace

std::optional<SourcePosition> searchStackForSourcePosition(const StackExtent& stack, uintptr_t stackPosition,
                                                           const zrk::platform::MemoryMap& memory,
                                                           const PositionLookup& lookup) {
  if (stack.base <= stack.top || stack.base - stack.top < word) return std::nullopt;
  uintptr_t n = (stack.base - word - stack.top) / (4 * word);
  n = n > 2 ? std::min(n - 2, maximalWords) : 0;
  uintptr_t p = inStack(stack, stackPosition) ? stackPosition & ~(word - 1) : stack.top;
  for (; n > 0 && p <= stack.base - word; --n, p += word) {
    // The word below the first one may lie outside the live stack.
    if (p - word < stack.top) continue;
    const uintptr_t v = wordAt(p);
    if (!isInCodeRange(v) || v == stackFill || inStack(stack, v) ||
        !memory.isCode(v))
      continue;
    const uintptr_t f = wordAt(p - word);
    if (f % word != 0 || f <= p || f >= stack.base || f == stackFill || !memory.isWritable(f, 2 * word)) continue;
    std::optional<SourcePosition> position = lookup(v - 1);
    if (position && !isRunTimeSourceName(position->file)) return position;
  }
  return std::nullopt;
}

std::optional<StackExtent> currentStackExtent() {
#if defined(ZRK_X86)
  const auto* block = zrk::platform::x86::currentThreadBlock();
  if (!block) return std::nullopt;
  uintptr_t top;
  asm volatile("movl %%esp, %0" : "=r"(top));
  return StackExtent{top, block->stackBase};
#else
  return std::nullopt;
#endif
}

}  // namespace ZRK::Kernel
