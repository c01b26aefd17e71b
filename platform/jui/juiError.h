// The GUI library's run-time error, through which the libraries built on it
// report their failures. Neither routine returns: the error travels as the
// kernel's numbered run-time error with the code given and the message as
// its description (in the host build a RunTimeErrorException, in the x86
// build to the nearest trap record).
#pragma once

#include <string_view>

namespace ZRK_JUI {

// Raises code with message as the description.
[[noreturn]] void XKWB_runJuiException(unsigned code, std::u16string_view message);

// Raises code with message, " : '", fileName and "'" as the description.
[[noreturn]] void XKWB_runJuiException2(unsigned code, std::u16string_view message, std::u16string_view fileName);

}  // namespace ZRK_JUI
