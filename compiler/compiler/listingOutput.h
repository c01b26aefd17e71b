// The streams the compiler's listing goes to: the console (standard
// output, red alarms on a terminal) or a listing file.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "commonTools/textOutput.h"

namespace zrk::compiler {

// Standard output, or standard error when asked.
class ConsoleOutput : public TextOutput {
 public:
  explicit ConsoleOutput(bool standardError = false) : standardError_(standardError) {}
  void write(std::u16string_view text) override;
  void writeAlarm(std::u16string_view text) override;
  void flush() override;

 private:
  bool standardError_;
};

class FileOutput : public TextOutput {
 public:
  // Fails (nullptr) when the file cannot be created; errorDescription then
  // tells why.
  static std::unique_ptr<FileOutput> create(std::u16string_view name, std::u16string& errorDescription,
                                            bool append = false);
  explicit FileOutput(std::FILE* file) : file_(file) {}  // takes the open file over
  ~FileOutput() override;
  void write(std::u16string_view text) override;
  void flush() override;

 private:
  std::FILE* file_;
};

}  // namespace zrk::compiler
