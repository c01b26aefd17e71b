#include "ide/components/date/dateExceptions.h"

#include "ide/components/date/decimalText.h"

namespace zrk::dt {
namespace {

zrk::Exception exceptionOf(const ExceptionKind& kind, std::source_location where) {
  return zrk::Exception(std::u16string(kind.kind), kind.description, where);
}

}  // namespace

void raiseWithoutArguments(const ExceptionKind& kind, std::source_location where) {
  raiseWithText(kind, extraName::arguments, u"", where);
}

void raiseWithText(const ExceptionKind& kind, std::u16string_view name, std::u16string_view text,
                   std::source_location where) {
  throw exceptionOf(kind, where).with(name, text);
}

void raiseWithValues(const ExceptionKind& kind, std::initializer_list<std::pair<std::u16string_view, int32_t>> values,
                     std::source_location where) {
  zrk::Exception e = exceptionOf(kind, where);
  for (const auto& [name, value] : values) e.with(name, decimal(value));
  throw e;
}

}  // namespace zrk::dt
