// The kernel's raise, reduced to what the fuzzer needs: the code only.
//
// The fuzz build uses clang 14, whose standard library support lacks
// std::source_location, which the foundation's exception needs; so the
// harness compiles the readers with this stand-in for the kernel's error
// routines instead of linking zrkKernel and the foundation. Error texts do
// not matter to the fuzzer, only that corrupt input raises.
#include "runtime/kernel/runTimeError.h"

namespace ZRK::Kernel {

RunTimeErrorException::RunTimeErrorException(unsigned code, std::u16string description, uintptr_t address)
    : code_(code), description_(std::move(description)), address_(address), what_("run-time error") {}

void RunTimeErrorFromModule(ModuleHandle, unsigned code, std::initializer_list<zrk::FormatArg>) {
  throw RunTimeErrorException(code, std::u16string(), 0);
}

}  // namespace ZRK::Kernel
