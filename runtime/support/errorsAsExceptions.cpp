#include "runtime/support/errorsAsExceptions.h"

#include "runtime/kernel/raisingAsException.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/processorException.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime::asException {
namespace {

// Runs raise, which raises a numbered error and does not return.
template <class Raise>
[[noreturn]] void raiseThrough(const Raise& raise) {
  ZRK::Kernel::raisingAsException(raise);
  __builtin_unreachable();
}

}  // namespace

void raiseRunTimeError(unsigned code, std::initializer_list<zrk::FormatArg> args) {
  raiseThrough([&] { ZRK::Kernel::RunTimeErrorFromModule(runModule(), code, args); });
}

void raiseIntegralOverflow() {
  raiseThrough([] { ZRK::RunTime::raiseIntegralOverflow(); });
}

void raiseIntegralDivideByZero() {
  raiseThrough([] { ZRK::RunTime::raiseIntegralDivideByZero(); });
}

void raiseRangeError(const std::string& valueText, const NumericDomain& domain) {
  raiseThrough([&] { ZRK::RunTime::raiseRangeError(valueText, domain); });
}

void raiseObjectConversion(std::u16string_view className, std::u16string_view interfaceName) {
  raiseRunTimeError(306, {className, interfaceName});
}

void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database) {
  raiseRunTimeError(311, {fact, database});
}

void raiseEndOfStream() { raiseRunTimeError(319); }

void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database) {
  raiseRunTimeError(329, {fact, database});
}

}  // namespace ZRK::RunTime::asException
