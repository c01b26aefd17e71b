// A UTF-16 text of fixed capacity that lives in the decoder's own storage.
//
// Every write is bounded: text that does not fit is cut, so a long symbol
// name or a long run of prefixes can never overrun a buffer. Capacity counts
// the terminating zero, which is always kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zrk::opcodeLens {

template <size_t Capacity>
class BoundedText {
  static_assert(Capacity >= 2);

 public:
  BoundedText() { text_[0] = 0; }

  void clear() {
    size_ = 0;
    text_[0] = 0;
  }

  void append(std::u16string_view part) {
    for (char16_t c : part) {
      if (size_ + 1 >= Capacity) break;
      text_[size_++] = c;
    }
    text_[size_] = 0;
  }

  void append(char16_t c) { append(std::u16string_view(&c, 1)); }

  // `digits` lower-case hex digits of `value`, most significant first; a
  // value wider than the count shows only its low digits.
  void appendHex(uint64_t value, int digits) {
    char16_t buffer[16];
    if (digits > 16) digits = 16;
    for (int i = digits - 1; i >= 0; --i) {
      buffer[i] = u"0123456789abcdef"[value & 0xF];
      value >>= 4;
    }
    append(std::u16string_view(buffer, static_cast<size_t>(digits)));
  }

  void appendDecimal(int64_t value) {
    char16_t buffer[21];
    size_t start = sizeof buffer / sizeof buffer[0];
    // The magnitude unsigned, so that the most negative value has one.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
      buffer[--start] = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) buffer[--start] = u'-';
    append(std::u16string_view(buffer + start, sizeof buffer / sizeof buffer[0] - start));
  }

  // Appends spaces until the text has `width` characters; a longer text is
  // left as it is.
  void padTo(size_t width) {
    while (size_ < width && size_ + 1 < Capacity) text_[size_++] = u' ';
    text_[size_] = 0;
  }

  size_t size() const { return size_; }
  std::u16string_view view() const { return {text_, size_}; }
  const char16_t* data() const { return text_; }

 private:
  char16_t text_[Capacity];
  size_t size_ = 0;
};

}  // namespace zrk::opcodeLens
