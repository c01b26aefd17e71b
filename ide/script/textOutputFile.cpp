#include "ide/script/textOutputFile.h"

#include "foundation/exception.h"
#include "platform/errorText.h"

namespace zrk::ide::script {

namespace {

Exception fileError(std::u16string_view kind, std::u16string_view name, int error) {
  return Exception(std::u16string(kind), platform::errnoDescription(error)).with(u"Filename", name);
}

}  // namespace

textOutputFile::textOutputFile(std::u16string_view name) : name_(name) {
  int error = 0;
  file_ = platform::createFileForWriting(name_, error);
  if (file_ == platform::invalidFileHandle) throw fileError(u"outputStream_file::cannotCreate", name_, error);
  pending_ = "\xFF\xFE";
}

textOutputFile::~textOutputFile() {
  if (file_ == platform::invalidFileHandle) return;
  int ignored = 0;
  platform::writeFile(file_, pending_.data(), pending_.size(), ignored);
  platform::closeFile(file_, ignored);
}

void textOutputFile::write(std::u16string_view text) {
  for (char16_t unit : text) {
    pending_.push_back(static_cast<char>(unit & 0xFF));
    pending_.push_back(static_cast<char>(unit >> 8));
  }
}

void textOutputFile::flush() {
  if (pending_.empty() || file_ == platform::invalidFileHandle) return;
  int error = 0;
  bool written = platform::writeFile(file_, pending_.data(), pending_.size(), error);
  pending_.clear();
  if (!written) throw fileError(u"outputStream_file::cannotWrite", name_, error);
}

void textOutputFile::close() {
  if (file_ == platform::invalidFileHandle) return;
  int error = 0;
  bool written = pending_.empty() || platform::writeFile(file_, pending_.data(), pending_.size(), error);
  pending_.clear();
  bool closed = platform::closeFile(file_, error);
  file_ = platform::invalidFileHandle;
  if (!written || !closed) throw fileError(u"outputStream_file::cannotWrite", name_, error);
}

}  // namespace zrk::ide::script
