#include "foundation/exceptions/nativeCallException.h"

#include <string>

#include "foundation/ustring.h"

namespace zrk {

Exception nativeCallException(std::u16string_view callName, uint32_t errorCode, std::u16string_view errorDescription,
                              std::initializer_list<Exception::ExtraValue> extras, std::source_location where) {
  Exception e(std::u16string(nativeCallKind), errorDescription, where);
  e.with(u"Function", callName).with(u"Error code", fromUtf8Lossy(std::to_string(errorCode)));
  for (const auto& [name, value] : extras) e.with(name, value);
  return e;
}

}  // namespace zrk
