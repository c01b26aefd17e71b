// Reads a whole text file as the option files and the source excerpts need
// it: a UTF-16 file (by its byte-order mark) or UTF-8 (with or without a
// mark), each carriage return and line feed pair turned into a line feed.
#pragma once
#include <string>
#include <string_view>

namespace zrk::compiler {

// name is in the text (backslash) form. Raises zrk::Exception
// "zrk::textFile::readFailed" with "Filename" and "ErrorDescription" when the
// file cannot be read: missing, not a regular file (a directory, a pipe, a
// device), larger than platform::largestTextFile, or a read error.
std::u16string readTextFile(std::u16string_view name);

}  // namespace zrk::compiler
