// How every part of the linker speaks: linkFatal, linkError, linkWarning.
//
// The first message of a run is preceded by the banner. linkError and
// linkWarning count and return; linkFatal counts and ends the run by throwing
// LinkStop, which the link run catches to close and delete its outputs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/format.h"
#include "linker/messageCatalogue.h"
#include "linker/outputWriters.h"

namespace zrk::link {

// Ends the link run with its result: 1 failed, 2 interrupted.
struct LinkStop {
  int result;
};

class Reporter {
 public:
  explicit Reporter(OutputWriters& writers, std::u16string buildText);

  [[noreturn]] void fatal(MessageKey key, std::initializer_list<FormatArg> args);
  void error(MessageKey key, std::initializer_list<FormatArg> args);
  void warning(MessageKey key, std::initializer_list<FormatArg> args);

  template <typename... Args>
  [[noreturn]] void linkFatal(MessageKey key, const Args&... args) {
    fatal(key, {FormatArg(args)...});
  }
  template <typename... Args>
  void linkError(MessageKey key, const Args&... args) {
    error(key, {FormatArg(args)...});
  }
  template <typename... Args>
  void linkWarning(MessageKey key, const Args&... args) {
    warning(key, {FormatArg(args)...});
  }

  // The banner and the usage text through the message writer, whatever the
  // banner switch says.
  void printUsage();

  // Reports 2502 and ends the run with code 2 when an interruption signal
  // has arrived; long loops call it.
  void pollInterrupt();

  // "Cannot execute Zarnik Link Editor" on standard error, for an exception
  // that escaped the run.
  void reportCrash();

  void setBanner(bool on) { bannerOn_ = on; }
  // -q: no banner, and the interruption text is empty too.
  void setQuiet() {
    bannerOn_ = false;
    quiet_ = true;
  }
  void setMessageWriter(Writer writer) { messageWriter_ = writer; }
  Writer messageWriter() const { return messageWriter_; }

  uint32_t errorCount() const { return errorCount_; }
  uint32_t warningCount() const { return warningCount_; }

  // The message as it is printed: whole, however long its file names are,
  // so that the system's error text after a long path is never lost.
  std::u16string formatMessage(MessageKey key, std::initializer_list<FormatArg> args) const;

 private:
  void print(MessageKey key, std::initializer_list<FormatArg> args);
  void printBanner();
  void send(Writer writer, std::u16string_view text);

  OutputWriters& writers_;
  std::u16string buildText_;
  Writer messageWriter_ = Writer::standardOutput;
  bool bannerOn_ = true;
  bool quiet_ = false;
  uint32_t errorCount_ = 0;
  uint32_t warningCount_ = 0;
};

}  // namespace zrk::link
