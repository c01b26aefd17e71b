#include "compiler/Support/compilerLog.h"

namespace zrk::compiler::compilerLog {
namespace {
std::shared_ptr<TextOutput> stream;      // while on
std::shared_ptr<TextOutput> streamSafe;  // the first stream, kept when off
}  // namespace

void on(std::shared_ptr<TextOutput> s) {
  if (stream) return;
  if (!streamSafe) streamSafe = std::move(s);
  stream = streamSafe;
}

void off() {
  if (!stream) return;
  auto s = std::move(stream);
  stream.reset();
  s->flush();
}

bool isOn() { return stream != nullptr; }

void write(std::u16string_view text) {
  if (stream) stream->write(text);
}

void nl() { write(u"\n"); }

std::shared_ptr<TextOutput> getLogStream() {
  if (streamSafe) return streamSafe;
  return std::make_shared<LogStream>();
}

}  // namespace zrk::compiler::compilerLog
