#include "ide/components/date/checkedArithmetic.h"

#include "runtime/support/numericConversion.h"

namespace zrk::dt::checked {
namespace {

[[noreturn]] void outOfRange(std::u16string_view name, int32_t value) {
  auto domain = ZRK::RunTime::NumericDomain::signedInteger(4, -2147483647, 2147483647, name);
  domain.scope = u"dt";
  ZRK::RunTime::ErrorRangeSigned(domain, value);
}

}  // namespace

void dateOffsetOutOfRange(int32_t value) { outOfRange(u"dateOffset", value); }
void timeOffsetOutOfRange(int32_t value) { outOfRange(u"timeOffset", value); }
void minutOffsetOutOfRange(int32_t value) { outOfRange(u"minutOffset", value); }

}  // namespace zrk::dt::checked
