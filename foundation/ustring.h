// Texts of the system and their conversion at the operating-system boundary.
//
// The language's `string` is UTF-16 (std::u16string); `string8` is an 8-bit
// text (std::string). Conversion to and from UTF-8 happens only where a text
// meets the operating system: file names, the console, arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrk {

using string16 = std::u16string;
using string8 = std::string;

// UTF-16 to UTF-8. Fails (nullopt) on an unpaired surrogate.
std::optional<std::string> tryToUtf8(std::u16string_view text);

// UTF-8 to UTF-16. Fails (nullopt) on a malformed, overlong or surrogate
// encoding, or a code point above U+10FFFF.
std::optional<std::u16string> tryFromUtf8(std::string_view text);

// As the try forms, but a malformed sequence raises zrk::Exception of kind
// "zrk::encoding::malformedSequence" whose "Position" names the offending
// code-unit index.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// Lossy forms for diagnostics only (an error text must still be printable):
// each bad unit becomes U+FFFD.
std::string toUtf8Lossy(std::u16string_view text);
std::u16string fromUtf8Lossy(std::string_view text);

}  // namespace zrk
