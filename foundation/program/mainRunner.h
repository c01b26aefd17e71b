// The main-program runner: runs a program's main routine under the
// top-level exception handling and gives the exit code.
#pragma once

#include <functional>

#include "foundation/program/outputStream.h"

namespace zrk::program {

inline constexpr int exitSuccess = 0;
inline constexpr int exitError = 1;

// Runs main; gives exitSuccess when it returns. An exception that leaves
// it (zrk::Exception, or any other C++ exception as the library's internal
// error with its text under "Arguments") is written to errors with
// dumpException and gives exitError. A failure of that writing itself is
// swallowed: the exit code is exitError still.
int runMain(const std::function<void()>& main, outputStream& errors);

}  // namespace zrk::program
