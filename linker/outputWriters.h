// The three message writers of the linker and its raw UTF-16 output mode.
//
// standardOutput and standardError write to the console streams, the report
// file writer to a named file. Texts are UTF-8 on the console; in raw output
// mode (option -V) every writer emits the UTF-16 code units as they are, two
// little-endian bytes each, to the report handle when one is open, else to its
// own stream.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zrk::link {

// Byte sinks of the process's standard output and standard error.
struct ConsoleStreams {
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
};

enum class Writer { standardOutput, standardError, reportFile };

class OutputWriters {
 public:
  explicit OutputWriters(ConsoleStreams console);

  // Writes one text through the writer. Fails (false) only when the report
  // file writer cannot open its file; nothing is written then.
  bool write(Writer writer, std::u16string_view text);

  // The file the report file writer writes to (its first write creates it).
  void setReportFileName(std::u16string name);
  const std::u16string& reportFileName() const { return reportFileName_; }

  // Switches raw output on, once per run; a non-empty name is created empty
  // and receives every message from then on.
  void enableRawOutput(std::u16string_view fileName);
  bool rawOutput() const { return raw_; }

  // Closes the report files; false when a close reported an error.
  bool close();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const;
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  static File create(const std::u16string& name);

  ConsoleStreams console_;
  std::u16string reportFileName_;
  File reportText_;  // the report file in text mode
  File reportRaw_;   // the report handle of raw mode
  bool raw_ = false;
  bool rawEnabledOnce_ = false;
};

}  // namespace zrk::link
