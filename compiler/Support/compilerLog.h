// The compiler log: an optional diagnostic text stream for traces of the
// driver and the phases ("DIAGNOSTIC:LOG"). Once switched on, the log keeps
// its first stream for the whole compilation: switching it off pauses it,
// and switching it on again resumes the first stream whatever is passed.
//
// One per compilation (Compilation::log).
#pragma once
#include <memory>
#include <string_view>

#include "commonTools/textOutput.h"

namespace zrk::compiler {

class compilerLog {
 public:
  void on(std::shared_ptr<TextOutput> stream);
  // Pauses the log and flushes its stream (which stays open).
  void off();
  bool isOn() const { return stream_ != nullptr; }
  void write(std::u16string_view text);
  void nl();
  // The first stream when there is one (also while paused), else a stream
  // that reaches this log only while it is on.
  std::shared_ptr<TextOutput> getLogStream();

 private:
  std::shared_ptr<TextOutput> stream_;      // while on
  std::shared_ptr<TextOutput> streamSafe_;  // the first stream, kept when off
};

// A stream with no state of its own: it writes to its log while the log is
// on and swallows text otherwise. The log outlives it.
class LogStream : public TextOutput {
 public:
  explicit LogStream(compilerLog& log) : log_(log) {}
  void write(std::u16string_view text) override { log_.write(text); }

 private:
  compilerLog& log_;
};

}  // namespace zrk::compiler
