#include "platform/tests/peerTools.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

namespace zrk::testing {

bool peersRequired() {
  const char* ci = std::getenv("CI");
  return ci && std::string(ci) == "true";
}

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
  return runCommand("'" + wine + "' '" + program + "'");
}

std::optional<Toolchain> findToolchain(const std::string& prefix) {
  auto gcc = findProgram(prefix + "-gcc");
  auto ld = findProgram(prefix + "-ld");
  auto objdump = findProgram(prefix + "-objdump");
  if (!gcc || !ld || !objdump) return std::nullopt;
  return Toolchain{prefix, *gcc, *ld, *objdump};
}

std::set<std::pair<std::string, std::string>> objdumpImports(const Toolchain& tools, const std::string& image) {
  std::string text = runCommand("'" + tools.objdump + "' -p '" + image + "'").out;
  std::set<std::pair<std::string, std::string>> imports;
  std::string module;
  std::regex dllLine(R"(DLL Name: (\S+))"), entryLine(R"(^\s+[0-9a-f]+\s+\d+\s+(\S+)\s*$)");
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, dllLine)) {
      module = match[1];
      for (char& c : module) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!module.empty() && std::regex_match(line, match, entryLine)) {
      imports.insert({module, match[1]});
    }
  }
  return imports;
}

}  // namespace zrk::testing
