// One run of zrkexec: load the program image, call its entry on the main
// thread's thread block, answer its exit code.
#pragma once

#include <string>

namespace zrk::exec {

// The exit code when the image cannot be loaded (its message is on
// standard error).
inline constexpr int loadFailedExitCode = 126;

// Runs image (a file name in the backslash form). Returns the entry's answer
// when the entry returns; a program with the start-up stubs ends the
// process itself.
int runImage(const std::u16string& image);

}  // namespace zrk::exec
