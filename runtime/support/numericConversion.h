// Checked conversions between numeric domains and the range error 302.
//
// A value converted from one numeric domain to another must survive the
// change of representation and lie in the target domain's range; otherwise,
// with the raise flag set, error 302 "The value '%S' is not in range [%S ..
// %S] of the domain '%s'" is raised (the value in the source's notation, the
// bounds in the target's), and with it clear the conversion fails.
//
// NumericDomain holds the fields of a numeric type descriptor that the
// conversions read (kind, size, bounds, name); descriptors/numericDescriptor
// reads them from a descriptor record, as compiled code passes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZRK::RunTime {

enum class NumericKind : uint8_t { signedInteger = 7, unsignedInteger = 8, real = 9 };

struct NumericDomain {
  NumericKind kind;
  unsigned size;  // bytes: 1, 2, 4 or 8; reals 4 or 8
  // The bounds in the domain's own notation; only the pair of its kind is used.
  int64_t signedMin = 0, signedMax = 0;
  uint64_t unsignedMin = 0, unsignedMax = 0;
  double realMin = 0, realMax = 0;
  // The range error names the domain "scope::name", or name alone when the
  // scope is empty; both are views, joined only when an error is raised.
  std::u16string_view name;
  std::u16string_view scope = {};

  static NumericDomain signedInteger(unsigned size, int64_t min, int64_t max, std::u16string_view name) {
    return {NumericKind::signedInteger, size, min, max, 0, 0, 0, 0, name};
  }
  static NumericDomain unsignedInteger(unsigned size, uint64_t min, uint64_t max, std::u16string_view name) {
    return {NumericKind::unsignedInteger, size, 0, 0, min, max, 0, 0, name};
  }
  static NumericDomain real(unsigned size, double min, double max, std::u16string_view name) {
    return {NumericKind::real, size, 0, 0, 0, 0, min, max, name};
  }
};

// True when an integral real lies within the machine word of an integer
// domain: 32 bits for sizes up to 4 bytes, else 64, signed or unsigned by
// kind. A NaN never does.
bool fitsIntegerWord(double integral, NumericKind kind, unsigned size);

// A real as the range error prints it ("%g", three-digit exponent).
std::string formatReal(double value);

// Raises 302 for a value already written as text, with the domain's bounds.
[[noreturn]] void raiseRangeError(const std::string& valueText, const NumericDomain& target);

// 302 for a 32-bit signed or unsigned value that generated code found out of
// the target's range.
[[noreturn]] void ErrorRangeSigned(const NumericDomain& target, int32_t value);
[[noreturn]] void ErrorRangeUnsigned(const NumericDomain& target, uint32_t value);

// Any numeric domain to any other. The source value is the 32-bit word (for
// sources of at most 4 bytes and real32, given by its bits) or the 64-bit
// word (8-byte sources; real64 by its bits), narrowed to the source's width.
// The result is stored at out with the target's width (a real target as
// float or double). Returns false (nothing stored) when a check fails and
// raise is clear. A domain size outside 1, 2, 4, 8 (4, 8 for reals) is an
// internal error.
bool universalNumericConvert4_ex(const NumericDomain& source, const NumericDomain& target, uint32_t value, void* out,
                                 bool raise);
bool universalNumericConvert8_ex(const NumericDomain& source, const NumericDomain& target, uint64_t value, void* out,
                                 bool raise);

// The common cases that generated code calls directly: integers of at most
// 4 bytes as 32-bit words, reals as doubles. The letters name the source and
// target kinds (I signed, U unsigned, R real).
std::optional<int32_t> ConvertExII(const NumericDomain& source, const NumericDomain& target, int32_t value, bool raise);
std::optional<uint32_t> ConvertExIU(const NumericDomain& source, const NumericDomain& target, int32_t value,
                                    bool raise);
std::optional<double> ConvertExIR(const NumericDomain& source, const NumericDomain& target, int32_t value, bool raise);
std::optional<int32_t> ConvertExUI(const NumericDomain& source, const NumericDomain& target, uint32_t value,
                                   bool raise);
std::optional<uint32_t> ConvertExUU(const NumericDomain& source, const NumericDomain& target, uint32_t value,
                                    bool raise);
std::optional<double> ConvertExUR(const NumericDomain& source, const NumericDomain& target, uint32_t value, bool raise);
std::optional<int32_t> ConvertExRI(const NumericDomain& source, const NumericDomain& target, double value, bool raise);
std::optional<uint32_t> ConvertExRU(const NumericDomain& source, const NumericDomain& target, double value, bool raise);
std::optional<double> ConvertExRR(const NumericDomain& source, const NumericDomain& target, double value, bool raise);

}  // namespace ZRK::RunTime
