#include "platform/tests/treePaths.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "foundation/path.h"
#include "platform/process.h"

namespace zrk::platform::testing {
namespace {

namespace fs = std::filesystem;

// The build folder that holds the running program: the first folder above
// it whose parent is "build" beside the tree's CMakePresets.json.
const fs::path& buildFolder() {
  static const fs::path folder = [] {
    fs::path program = path::hostPath(executableFileName());
    for (fs::path at = program.parent_path(); at.has_relative_path(); at = at.parent_path()) {
      fs::path parent = at.parent_path();
      if (parent.filename() == "build" && fs::exists(parent.parent_path() / "CMakePresets.json")) return at;
    }
    std::cerr << "the program " << program << " lies in no build folder of the tree\n";
    std::abort();
  }();
  return folder;
}

}  // namespace

std::string sourcePath(std::string_view relative) {
  return (buildFolder().parent_path().parent_path() / relative).string();
}

std::string buildPath(std::string_view relative) { return (buildFolder() / relative).string(); }

}  // namespace zrk::platform::testing
