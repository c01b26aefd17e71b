#include "projectStorage/storage/storageErrors.h"

#include "projectStorage/storage/termText.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/runStrings.h"

namespace storage {
namespace {

[[noreturn]] void raise(unsigned code, std::initializer_list<zrk::FormatArg> args) {
  throw ZRK::Kernel::RunTimeErrorException(code,
                                           ZRK::Kernel::errorDescription(ZRK::RunTime::runModule(), code, args));
}

}  // namespace

void raiseInvalidObjectConversion(std::u16string_view className, std::u16string_view interfaceName) {
  raise(306, {className, interfaceName});
}

void raiseTermsCannotBeMatched(std::u16string_view first, std::u16string_view second) {
  std::u16string a = termText::stringText(first), b = termText::stringText(second);
  raise(333, {a, b});
}

void raiseIntegerRange(uint32_t value) {
  std::string text = std::to_string(value);
  raise(302, {text, "-2147483648", "2147483647", u"integer"});
}

zrk::Exception internalException(std::u16string_view message) {
  return zrk::Exception(u"exception::internal", u"Internal run-time exception occurred").with(u"Arguments", message);
}

}  // namespace storage
