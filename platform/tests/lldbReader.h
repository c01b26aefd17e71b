// Reads a minidump back with lldb, a reader we did not write. Tests skip
// when it is missing; in the 32-bit build under emulation lldb still runs
// as a native program of the host.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

namespace zrk::platform::testing {

inline bool lldbAvailable() { return ::access("/usr/bin/lldb", X_OK) == 0; }

// lldb's answers to "thread list", "image list" and "register read" for the
// dump; fails when lldb cannot be started.
inline std::optional<std::string> readDumpWithLldb(const std::string& dumpPath) {
  std::string command = "/usr/bin/lldb --no-lldbinit --batch -c '" + dumpPath +
                        "' -o 'thread list' -o 'image list' -o 'register read' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  if (::pclose(pipe) == -1) return std::nullopt;
  return output;
}

}  // namespace zrk::platform::testing
