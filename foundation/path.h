// File names as the system's texts hold them.
//
// Texts keep the backslash form ("c:\work\a.zar", "x\..\y.ph"); a name becomes
// a host path only when a file is opened (hostPath). Names compare without
// regard to case, through the system's frozen case mapping.
#pragma once

#include <string>
#include <string_view>

namespace zrk::path {

inline constexpr char16_t separator = u'\\';

// The host path of a text name: backslashes become slashes; a leading drive
// ("c:") is kept as it stands, since Linux has no drives. UTF-8 out.
std::string hostPath(std::u16string_view name);

// The text form of a host path: slashes become backslashes.
std::u16string fromHostPath(std::string_view hostName);

// Both separators count in the helpers below.
bool isSeparator(char16_t c);

// "a\b\c.zar" -> "c.zar"
std::u16string_view fileName(std::u16string_view name);
// "a\b\c.zar" -> "a\b" ("" without a directory; "\" for a root file)
std::u16string_view directory(std::u16string_view name);
// "a\b\c.zar" -> ".zar" ("" without one; a dot in a directory does not count)
std::u16string_view extension(std::u16string_view name);
// "a\b\c.zar", "ph" -> "a\b\c.ph"; "" removes the extension
std::u16string replaceExtension(std::u16string_view name, std::u16string_view newExtension);
// directory + "\" + name, one separator between them; an absolute name wins
std::u16string combine(std::u16string_view directory, std::u16string_view name);
// "\x", "c:\x" or "\\server\x"
bool isAbsolute(std::u16string_view name);
// Removes "." and "name\.." pairs and doubled separators; keeps the text form.
std::u16string normalize(std::u16string_view name);

// Comparison without regard to case (the system's case mapping).
bool equalNames(std::u16string_view a, std::u16string_view b);
std::u16string lowerName(std::u16string_view name);

}  // namespace zrk::path
