#include "runtime/kernel/runTimeError.h"

#include "foundation/ustring.h"

namespace ZRK::Kernel {

namespace {
constexpr size_t maximalDescription = 1023;
}

RunTimeErrorException::RunTimeErrorException(unsigned code, std::u16string description, uintptr_t address)
    : code_(code), description_(std::move(description)), address_(address) {
  what_ = "error r" + zrk::format(std::string_view("%03u"), code_);
  if (!description_.empty()) what_ += ": " + zrk::toUtf8Lossy(description_);
}

std::u16string errorDescription(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  auto text = module ? module->find(code) : std::nullopt;
  if (!text) return std::u16string(unknownErrorText);
  std::u16string description = zrk::formatWide(*text, args);
  if (description.size() > maximalDescription) description.resize(maximalDescription);
  return description;
}

void RunTimeErrorFromModule(ModuleHandle module, unsigned code, std::initializer_list<zrk::FormatArg> args) {
  auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - 1;
  throw RunTimeErrorException(code, errorDescription(module, code, args), address);
}

}  // namespace ZRK::Kernel
