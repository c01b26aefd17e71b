// The texts of system exception codes in trap information descriptions
// ("Exception %08X: %S").
#pragma once

#include <cstdint>
#include <string_view>

namespace ZRK::Kernel {

struct SystemExceptionText {
  uint32_t code;
  std::string_view text;
};

inline constexpr SystemExceptionText systemExceptionTexts[] = {
    {0x40010005, "user action: control+C"},
    {0x40010008, "user action: control+break"},
    {0x80000001, "Guard page"},
    {0x80000002, "Misalignment"},
    {0x80000003, "User breakpoint"},
    {0x80000004, "Single step"},
    {0xC0000005, "Access violation"},
    {0xC0000006, "Page error"},
    {0xC0000008, "Invalid handle"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC0000026, "Invalid disposition"},
    {0xC000008C, "Bound exceeded"},
    {0xC000008D, "Float denormalized operand"},
    {0xC000008E, "Float divide by zero"},
    {0xC000008F, "Float inexact result"},
    {0xC0000090, "Float invalid operation"},
    {0xC0000091, "Float overflow"},
    {0xC0000092, "Float stack check"},
    {0xC0000093, "Float underflow"},
    {0xC0000094, "Integral divide by zero"},
    {0xC0000095, "Integral overflow"},
    {0xC0000096, "Privileged instruction"},
    {0xC00000FD, "Stack overflow"},
    {0xE0434F4D, "CLR Exception"},
    {0xE06D7363, "MS C++ Exception"},
};

// The text of code; the system has no message table here, so every other
// code is "Unknown exception".
constexpr std::string_view systemExceptionText(uint32_t code) {
  for (const auto& entry : systemExceptionTexts)
    if (entry.code == code) return entry.text;
  return "Unknown exception";
}

}  // namespace ZRK::Kernel
