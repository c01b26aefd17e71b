// One link run: from the argument vector to the written outputs.
#pragma once

#include <string>
#include <vector>

#include "linker/outputWriters.h"

namespace zrk::link {

// Runs one link with the arguments (without the program name). Returns 0
// for success (or the usage text printed), 1 for failure, 2 when
// interrupted, 3 when an unexpected exception escaped; outputs are deleted
// on every result but 0.
int runLink(const std::vector<std::u16string>& arguments, ConsoleStreams console);

// The process exit code of a run's result: 0 for 0, 1 for every other.
inline int exitCodeOf(int result) { return result == 0 ? 0 : 1; }

}  // namespace zrk::link
