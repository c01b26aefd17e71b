#include "foundation/tix/tixError.h"

#include <string>
#include <utility>

namespace zrk::tix {

namespace {
std::u16string decimal(size_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

Exception syntaxError(std::u16string_view description, size_t line, size_t column, size_t offset,
                      std::source_location where) {
  return std::move(Exception(u"tix::syntaxError", description, where)
                       .with(u"Line", decimal(line))
                       .with(u"Column", decimal(column))
                       .with(u"Offset", decimal(offset)));
}

Exception runError(std::u16string_view description, std::u16string_view arguments, std::source_location where) {
  return std::move(Exception(u"tix::runError", description, where).with(extraName::arguments, arguments));
}

}  // namespace zrk::tix
