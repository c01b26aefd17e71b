// Response files (-F<file>) and the quiet option, done first on the raw
// argument vector.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "linker/reporter.h"

namespace zrk::link {

// An option begins with '-' or '/'. On Linux an absolute path also begins
// with '/': an argument beginning with '/' is a file name when another '/'
// follows before any ':' ("/data/b.o", but not "/out:c:/x.exe"), whether
// the file exists or not, so that a mistyped input is reported missing
// instead of read as an option; otherwise it is a file name when a file of
// that name exists ("/a.obj"), and an option when none does.
bool isOptionArgument(std::u16string_view argument);

// Splits the text of a response file into arguments: whitespace separates
// them; '#' directly after a line break (or at the start) comments out the
// rest of the line; single or double quotation marks quote a stretch.
// Raises 2554 for an unterminated quotation and 2508 for an argument longer
// than 511 characters (fileName names the file in both).
std::vector<std::u16string> splitResponseText(std::u16string_view text, std::u16string_view fileName,
                                              Reporter& reporter);

// Decodes a response file's bytes: UTF-16 (either order) after a byte-order
// mark, else UTF-8 (a UTF-8 byte-order mark is skipped).
std::u16string decodeResponseBytes(std::string_view bytes);

// Replaces every -F<file> by the arguments of the file (not nested) and drops
// every argument beginning with "-q" or "-Q", which makes the run quiet.
// A response file is read as every input (readInputBytes: 2506, 2507,
// 2502), at most platform::largestTextFile bytes.
std::vector<std::u16string> expandArguments(const std::vector<std::u16string>& arguments, Reporter& reporter);

}  // namespace zrk::link
