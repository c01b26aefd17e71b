// The text of a WM_COPYDATA message from another process: UTF-16 units
// read from the cbData bytes the message carries, up to the first zero
// unit or the end of those bytes, whichever comes first. An odd last byte
// is no unit; no data or a cbData of 0 is the empty text. Nothing beyond
// cbData is ever read, whatever the sender put (or did not put) there.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zrk::ide {

std::u16string copyDataText(std::span<const uint8_t> data);

}  // namespace zrk::ide
