#include "linker/tests/peerTools.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace zrk::link::testing {

std::optional<std::string> findProgram(const std::string& name, const std::string& fallback) {
  if (const char* path = std::getenv("PATH")) {
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
      std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
  }
  if (!fallback.empty() && ::access(fallback.c_str(), X_OK) == 0) return fallback;
  return std::nullopt;
}

CommandResult runCommand(const std::string& command, bool mergeErrors) {
  CommandResult result;
  std::string full = command + (mergeErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = ::popen(full.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t count;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), count);
  int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

CommandResult runUnderWine(const std::string& wine, const std::string& program) {
  const std::string prefix = ZRK_WINE_PREFIX;
  const std::string environment = "WINEPREFIX='" + prefix + "' WINEDEBUG=-all ";
  // The first run creates the prefix; wine must not do that twice at once.
  runCommand("flock '" + prefix + ".lock' sh -c \"" + environment + "'" + wine + "' cmd /c exit 0\"");
  return runCommand(environment + "'" + wine + "' '" + program + "'");
}

std::string examplesFolder() { return ZRK_EXAMPLES_FOLDER; }

}  // namespace zrk::link::testing
