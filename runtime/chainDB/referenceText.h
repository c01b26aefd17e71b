// The printable form of a term reference: "~" and the reference in
// upper-case hexadecimal without leading zeros ("~0" for 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/chainDB/database.h"

namespace chainDB {

std::u16string ConvertRef2Str(Ref r);

// Parses "~" and hexadecimal digits of either case ("~" alone is 0). Fails
// without the tilde, on any character after the digits, and for values
// from 0x3FFFFFF on; digits beyond a signed 32-bit number raise 1319.
std::optional<Ref> ConvertStr2Ref(std::u16string_view text);

}  // namespace chainDB
