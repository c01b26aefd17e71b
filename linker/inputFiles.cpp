#include "linker/inputFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/path.h"

namespace zrk::link {

void reportCannotOpen(const std::u16string& name, int errorNumber, Reporter& reporter) {
  reporter.linkFatal(2506, name, errorNumber, std::string(std::strerror(errorNumber)), errorNumber);
}

InputFile InputFile::fromBytes(std::u16string name, std::vector<uint8_t> bytes) {
  InputFile input;
  input.name_ = std::move(name);
  input.bytes_ = std::move(bytes);
  return input;
}

InputFile InputFile::open(const std::u16string& name, Reporter& reporter) {
  std::string host = path::hostPath(name);
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(host.c_str(), "rb"));
  std::optional<platform::FileIdentity> identity = platform::fileIdentity(host);
  if (!file || !identity) reportCannotOpen(name, errno ? errno : ENOENT, reporter);
  InputFile input;
  input.name_ = name;
  input.identity_ = *identity;
  uint8_t chunk[65536];
  size_t count;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) input.bytes_.insert(input.bytes_.end(), chunk, chunk + count);
  if (std::ferror(file.get())) reporter.linkFatal(2507, name);
  return input;
}

}  // namespace zrk::link
