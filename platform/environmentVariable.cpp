#include "platform/environmentVariable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/exceptions/nativeCallException.h"
#include "foundation/ustring.h"

namespace zrk::platform {

std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name) {
  const char* value = std::getenv(toUtf8Lossy(name).c_str());
  if (!value) return std::nullopt;
  return fromUtf8Lossy(value);
}

void setEnvironmentVariable(std::u16string_view name, std::u16string_view value) {
  if (::setenv(toUtf8Lossy(name).c_str(), toUtf8Lossy(value).c_str(), 1) != 0) {
    int code = errno;
    throw nativeCallException(u"SetEnvironmentVariable", static_cast<uint32_t>(code), fromUtf8Lossy(std::strerror(code)));
  }
}

}  // namespace zrk::platform
