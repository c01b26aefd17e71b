// Failures of system calls as the kernel reports them. The system error code
// of this platform is errno, and its message text is the C library's.
#pragma once

#include <string_view>

namespace ZRK::Kernel {

// "!!! API Error: " + name + ". rc=" + code + a line feed on the debugger
// output; only "!!! API Error: " and the name when the name has 275
// characters or more.
void writeApiErrorLine(std::string_view apiName, int code);

// Reports the call's failure with the current system error code, then
// raises error 13 with (name, code, code).
[[noreturn]] void SystemAPIError(std::string_view apiName);

// The system's message text for code, copied to the collected heap; the
// empty string when the system has none.
char16_t* GetErrorCodeAsString(int code);

}  // namespace ZRK::Kernel
