// Services for compiled programs and the development environment: 64-bit
// target-address arithmetic, the help call, and the byte-pointer entry
// points of the binary compression. The first three use the standard
// platform convention.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/support/binaryBlock.h"

namespace ZRK::RunTime {

// address + offset (sign-extended), modulo 2^64.
inline uint64_t ZRK_STDCALL ShiftTargetAddress(uint64_t address, int32_t offset) {
  return address + static_cast<uint64_t>(static_cast<int64_t>(offset));
}
// address + difference, modulo 2^64.
inline uint64_t ZRK_STDCALL ShiftTargetAddressDiff(uint64_t address, uint64_t difference) { return address + difference; }

// The HTML Help call. There is no HTML Help on Linux: the control cannot be
// loaded, so every call returns 0, as it does on Windows when the control
// is missing.
uintptr_t ZRK_STDCALL invokeHtmlHelpW(uintptr_t window, const char16_t* fileName, uint32_t command, uintptr_t data);

// Binaries given by the address of their data, the size word before it.
// A size word below 4 raises 1081 in both. compressBinary compresses as
// CompressBinary does; expandBinary reads the current format only: a first byte other
// than "X" raises 1082, a bad header or stream 1083; fewer than 24 bytes
// come back as a copy.
Binary compressBinary(const uint8_t* data);
Binary expandBinary(const uint8_t* data);

}  // namespace ZRK::RunTime
