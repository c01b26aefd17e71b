// The outside tools the end-to-end tests check the linker against: the
// MinGW-w64 cross compilers and linkers, objdump and wine64.
#pragma once

#include <optional>
#include <string>

namespace zrk::link::testing {

// The full path of a program found on PATH or at one of the fallback
// paths, or nullopt.
std::optional<std::string> findProgram(const std::string& name, const std::string& fallback = "");

struct CommandResult {
  int exitCode = -1;
  std::string out;
};

// Runs a shell command, capturing standard output (standard error joins it
// when mergeErrors).
CommandResult runCommand(const std::string& command, bool mergeErrors = false);

// Runs a Windows program under wine64 in the build tree's own prefix (made
// once, under a lock, by the first test that needs it).
CommandResult runUnderWine(const std::string& wine, const std::string& program);

// The folder of the sample sources.
std::string examplesFolder();

}  // namespace zrk::link::testing
