// The linker's sample programs (examples/linker), compiled with MinGW-w64
// for the tests that hold zrkLink's images against GNU ld's.
#pragma once

#include <string>

#include "platform/tests/peerTools.h"
#include "platform/tests/treePaths.h"

namespace zrk::link::testing {

// The sample sources, module-definition and resource scripts.
inline const std::string examplesFolder = zrk::platform::testing::sourcePath("examples/linker");

// Compiles examples/linker/<source> freestanding at -O1 into object (a
// test failure when the compiler does).
void compileSample(const zrk::testing::Toolchain& tools, const std::string& source, const std::string& object,
                   const std::string& options = "");

// MinGW-w64's libraries of a toolchain prefix (libkernel32.a, ...).
std::string mingwLibraries(const std::string& prefix);

}  // namespace zrk::link::testing
