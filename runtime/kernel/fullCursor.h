// A source position as compiled code passes it: the packed cursor (line in
// the bits above 12, column in the low 12 bits) and the source file name.
#pragma once

#include <cstdint>

namespace ZRK::Kernel {

struct TFullCursor {
  uintptr_t packedCursor;
  const char16_t* fileName;
};

inline unsigned cursorLine(uintptr_t packed) { return static_cast<unsigned>(packed >> 12); }
inline unsigned cursorColumn(uintptr_t packed) { return static_cast<unsigned>(packed & 0xFFF); }

}  // namespace ZRK::Kernel
