#include "foundation/exception.h"

#include "foundation/ustring.h"

namespace zrk {

Exception::Exception(std::u16string kind, std::u16string_view description, std::source_location where)
    : kind_(std::move(kind)), position_{where.file_name(), static_cast<unsigned>(where.line()), where.function_name()} {
  if (!description.empty()) extras_.emplace_back(extraName::errorDescription, description);
  refreshWhat();
}

Exception& Exception::with(std::u16string_view name, std::u16string_view value) & {
  extras_.emplace_back(name, value);
  refreshWhat();
  return *this;
}

Exception&& Exception::with(std::u16string_view name, std::u16string_view value) && {
  return std::move(with(name, value));
}

std::optional<std::u16string_view> Exception::extra(std::u16string_view name) const {
  for (const auto& [key, value] : extras_)
    if (key == name) return value;
  return std::nullopt;
}

const char* Exception::what() const noexcept { return what_.c_str(); }

void Exception::refreshWhat() {
  what_ = toUtf8Lossy(kind_);
  if (auto description = extra(extraName::errorDescription)) what_ += ": " + toUtf8Lossy(*description);
}

namespace {
std::u16string decimal(size_t value) {
  std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}
}  // namespace

Exception internalException(std::u16string_view arguments, std::source_location where) {
  return Exception(u"exception::internal", u"Internal run-time exception occurred", where)
      .with(extraName::arguments, arguments);
}

Exception outOfBoundaries(size_t position, size_t length, std::source_location where) {
  return Exception(u"string_exception::outOfBoundaries", u"The parameter does not meet the boundary conditions", where)
      .with(u"String position", decimal(position))
      .with(u"String length", decimal(length));
}

}  // namespace zrk
