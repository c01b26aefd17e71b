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

// Runs body in a forked child whose current folder is folder; its answer
// is the child's exit code.
RunOutcome runInChild(const std::string& folder, const std::function<int()>& body);

// Runs image in the child; before runs ahead of it (to occupy memory, say).
RunOutcome runInChild(const std::string& folder, const std::string& image, const std::function<void()>& before = {});

}  // namespace zrk::exec::testing
