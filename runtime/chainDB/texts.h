// Names and keys as the engine takes and gives them: UTF-16 units. In a
// narrow database each unit holds one byte of its code page (the 8-bit
// interface converts before and after), so one set of operations serves
// both layouts.
#pragma once

#include <string>
#include <string_view>

namespace chainDB {

// The bytes of a narrow text. A unit above 0xFF is the caller's mistake
// (text not converted to the code page): an internal error.
std::string narrowBytes(std::u16string_view units);

}  // namespace chainDB
