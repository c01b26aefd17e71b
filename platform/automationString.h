// Automation strings (BSTRs), in place of SysAllocString, SysAllocStringLen,
// SysFreeString and SysStringLen. Ours, not the system's: an automation
// string is the address of its first UTF-16 unit; the 32-bit word before it
// holds the byte count of the units (the terminator not counted), and a zero
// unit follows them, so the string may hold U+0000 and still be read as a
// terminated text. The null pointer is the empty automation string.
#pragma once

#include <cstdint>

namespace zrk::platform {

// A new automation string of length units copied from text, or zero units
// when text is null. Null when the length cannot be allocated.
char16_t* allocAutomationString(const char16_t* text, uint32_t length);
// A new automation string holding text up to its terminator; null for null.
char16_t* allocAutomationString(const char16_t* text);
// Frees a string made here; null is allowed.
void freeAutomationString(char16_t* string);
// The number of units (0 for null).
uint32_t automationStringLength(const char16_t* string);

}  // namespace zrk::platform
