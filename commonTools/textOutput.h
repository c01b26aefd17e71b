// The output stream that the option model, the message manager and the
// compiler's listing write to: the console, a listing file or a string.
#pragma once
#include <string>
#include <string_view>

namespace zrk::compiler {

// Code page identifiers a stream can be set to. Texts are always written as
// UTF-8 on this system (the ANSI code page of a Linux locale is UTF-8 too);
// the mode is kept so that callers can ask what was chosen.
inline constexpr unsigned codePageAnsi = 3;
inline constexpr unsigned codePageUtf8 = 65001;

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void write(std::u16string_view text) = 0;
  // Text that the console shows in red (severity words of errors); other
  // streams write it plainly.
  virtual void writeAlarm(std::u16string_view text) { write(text); }
  virtual void flush() {}
  void setCodePage(unsigned codePage) { codePage_ = codePage; }
  unsigned codePage() const { return codePage_; }

 private:
  unsigned codePage_ = codePageAnsi;
};

// A stream that collects what is written; used for texts built in memory
// and by tests.
class StringOutput : public TextOutput {
 public:
  void write(std::u16string_view text) override { text_ += text; }
  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_;
};

}  // namespace zrk::compiler
