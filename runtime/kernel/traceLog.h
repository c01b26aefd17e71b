// The kernel's trace log: the text file "ZRK7KernelExceptions.log" in the
// current directory, written while the trace level (the user's setting
// "ExceptionLog" under the kernel's settings key, read once when the kernel
// loads; 0 when missing) lets an entry through. The file is opened for
// appending for each entry and closed again; a file that cannot be opened
// loses the entry. The system error value (errno) is the same afterwards.
#pragma once

#include <initializer_list>
#include <string_view>

#include "foundation/format.h"

namespace zrk::platform {
class SettingsStore;
}

namespace ZRK::Kernel {

inline constexpr std::u16string_view kernelSettingsKey = u"SOFTWARE\\Tolvern Systems\\Zarnik6\\Settings\\ZRK7Kernel.dll\\";
inline constexpr std::u16string_view traceLevelValueName = u"ExceptionLog";
inline constexpr std::string_view traceLogFileName = "ZRK7KernelExceptions.log";

// The trace level the store holds; 0 when the key or the value is missing.
unsigned readTraceLevel(const zrk::platform::SettingsStore& store);
unsigned traceLevel();
void setTraceLevel(unsigned level);

// Writes the format filled with args, as given, when the trace level is
// above level.
void zrkLogPrintf(unsigned level, std::string_view format, std::initializer_list<zrk::FormatArg> args = {});
// Write the text and a line end when the trace level is not 0 and at least
// level.
void ZRKLog(unsigned level, std::string_view text);
void ZRKLogW(unsigned level, std::u16string_view text);

}  // namespace ZRK::Kernel
