// The printf-style formatter that messages of the run time, the compiler and
// the linker go through.
//
// It behaves as their templates assume:
// - in a wide template (formatWide) %s takes a wide text and %S a narrow one,
//   in a narrow template (formatNarrow) the other way round; %c and %C alike;
// - %I64d, %I64u, %I64x and %I64X take 64-bit integers, %I32 and %I (word
//   size) are accepted, as are h, l and ll; without a 64-bit size an integer
//   is cut to 32 bits as the C library would read it;
// - %e, %E, %g and %G print the exponent with at least three digits
//   ("1.500000e+003");
// - flags "-+ #0", width and precision, with "*" taken from the arguments.
// Arguments are typed, so a text passed where the letter wants the other
// width is converted rather than misread (narrow texts are UTF-8). An
// argument missing for a conversion prints nothing for it; %n prints nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace zrk {

class FormatArg {
 public:
  enum class Kind { signedInt, unsignedInt, real, narrow, wide, pointer };

  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, char16_t>)
  FormatArg(T value) : kind_(std::is_signed_v<T> ? Kind::signedInt : Kind::unsignedInt) {
    if constexpr (std::is_signed_v<T>)
      i_ = value;
    else
      u_ = value;
  }
  FormatArg(bool value) : kind_(Kind::signedInt), i_(value ? 1 : 0) {}
  FormatArg(char value) : kind_(Kind::signedInt), i_(static_cast<unsigned char>(value)) {}
  FormatArg(char16_t value) : kind_(Kind::unsignedInt), u_(value) {}
  FormatArg(double value) : kind_(Kind::real), d_(value) {}
  FormatArg(float value) : kind_(Kind::real), d_(value) {}
  FormatArg(const char* text) : kind_(Kind::narrow), narrow_(text ? text : "(null)") {}
  FormatArg(std::string_view text) : kind_(Kind::narrow), narrow_(text) {}
  FormatArg(const std::string& text) : kind_(Kind::narrow), narrow_(text) {}
  FormatArg(const char16_t* text) : kind_(Kind::wide), wide_(text ? text : u"(null)") {}
  FormatArg(std::u16string_view text) : kind_(Kind::wide), wide_(text) {}
  FormatArg(const std::u16string& text) : kind_(Kind::wide), wide_(text) {}
  FormatArg(const void* address) : kind_(Kind::pointer), u_(reinterpret_cast<uintptr_t>(address)) {}

  Kind kind() const { return kind_; }
  int64_t asSigned() const;
  uint64_t asUnsigned() const;
  double asReal() const;
  std::u16string asWide() const;
  std::string asNarrow() const;

 private:
  Kind kind_;
  union {
    int64_t i_;
    uint64_t u_;
    double d_;
  };
  std::string_view narrow_;
  std::u16string_view wide_;
};

std::u16string formatWide(std::u16string_view format, std::initializer_list<FormatArg> args);
std::string formatNarrow(std::string_view format, std::initializer_list<FormatArg> args);

template <typename... Args>
std::u16string format(std::u16string_view fmt, const Args&... args) {
  return formatWide(fmt, {FormatArg(args)...});
}

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
  return formatNarrow(fmt, {FormatArg(args)...});
}

}  // namespace zrk
