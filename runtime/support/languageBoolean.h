// The language's boolean as compiled code passes and receives it: a word
// holding 1 for false and 2 for true.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

inline constexpr uintptr_t languageFalse = 1;
inline constexpr uintptr_t languageTrue = 2;

inline constexpr uintptr_t languageBoolean(bool value) { return value ? languageTrue : languageFalse; }

}  // namespace ZRK::RunTime
