#include "runtime/support/numericConversion.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/processorException.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {
namespace {

constexpr unsigned rangeError = 302;

// A value in its domain's notation; only the member of its kind is used.
struct Number {
  NumericKind kind;
  int64_t s = 0;
  uint64_t u = 0;
  double r = 0;
};

Number signedNumber(int64_t v) { return {NumericKind::signedInteger, v}; }
Number unsignedNumber(uint64_t v) { return {NumericKind::unsignedInteger, 0, v}; }
Number realNumber(double v) { return {NumericKind::real, 0, 0, v}; }

std::string numberText(const Number &n) {
  switch (n.kind) {
    case NumericKind::signedInteger:
      return zrk::format(std::string_view("%I64d"), n.s);
    case NumericKind::unsignedInteger:
      return zrk::format(std::string_view("%I64u"), n.u);
    case NumericKind::real:
      break;
  }
  return formatReal(n.r);
}

bool validSize(const NumericDomain &domain) {
  if (domain.kind == NumericKind::real) return domain.size == 4 || domain.size == 8;
  return domain.size == 1 || domain.size == 2 || domain.size == 4 || domain.size == 8;
}

void checkSize(const NumericDomain &domain) {
  if (!validSize(domain)) internalError("numericConvert");
}

// The source word narrowed to the source domain's width.
Number readSource(const NumericDomain &source, uint64_t word) {
  checkSize(source);
  switch (source.kind) {
    case NumericKind::signedInteger:
      switch (source.size) {
        case 1:
          return signedNumber(static_cast<int8_t>(word));
        case 2:
          return signedNumber(static_cast<int16_t>(word));
        case 4:
          return signedNumber(static_cast<int32_t>(word));
        default:
          return signedNumber(static_cast<int64_t>(word));
      }
    case NumericKind::unsignedInteger:
      switch (source.size) {
        case 1:
          return unsignedNumber(static_cast<uint8_t>(word));
        case 2:
          return unsignedNumber(static_cast<uint16_t>(word));
        case 4:
          return unsignedNumber(static_cast<uint32_t>(word));
        default:
          return unsignedNumber(word);
      }
    case NumericKind::real:
      break;
  }
  if (source.size == 4) return realNumber(std::bit_cast<float>(static_cast<uint32_t>(word)));
  return realNumber(std::bit_cast<double>(word));
}

double asReal(const Number &n) {
  switch (n.kind) {
    case NumericKind::signedInteger:
      return static_cast<double>(n.s);
    case NumericKind::unsignedInteger:
      return static_cast<double>(n.u);
    case NumericKind::real:
      break;
  }
  return n.r;
}

// A real truncated toward zero must be representable in the target's word
// (32 bits up to 4 bytes, else 64). An 8-byte target stores the value
// rounded half up, which must fit as well: a rounded value that left the
// word would be stored unchecked otherwise.
std::optional<double> integralOfReal(double x, const NumericDomain &target) {
  double truncated = std::trunc(x);
  if (!fitsIntegerWord(truncated, target.kind, target.size)) return std::nullopt;
  if (target.size == 8 && !fitsIntegerWord(std::floor(x + 0.5), target.kind, target.size)) return std::nullopt;
  return truncated;
}

bool inRange(double v, const NumericDomain &target) {
  if (target.kind == NumericKind::signedInteger)
    return v >= static_cast<double>(target.signedMin) && v <= static_cast<double>(target.signedMax);
  return v >= static_cast<double>(target.unsignedMin) && v <= static_cast<double>(target.unsignedMax);
}

// The checks of a conversion; the result is in the target's notation.
std::optional<Number> convertChecked(const Number &n, const NumericDomain &target, bool raise) {
  checkSize(target);
  auto fail = [&]() -> std::optional<Number> {
    if (raise) raiseRangeError(numberText(n), target);
    return std::nullopt;
  };
  if (target.kind == NumericKind::real) {
    double d = asReal(n);
    if (!(d >= target.realMin && d <= target.realMax)) return fail();
    return realNumber(target.size == 4 ? static_cast<double>(static_cast<float>(d)) : d);
  }
  if (n.kind == NumericKind::real) {
    auto truncated = integralOfReal(n.r, target);
    if (!truncated || !inRange(*truncated, target)) return fail();
    double stored = target.size == 8 ? std::floor(n.r + 0.5) : *truncated;
    if (!inRange(stored, target)) return fail();
    if (target.kind == NumericKind::signedInteger) return signedNumber(static_cast<int64_t>(stored));
    return unsignedNumber(static_cast<uint64_t>(stored));
  }
  // Integer to integer: compare the exact values.
  bool negative = n.kind == NumericKind::signedInteger && n.s < 0;
  if (target.kind == NumericKind::signedInteger) {
    if (n.kind == NumericKind::unsignedInteger && n.u > static_cast<uint64_t>(INT64_MAX)) return fail();
    int64_t v = n.kind == NumericKind::signedInteger ? n.s : static_cast<int64_t>(n.u);
    if (v < target.signedMin || v > target.signedMax) return fail();
    return signedNumber(v);
  }
  if (negative) return fail();
  uint64_t v = n.kind == NumericKind::signedInteger ? static_cast<uint64_t>(n.s) : n.u;
  if (v < target.unsignedMin || v > target.unsignedMax) return fail();
  return unsignedNumber(v);
}

void store(const Number &n, const NumericDomain &target, void *out) {
  if (target.kind == NumericKind::real) {
    if (target.size == 4) {
      float f = static_cast<float>(n.r);
      std::memcpy(out, &f, 4);
    } else {
      std::memcpy(out, &n.r, 8);
    }
    return;
  }
  uint64_t bits = target.kind == NumericKind::signedInteger ? static_cast<uint64_t>(n.s) : n.u;
  // Little-endian: the low bytes come first at every width.
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  std::memcpy(out, bytes, target.size);
}

bool convertAndStore(const NumericDomain &source, const NumericDomain &target, uint64_t word, void *out, bool raise) {
  auto result = convertChecked(readSource(source, word), target, raise);
  if (!result) return false;
  store(*result, target, out);
  return true;
}

template <typename T>
std::optional<T> convertWord(const Number &n, const NumericDomain &target, bool raise) {
  auto result = convertChecked(n, target, raise);
  if (!result) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>)
    return result->r;
  else if constexpr (std::is_signed_v<T>)
    return static_cast<T>(result->s);
  else
    return static_cast<T>(result->u);
}

}  // namespace

