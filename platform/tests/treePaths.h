// Where the tree's files lie, for tests and benchmarks. A test program lies
// in <root>/build/<preset>/..., so files are named relative to the source
// root or to the build folder and found from the running program: no
// absolute path is compiled into a test, which lets the compiler cache
// serve every clone of the tree.
#pragma once

#include <string>
#include <string_view>

namespace zrk::platform::testing {

// <root>/relative
std::string sourcePath(std::string_view relative);
// <root>/build/<preset>/relative
std::string buildPath(std::string_view relative);

}  // namespace zrk::platform::testing
