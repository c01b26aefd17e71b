#include "linker/inputFiles.h"

#include <cerrno>

#include "foundation/path.h"
#include "platform/consoleControl.h"
#include "platform/wholeFile.h"

namespace zrk::link {

std::string readInputBytes(const std::u16string& name, uint64_t limit, Reporter& reporter) {
  reporter.pollInterrupt();
  platform::WholeFile file = platform::readWholeFile(
      path::hostPath(name), limit, [] { return platform::consoleControl::requestCount() != 0; });
  if (file.error == 0) return std::move(file.bytes);
  reporter.pollInterrupt();  // a stop request ended the read
  if (file.error == EIO) reporter.linkFatal(2507, name);
  reporter.linkFatal(2506, name, file.error, platform::wholeFileErrorText(file.error), file.error);
}

InputFile InputFile::fromBytes(std::u16string name, std::vector<uint8_t> bytes) {
  InputFile input;
  input.name_ = std::move(name);
  input.bytes_ = std::move(bytes);
  return input;
}

InputFile InputFile::open(const std::u16string& name, Reporter& reporter) {
  std::string bytes = readInputBytes(name, largestInput, reporter);
  std::optional<platform::FileIdentity> identity = platform::fileIdentity(path::hostPath(name));
  if (!identity) reporter.linkFatal(2506, name, ENOENT, platform::wholeFileErrorText(ENOENT), ENOENT);
  InputFile input;
  input.name_ = name;
  input.identity_ = *identity;
  input.bytes_.assign(bytes.begin(), bytes.end());
  return input;
}

}  // namespace zrk::link
