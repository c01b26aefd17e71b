// The two ways crc32Continue computes, exposed so that tests hold each to
// the same results. Both work on the CRC register: the complement of the
// CRC of the bytes so far, as the reflected algorithm keeps it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZRK::RunTime::crc32Paths {

// Table method: sixteen bytes per step through sixteen 256-entry tables.
uint32_t slicedRegister(uint32_t crcRegister, const uint8_t* bytes, size_t size);

// Whether this processor has carry-less multiplication (and SSE4.1); the
// answer is the same for the whole run.
bool hasFolding();

// Carry-less-multiply folding of 64 bytes per step; size is a multiple of
// 16 and at least 64. Only called when hasFolding().
uint32_t foldedRegister(uint32_t crcRegister, const uint8_t* bytes, size_t size);

}  // namespace ZRK::RunTime::crc32Paths
