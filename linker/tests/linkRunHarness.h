// Runs links in-process for the tests, in a fresh temporary directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zrk::link::testing {

struct LinkOutcome {
  int result = -1;
  std::string out;  // what reached standard output
  std::string err;  // what reached standard error
};

// Runs one link with UTF-8 arguments.
LinkOutcome runLinkWith(const std::vector<std::string>& arguments);

// A temporary directory that is the current directory while it lives.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file (relative names are inside the directory).
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// An i386 object whose .text holds a public "_start" (a lone "ret").
std::string startObject();

// The banner line as the linker prints it, with its build text matched by
// pattern: a regular expression.
inline constexpr const char* bannerPattern =
    R"(Zarnik Linker Version 7\.5 for Windows 32; Build \d{4}-\d\d-\d\d  \d\d:\d\d:\d\d\n)";

}  // namespace zrk::link::testing
