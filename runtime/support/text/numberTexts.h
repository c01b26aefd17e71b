// Digits of numbers as the writers put them: decimal, octal and
// hexadecimal with upper-case digits, produced from the least significant
// end into a small buffer; and reals as the C library prints them with
// exponents of at least three digits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ZRK::RunTime::text {

// Up to 64 digits and a sign, kept at the end of the buffer.
class Digits {
 public:
  std::u16string_view view() const { return {units_ + start_, sizeof units_ / 2 - start_}; }
  void push(char16_t c) { units_[--start_] = c; }

 private:
  char16_t units_[72];
  size_t start_ = 72;
};

Digits decimalDigits(uint64_t value);
// "-" and the magnitude for a negative value; the minimum as it is.
Digits signedDigits(int64_t value);
Digits octalDigits(uint64_t value);
Digits hexDigits(uint64_t value);
// Exactly count hexadecimal digits of the low 4 x count bits, leading
// zeros kept.
Digits hexDigits(uint64_t value, unsigned count);

// A real formatted by the C library with the conversion letter (e, f or
// g) and precision, the exponent widened to at least three digits
// ("1e+10" becomes "1e+010"). Characters beyond the stack buffer live in
// an atomic block of the collected heap.
class RealText {
 public:
  RealText(double value, unsigned precision, char letter);
  RealText(const RealText&) = delete;
  RealText& operator=(const RealText&) = delete;
  std::string_view view() const { return {text_, length_}; }

 private:
  char buffer_[128];
  char* text_ = buffer_;
  size_t length_ = 0;
};

}  // namespace ZRK::RunTime::text
