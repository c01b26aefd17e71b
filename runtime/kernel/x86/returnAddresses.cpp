// The x86 build's walk: follows the frame-pointer chain while it holds,
// else scans for a {frame link, code address} pair, within the stack the
// thread block describes.
#include "runtime/kernel/returnAddresses.h"

#include <algorithm>

#include "platform/x86/threadBlock.h"

namespace ZRK::Kernel {

__attribute__((noinline)) void collectReturnAddresses(std::span<uintptr_t> entries) {
  auto* tib = zrk::platform::x86::currentThreadBlock();
  if (tib == nullptr) return;
  uint32_t hi = tib->stackBase - 4;
  uint32_t lim = tib->stackLimit;
  // Start at the caller's frame: this routine's own return address is not
  // part of the backtrace.
  auto* own = static_cast<uint32_t*>(__builtin_frame_address(0));
  uint32_t frame = own[0];
  uint32_t esp;
  asm volatile("movl %%esp, %0" : "=r"(esp));
  uint32_t last = std::max(reinterpret_cast<uint32_t>(own), esp);
  auto word = [](uint32_t address) { return *reinterpret_cast<const uint32_t*>(address); };
  auto accepted = [&](uint32_t r) { return isInCodeRange(r) && (r >= hi || r <= lim); };
  for (auto& entry : entries) {
    if (frame < hi && frame > last && frame % 4 == 0 && accepted(word(frame + 4))) {
      entry = word(frame + 4);
      last = frame;
      frame = word(frame);
      continue;
    }
    bool found = false;
    for (uint32_t p = last + 4; p < hi - 4; p += 4) {
      uint32_t q = word(p);
      if (p > last && q > last && q < hi && q % 4 == 0 && accepted(word(p + 4))) {
        entry = word(p + 4);
        last = p;
        frame = p;
        found = true;
        break;
      }
    }
    if (!found) break;  // no later entry can be found either
  }
}

}  // namespace ZRK::Kernel
