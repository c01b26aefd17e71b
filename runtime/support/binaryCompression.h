// Compression of binaries: run-length coding followed by an LZW coder with
// 9- to 14-bit codes, written as a mixed byte/code stream.
//
// Current format (written and read; integers little-endian):
//   offset 0, 1 byte  "X" (0x58)
//   offset 1, 1 byte  method: 0 = stored; else bit 0 set, bits 1-6 = maximum
//                     code width - 9, bit 7 set only when the whole
//                     compressed binary is exactly 24 bytes
//   offset 2, 4 bytes uncompressed length (at least 24)
//   offset 6          stored bytes, or the code stream
// A binary of fewer than 24 bytes is never compressed (its compressed form
// is a copy), and a compressed form shorter than 24 bytes is padded to 24.
//
// Older format (read only): byte 0 = 0; byte 1 = method in bits 0-2 (0
// stored, 1 run-length only, 2 run-length and LZW) and, for method 2, the
// maximum width - 9 in bits 4-6; bytes 2-3 the uncompressed length; the
// payload from offset 4. A 24-byte binary without bit 7 of byte 1 carries
// padding whose count is its last byte.
//
// Errors (the kernel's plain run-time errors): 1081 invalid or unknown
// header, 1082 unsupported method or width of the older format, 1083
// inconsistent current-format header or corrupt code stream. Hostile input
// raises one of them; it never reads out of bounds or loops.
//
// Each call keeps its coder state and tables to itself; calls on different
// threads do not interfere.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/support/binaryBlock.h"

namespace ZRK::RunTime {

inline constexpr unsigned invalidHeaderError = 1081;
inline constexpr unsigned unsupportedMethodError = 1082;
inline constexpr unsigned corruptStreamError = 1083;

// The compressed form (stored when coding does not pay).
Binary CompressBinary(std::span<const uint8_t> bytes);

// Expands the current and the older format. In the running system the
// first allocates an atomic binary and the second an ordinary collected one
// (exportedForms.h).
Binary ExpandBinary(std::span<const uint8_t> compressed);
Binary ExpandBinaryNonAtomic(std::span<const uint8_t> compressed);

// Expands the current format only: fewer than 24 bytes give a copy; a first
// byte other than "X" raises 1082; a bad header or stream raises 1083.
Binary expandCurrentFormat(std::span<const uint8_t> compressed);

}  // namespace ZRK::RunTime
