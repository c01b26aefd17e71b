#include "linker/outputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/path.h"

namespace zrk::link {
namespace {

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

void OutputFiles::write(const std::u16string& name, std::span<const uint8_t> bytes, Reporter& reporter) {
  std::FILE* file = createForWriting(name, reporter);
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0) ok = false;
  if (!ok) reporter.linkFatal(2507, name);
}

void OutputFiles::finish(bool success) {
  if (!success)
    for (const std::u16string& name : created_) std::remove(path::hostPath(name).c_str());
  created_.clear();
}

}  // namespace zrk::link
