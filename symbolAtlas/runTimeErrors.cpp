#include "symbolAtlas/runTimeErrors.h"

#include <climits>
#include <string>

#include "foundation/format.h"
#include "runtime/support/numericConversion.h"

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

[[noreturn]] void raiseRange(int64_t value, const NumericDomain& domain) {
  ZRK::RunTime::asException::raiseRangeError(format(std::string_view("%I64d"), value), domain);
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
  if (value == UINT32_MAX) ZRK::RunTime::asException::raiseIntegralOverflow();
  return value + 1;
}

int32_t increment(int32_t value) {
  if (value == INT32_MAX) ZRK::RunTime::asException::raiseIntegralOverflow();
  return value + 1;
}

uint32_t decrement(uint32_t value) {
  if (value == 0) ZRK::RunTime::asException::raiseIntegralOverflow();
  return value - 1;
}

}  // namespace zrk::runTimeErrors
