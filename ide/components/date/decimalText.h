// Integers as the library writes them: decimal, "-" before a negative one,
// "0"-padded after the sign to a width, never cut.
#pragma once

#include <cstdint>
#include <string>

namespace zrk::dt {

void appendDecimal(std::u16string& out, int64_t value, int32_t width = 0);
std::u16string decimal(int64_t value);

}  // namespace zrk::dt
