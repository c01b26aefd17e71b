// The library's errors: code 6005 through the GUI library's error routine,
// with a message that starts with the operation's name.
#pragma once

#include <string_view>

namespace ZrkResource {

inline constexpr unsigned resourceError = 6005;

[[noreturn]] void raiseResourceError(std::u16string_view message);
// The message followed by " : '", the file name and "'".
[[noreturn]] void raiseResourceFileError(std::u16string_view message, std::u16string_view fileName);

}  // namespace ZrkResource
