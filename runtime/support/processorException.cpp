#include "runtime/support/processorException.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/kernel/runTimeError.h"

namespace ZRK::RunTime {
namespace {

[[noreturn]] void raiseProcessorException(std::u16string_view description) {
  auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - 1;
  ZRK::Kernel::raiseWithDescription(processorExceptionError, description, address);
}

}  // namespace

void raiseIntegralOverflow() { raiseProcessorException(u"Integral overflow"); }
void raiseIntegralDivideByZero() { raiseProcessorException(u"Integral divide by zero"); }
void raiseFloatOverflow() { raiseProcessorException(u"Float overflow"); }
void raiseFloatDivideByZero() { raiseProcessorException(u"Float divide by zero"); }

void internalError(std::string_view routine) {
  std::fprintf(stderr, "ZRKRun Internal Error: %.*s\n", static_cast<int>(routine.size()), routine.data());
  std::abort();
}

}  // namespace ZRK::RunTime
