#include "compiler/Support/compilerLog.h"

namespace zrk::compiler {

void compilerLog::on(std::shared_ptr<TextOutput> stream) {
  if (stream_) return;
  if (!streamSafe_) streamSafe_ = std::move(stream);
  stream_ = streamSafe_;
}

void compilerLog::off() {
  if (!stream_) return;
  auto stream = std::move(stream_);
  stream_.reset();
  stream->flush();
}

void compilerLog::write(std::u16string_view text) {
  if (stream_) stream_->write(text);
}

void compilerLog::nl() { write(u"\n"); }

std::shared_ptr<TextOutput> compilerLog::getLogStream() {
  if (streamSafe_) return streamSafe_;
  return std::make_shared<LogStream>(*this);
}

}  // namespace zrk::compiler
