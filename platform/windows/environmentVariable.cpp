#include "platform/environmentVariable.h"

#include <vector>

#include "foundation/exceptions/nativeCallException.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {

std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name) {
  std::u16string key(name);
  std::vector<wchar_t> buffer(256);
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    DWORD length = GetEnvironmentVariableW(windows::wide(key), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::u16string();
    }
    if (length < buffer.size()) return windows::fromWide(buffer.data(), length);
    buffer.resize(length);  // the size asked for, with the terminator
  }
}

void setEnvironmentVariable(std::u16string_view name, std::u16string_view value) {
  std::u16string key(name), text(value);
  if (!SetEnvironmentVariableW(windows::wide(key), windows::wide(text))) {
    DWORD code = GetLastError();
    throw nativeCallException(u"SetEnvironmentVariable", code, windows::systemErrorText(code));
  }
}

}  // namespace zrk::platform
