#include "linker/outputWriters.h"

#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::link {
namespace {

std::string utf16Bytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

void put(std::FILE* file, std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file); }

}  // namespace

void OutputWriters::FileCloser::operator()(std::FILE* file) const { std::fclose(file); }

OutputWriters::OutputWriters(ConsoleStreams console) : console_(std::move(console)) {}

OutputWriters::File OutputWriters::create(const std::u16string& name) {
  return File(std::fopen(path::hostPath(name).c_str(), "wb"));
}

void OutputWriters::setReportFileName(std::u16string name) {
  reportFileName_ = std::move(name);
  reportText_.reset();
}

void OutputWriters::enableRawOutput(std::u16string_view fileName) {
  if (rawEnabledOnce_) return;
  rawEnabledOnce_ = true;
  if (!fileName.empty() && !reportRaw_) reportRaw_ = create(std::u16string(fileName));
  raw_ = true;
}

bool OutputWriters::write(Writer writer, std::u16string_view text) {
  if (raw_) {
    if (writer == Writer::reportFile && !reportRaw_ && !reportFileName_.empty()) reportRaw_ = create(reportFileName_);
    std::string bytes = utf16Bytes(text);
    if (reportRaw_)
      put(reportRaw_.get(), bytes);
    else if (writer == Writer::standardError)
      console_.err(bytes);
    else
      console_.out(bytes);
    return true;
  }
  std::string utf8 = toUtf8Lossy(text);
  switch (writer) {
    case Writer::standardOutput: console_.out(utf8); return true;
    case Writer::standardError: console_.err(utf8); return true;
    case Writer::reportFile:
      if (!reportText_) reportText_ = create(reportFileName_);
      if (!reportText_) return false;
      put(reportText_.get(), utf8);
      return true;
  }
  return true;
}

bool OutputWriters::close() {
  bool ok = true;
  for (File* file : {&reportText_, &reportRaw_}) {
    if (*file && std::fclose(file->release()) != 0) ok = false;
  }
  return ok;
}

}  // namespace zrk::link
