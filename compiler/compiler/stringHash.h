// The run time's 32-bit string hash, the one its symbol table uses. The
// compiler needs the very same value for file fingerprints and for the
// hashed part of output file names, so the two must never drift apart.
//
// It belongs to the kernel's symbol table; it sits here until the kernel
// exports it.
#pragma once
#include <cstdint>
#include <string_view>

namespace zrk::compiler {

// Hash of the UTF-16 units of text; never 0 (a zero hash becomes 0x80000000).
uint32_t hashValueString(std::u16string_view text);

}  // namespace zrk::compiler
