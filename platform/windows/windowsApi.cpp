#include "platform/windows/windowsApi.h"

#include "foundation/ustring.h"

namespace zrk::platform::windows {

std::u16string widePath(std::string_view hostPath) { return fromUtf8Lossy(hostPath); }

std::u16string systemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::u16string out = length ? fromWide(text, length) : u"error " + fromUtf8Lossy(std::to_string(code));
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == u'\n' || out.back() == u'\r' || out.back() == u' ')) out.pop_back();
  return out;
}

}  // namespace zrk::platform::windows
