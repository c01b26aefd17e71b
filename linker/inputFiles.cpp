#include "linker/inputFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
  // Read whole in one call when the size is known, in growing steps when
  // not; straight into the buffer, without the stream's own.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  std::error_code sizeError;
  const uintmax_t expected = std::filesystem::file_size(host, sizeError);
  size_t length = 0;
  input.bytes_.resize(sizeError ? 65536 : static_cast<size_t>(expected) + 1);
  while (size_t count = std::fread(input.bytes_.data() + length, 1, input.bytes_.size() - length, file.get())) {
    length += count;
    if (length == input.bytes_.size()) input.bytes_.resize(2 * length);
  }
  if (std::ferror(file.get())) reporter.linkFatal(2507, name);
  input.bytes_.resize(length);
  return input;
}

}  // namespace zrk::link