bool fitsIntegerWord(double integral, NumericKind kind, unsigned size) {
  constexpr double two31 = 2147483648.0;
  constexpr double two32 = 4294967296.0;
  constexpr double two63 = 9223372036854775808.0;
  constexpr double two64 = 18446744073709551616.0;
  bool wide = size == 8;
  if (kind == NumericKind::signedInteger)
    return wide ? integral >= -two63 && integral < two63 : integral >= -two31 && integral < two31;
  return integral >= 0 && integral < (wide ? two64 : two32);
}

std::string formatReal(double value) { return zrk::format(std::string_view("%g"), value); }

void raiseRangeError(const std::string &valueText, const NumericDomain &target) {
  std::string min, max;
  switch (target.kind) {
    case NumericKind::signedInteger:
      min = numberText(signedNumber(target.signedMin));
      max = numberText(signedNumber(target.signedMax));
      break;
    case NumericKind::unsignedInteger:
      min = numberText(unsignedNumber(target.unsignedMin));
      max = numberText(unsignedNumber(target.unsignedMax));
      break;
    case NumericKind::real:
      min = formatReal(target.realMin);
      max = formatReal(target.realMax);
      break;
  }
  std::u16string name(target.scope);
  if (!name.empty()) name += u"::";
  name += target.name;
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), rangeError, {valueText, min, max, name});
}

void ErrorRangeSigned(const NumericDomain &target, int32_t value) {
  raiseRangeError(numberText(signedNumber(value)), target);
}

void ErrorRangeUnsigned(const NumericDomain &target, uint32_t value) {
  raiseRangeError(numberText(unsignedNumber(value)), target);
}

bool universalNumericConvert4_ex(const NumericDomain &source, const NumericDomain &target, uint32_t value, void *out,
                                 bool raise) {
  return convertAndStore(source, target, value, out, raise);
}

bool universalNumericConvert8_ex(const NumericDomain &source, const NumericDomain &target, uint64_t value, void *out,
                                 bool raise) {
  return convertAndStore(source, target, value, out, raise);
}

std::optional<int32_t> ConvertExII(const NumericDomain &source, const NumericDomain &target, int32_t value,
                                   bool raise) {
  return convertWord<int32_t>(readSource(source, static_cast<uint32_t>(value)), target, raise);
}
std::optional<uint32_t> ConvertExIU(const NumericDomain &source, const NumericDomain &target, int32_t value,
                                    bool raise) {
  return convertWord<uint32_t>(readSource(source, static_cast<uint32_t>(value)), target, raise);
}
std::optional<double> ConvertExIR(const NumericDomain &source, const NumericDomain &target, int32_t value, bool raise) {
  return convertWord<double>(readSource(source, static_cast<uint32_t>(value)), target, raise);
}
std::optional<int32_t> ConvertExUI(const NumericDomain &source, const NumericDomain &target, uint32_t value,
                                   bool raise) {
  return convertWord<int32_t>(readSource(source, value), target, raise);
}
std::optional<uint32_t> ConvertExUU(const NumericDomain &source, const NumericDomain &target, uint32_t value,
                                    bool raise) {
  return convertWord<uint32_t>(readSource(source, value), target, raise);
}
std::optional<double> ConvertExUR(const NumericDomain &source, const NumericDomain &target, uint32_t value,
                                  bool raise) {
  return convertWord<double>(readSource(source, value), target, raise);
}
std::optional<int32_t> ConvertExRI(const NumericDomain &, const NumericDomain &target, double value, bool raise) {
  return convertWord<int32_t>(realNumber(value), target, raise);
}
std::optional<uint32_t> ConvertExRU(const NumericDomain &, const NumericDomain &target, double value, bool raise) {
  return convertWord<uint32_t>(realNumber(value), target, raise);
}
std::optional<double> ConvertExRR(const NumericDomain &, const NumericDomain &target, double value, bool raise) {
  return convertWord<double>(realNumber(value), target, raise);
}

}  // namespace ZRK::RunTime
