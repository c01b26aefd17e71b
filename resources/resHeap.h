// The library's blocks on the collected heap, booked under the memory
// profile's context 17 "JUIRes".
//
// The exports run their work inside that context (inResContext), so that
// every block they hand out, the GUI library's lists and structures among
// them, is booked there. Image buffers and palettes carry their block's size
// in the 4 bytes before the pointer that callers hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "runtime/kernel/memoryProfile.h"

namespace ZrkResource {

inline constexpr uintptr_t juiResContext = 17;

// Runs body inside context 17 and hands its result back; the context is
// closed on every path, a raise included.
template <typename Body>
auto inResContext(Body body) {
  if constexpr (std::is_void_v<decltype(body())>) {
    ZRK::Kernel::inProfileContext(juiResContext, 0, [&] {
      body();
      return 0;
    });
  } else {
    return ZRK::Kernel::inProfileContext(juiResContext, 0, body);
  }
}

// A pointer-free block of size bytes (not cleared).
uint8_t* newBytes(size_t size);

// A sized block: 4 bytes holding size + 4, then size bytes (cleared); the
// answer points after the prefix. A size that a 32-bit prefix cannot hold
// raises the heap's exhaustion error.
uint8_t* newSizedBlock(size_t size);
// The byte count after the prefix of a sized block.
uint32_t sizedBlockBytes(const uint8_t* block);

}  // namespace ZrkResource
