// The process's environment variables (GetEnvironmentVariableW,
// SetEnvironmentVariableW); child processes inherit what is set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zrk::platform {

// nullopt when the variable is not defined.
std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name);
// Raises the native-call error of "SetEnvironmentVariable" when the system
// refuses.
void setEnvironmentVariable(std::u16string_view name, std::u16string_view value);

}  // namespace zrk::platform
