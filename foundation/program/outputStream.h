// The output streams programs write their texts to: the interface, the
// null stream that discards everything, a stream into a string, and the
// console's standard output and error.
#pragma once

#include <string>
#include <string_view>

namespace zrk::program {

class outputStream {
 public:
  virtual ~outputStream() = default;
  virtual void write(std::u16string_view text) = 0;
  void nl() { write(u"\n"); }
  virtual void flush() {}
};

class nullOutputStream : public outputStream {
 public:
  void write(std::u16string_view) override {}
};

class stringOutputStream : public outputStream {
 public:
  void write(std::u16string_view text) override { text_ += text; }
  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
};

// The process's console streams (UTF-8 on the descriptors).
class consoleOutputStream : public outputStream {
 public:
  enum class which { output, error };
  explicit consoleOutputStream(which stream) : stream_(stream) {}
  void write(std::u16string_view text) override;

 private:
  which stream_;
};

}  // namespace zrk::program
