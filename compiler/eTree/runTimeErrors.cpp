#include "compiler/eTree/runTimeErrors.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/processorException.h"
#include "runtime/support/runStrings.h"

namespace zrk::compiler::runTimeErrors {
void raiseRunTimeError(unsigned code, std::initializer_list<FormatArg> args) {
  throw ZRK::Kernel::RunTimeErrorException(code, ZRK::Kernel::errorDescription(ZRK::RunTime::runModule(), code, args));
}

void raiseIntegralOverflow() {
  throw ZRK::Kernel::RunTimeErrorException(ZRK::RunTime::processorExceptionError, u"Integral overflow");
}

void raiseIntegralDivideByZero() {
  throw ZRK::Kernel::RunTimeErrorException(ZRK::RunTime::processorExceptionError, u"Integral divide by zero");
}

void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database) {
  raiseRunTimeError(311, {fact, database});
}

void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database) {
  raiseRunTimeError(329, {fact, database});
}

}  // namespace zrk::compiler::runTimeErrors
