#include "symbolAtlas/runTimeErrors.h"

#include <climits>
#include <string>

#include "foundation/format.h"
#include "runtime/kernel/raisingAsException.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/numericConversion.h"
#include "runtime/support/processorException.h"
#include "runtime/support/runStrings.h"


namespace zrk::runTimeErrors {
namespace {

using ZRK::RunTime::NumericDomain;

const NumericDomain unsigned8 = NumericDomain::unsignedInteger(1, 0, UINT8_MAX, u"::unsigned8");
const NumericDomain unsigned16 = NumericDomain::unsignedInteger(2, 0, UINT16_MAX, u"::unsigned16");
const NumericDomain positiveOptionalDomain = [] {
  NumericDomain d = NumericDomain::signedInteger(4, -1, INT32_MAX, u"positiveOptional");
  d.scope = u"core";
  return d;
}();

// Runs raise, which raises a numbered error and does not return, so that
// the error leaves as a C++ exception in every build.
template <class Raise>
[[noreturn]] void raiseAsException(const Raise& raise) {
  ZRK::Kernel::raisingAsException(raise);
  __builtin_unreachable();
}

[[noreturn]] void raiseRange(int64_t value, const NumericDomain& domain) {
  std::string text = format(std::string_view("%I64d"), value);
  raiseAsException([&] { ZRK::RunTime::raiseRangeError(text, domain); });
}

}  // namespace

uint8_t toUnsigned8(int64_t value) {
  if (value < 0 || value > UINT8_MAX) raiseRange(value, unsigned8);
  return static_cast<uint8_t>(value);
}

uint16_t toUnsigned16(int64_t value) {
  if (value < 0 || value > UINT16_MAX) raiseRange(value, unsigned16);
  return static_cast<uint16_t>(value);
}

browseCommonTypes::positiveOptional checkPositiveOptional(int32_t value) {
  if (value < -1) raiseRange(value, positiveOptionalDomain);
  return value;
}

browseCommonTypes::arity toArity(uint32_t value) {
  if (value > INT32_MAX) raiseRange(value, positiveOptionalDomain);
  return static_cast<browseCommonTypes::arity>(value);
}

uint32_t increment(uint32_t value) {
  if (value == UINT32_MAX) raiseAsException([] { ZRK::RunTime::raiseIntegralOverflow(); });
  return value + 1;
}

int32_t increment(int32_t value) {
  if (value == INT32_MAX) raiseAsException([] { ZRK::RunTime::raiseIntegralOverflow(); });
  return value + 1;
}

uint32_t decrement(uint32_t value) {
  if (value == 0) raiseAsException([] { ZRK::RunTime::raiseIntegralOverflow(); });
  return value - 1;
}

void raiseObjectConversion(std::u16string_view className, std::u16string_view interfaceName) {
  raiseAsException(
      [&] { ZRK::Kernel::RunTimeErrorFromModule(ZRK::RunTime::runModule(), 306, {className, interfaceName}); });
}

void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database) {
  raiseAsException([&] { ZRK::Kernel::RunTimeErrorFromModule(ZRK::RunTime::runModule(), 311, {fact, database}); });
}

void raiseEndOfStream() {
  raiseAsException([] { ZRK::Kernel::RunTimeErrorFromModule(ZRK::RunTime::runModule(), 319); });
}

void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database) {
  raiseAsException([&] { ZRK::Kernel::RunTimeErrorFromModule(ZRK::RunTime::runModule(), 329, {fact, database}); });
}

}  // namespace zrk::runTimeErrors
