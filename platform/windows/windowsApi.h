// What every Windows implementation of the platform layer shares: the
// system's header, and the crossings between our texts and its own.
// wchar_t is a UTF-16 unit on Windows, so a std::u16string is handed to
// the system's wide calls as it is.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace zrk::platform::windows {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
inline std::u16string fromWide(const wchar_t* text, size_t length) {
  return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}
inline std::u16string fromWide(const wchar_t* text) {
  return text ? fromWide(text, std::char_traits<wchar_t>::length(text)) : std::u16string();
}

// A host path (UTF-8, as path::hostPath gives it) as the system's wide text.
std::u16string widePath(std::string_view hostPath);

// The system's explanation of an error code, without the trailing line end.
std::u16string systemErrorText(DWORD code);

// The errno code that stands for the calling thread's last system error, for
// the interfaces that answer errno codes on every system (EIO for an error
// without a closer one).
int lastErrorAsErrno();

}  // namespace zrk::platform::windows
