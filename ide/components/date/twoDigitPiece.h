// The integer value of a two-character piece of a time text, read as the
// run time reads an integer text: white space around an optional sign and
// digits. Anything else raises the run time's error 322 (an invalid text
// for the domain "integer").
#pragma once

#include <cstdint>
#include <string_view>

namespace zrk::dt {

int32_t twoDigitPiece(std::u16string_view piece);

}  // namespace zrk::dt
