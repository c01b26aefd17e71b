#include "compiler/compiler/listingOutput.h"

#include <cerrno>
#include <cstring>

#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/console.h"

namespace zrk::compiler {

namespace {
platform::ConsoleStream streamOf(bool standardError) {
  return standardError ? platform::ConsoleStream::error : platform::ConsoleStream::output;
}
}  // namespace

void ConsoleOutput::write(std::u16string_view text) { platform::writeConsole(streamOf(standardError_), text); }

void ConsoleOutput::writeAlarm(std::u16string_view text) {
  platform::writeConsole(streamOf(standardError_), text, platform::ConsoleColour::red);
}

void ConsoleOutput::flush() { std::fflush(standardError_ ? stderr : stdout); }

std::unique_ptr<FileOutput> FileOutput::create(std::u16string_view name, std::u16string& errorDescription,
                                               bool append) {
  std::FILE* file = std::fopen(path::hostPath(name).c_str(), append ? "ab" : "wb");
  if (!file) {
    errorDescription = fromUtf8Lossy(std::strerror(errno));
    return nullptr;
  }
  return std::make_unique<FileOutput>(file);
}

FileOutput::~FileOutput() { std::fclose(file_); }

void FileOutput::write(std::u16string_view text) {
  std::string bytes = toUtf8Lossy(text);
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

void FileOutput::flush() { std::fflush(file_); }

}  // namespace zrk::compiler
