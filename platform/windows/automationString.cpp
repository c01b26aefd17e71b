#include "platform/automationString.h"

// The system header first: the others build on it.
#include "platform/windows/windowsApi.h"
#include <oleauto.h>


namespace zrk::platform {

char16_t* allocAutomationString(const char16_t* text, uint32_t length) {
  // SysAllocStringLen takes a count of units that must fit its 32-bit byte
  // count, as ours does.
  if (length > UINT32_MAX / sizeof(char16_t) - 1) return nullptr;
  return reinterpret_cast<char16_t*>(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text), length));
}

char16_t* allocAutomationString(const char16_t* text) {
  if (text == nullptr) return nullptr;
  return reinterpret_cast<char16_t*>(SysAllocString(reinterpret_cast<const OLECHAR*>(text)));
}

void freeAutomationString(char16_t* string) { SysFreeString(reinterpret_cast<BSTR>(string)); }

uint32_t automationStringLength(const char16_t* string) {
  return SysStringLen(reinterpret_cast<BSTR>(const_cast<char16_t*>(string)));
}

}  // namespace zrk::platform
