// Runs an image through zrkexec's runImage in a forked child, in a given
// folder, and collects its exit code and what it wrote to standard error:
// images with the start-up stubs end their process.
#pragma once

#include <functional>
#include <string>

namespace zrk::exec::testing {

struct RunOutcome {
  int exitCode = -1;  // -1 when the child did not exit normally
  std::string errors;
};

// before runs in the child ahead of the image (to occupy memory, say).
RunOutcome runInChild(const std::string& folder, const std::string& image, const std::function<void()>& before = {});

}  // namespace zrk::exec::testing
