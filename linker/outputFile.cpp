#include "linker/outputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "foundation/path.h"

namespace zrk::link {
namespace {

// The read permissions the file was created with (what the process's
// file-creation mask left of them) say who may execute it.
void allowExecution(const std::string& hostName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::perms current = fs::status(hostName, error).permissions();
  if (error) return;
  fs::perms add = fs::perms::none;
  if ((current & fs::perms::owner_read) != fs::perms::none) add |= fs::perms::owner_exec;
  if ((current & fs::perms::group_read) != fs::perms::none) add |= fs::perms::group_exec;
  if ((current & fs::perms::others_read) != fs::perms::none) add |= fs::perms::others_exec;
  fs::permissions(hostName, add, fs::perm_options::add, error);
}

// Creates the file empty for writing; 2505 when it cannot.
std::FILE* createForWriting(const std::u16string& name, Reporter& reporter) {
  std::FILE* file = std::fopen(path::hostPath(name).c_str(), "wb");
  if (!file) {
    int code = errno;
    reporter.linkFatal(2505, name, code, std::string(std::strerror(code)), code);
  }
  return file;
}

}  // namespace

void OutputFiles::create(const std::u16string& name, Reporter& reporter) {
  std::fclose(createForWriting(name, reporter));
  created_.push_back(name);
}

void OutputFiles::write(const std::u16string& name, std::span<const uint8_t> bytes, Reporter& reporter, bool program) {
  std::FILE* file = createForWriting(name, reporter);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) reporter.linkFatal(2507, name);
  if (program) allowExecution(path::hostPath(name));
}

void OutputFiles::finish(bool success) {
  if (!success)
    for (const std::u16string& name : created_) std::remove(path::hostPath(name).c_str());
  created_.clear();
}

}  // namespace zrk::link
