// The four option passes of the command line.
//
// Each pass walks the whole argument list and takes the options it owns:
// pass 1 error output and banner, pass 2 the main options and the inputs,
// pass 3 the target kind, pass 4 subsystem, image version and base. An
// argument that no pass accepts is fatal 2512; target errors are 2510/2511.
// Option letters are case-sensitive, the words after them are not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "linker/linkSettings.h"
#include "linker/outputWriters.h"
#include "linker/reporter.h"

namespace zrk::link {

void parseOptions(const std::vector<std::u16string>& arguments, LinkSettings& settings, Reporter& reporter,
                  OutputWriters& writers);

// A number as the options write it: decimal, "0x" hexadecimal or a leading
// 0 for octal. Reads from text at pos and advances pos past the digits;
// nullopt when no digit stands there or the value passes 64 bits.
std::optional<uint64_t> readNumber(std::u16string_view text, size_t& pos);

// The whole text as one number (readNumber with nothing left over).
std::optional<uint64_t> wholeNumber(std::u16string_view text);

}  // namespace zrk::link
