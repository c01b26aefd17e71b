// The text of a DDE execute: the client's data copied by its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace ZRK_JUI {

// The UTF-16 units of data up to its first zero unit or its end, whichever
// comes first: an unterminated command is cut at its size, an odd last byte
// is dropped.
std::u16string ddeCommandText(std::span<const uint8_t> data);

}  // namespace ZRK_JUI
