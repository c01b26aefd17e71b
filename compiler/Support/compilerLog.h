// The compiler log: an optional diagnostic text stream for traces of the
// driver and the phases ("DIAGNOSTIC:LOG"). Once switched on, the log keeps
// its first stream for the whole process: switching it off pauses it, and
// switching it on again resumes the first stream whatever is passed.
#pragma once
#include <memory>
#include <string_view>

#include "commonTools/textOutput.h"

namespace zrk::compiler {

namespace compilerLog {
void on(std::shared_ptr<TextOutput> stream);
// Pauses the log and flushes its stream (which stays open).
void off();
bool isOn();
void write(std::u16string_view text);
void nl();
// The first stream when there is one (also while paused), else a stream
// that reaches the log only while it is on.
std::shared_ptr<TextOutput> getLogStream();
}  // namespace compilerLog

// A stream with no state of its own: it writes to the log while it is on
// and swallows text otherwise.
class LogStream : public TextOutput {
 public:
  void write(std::u16string_view text) override { compilerLog::write(text); }
};

}  // namespace zrk::compiler
