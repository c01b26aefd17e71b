#include "platform/shellOpen.h"

#include <string>

#include "platform/windows/windowsApi.h"
// After the system header that it needs.
#include <shellapi.h>

namespace zrk::platform {

intptr_t shellOpen(std::u16string_view fileName, windowShow show) {
  std::u16string file(fileName);
  return reinterpret_cast<intptr_t>(
      ShellExecuteW(nullptr, L"open", windows::wide(file), L"", L"", static_cast<int>(show)));
}

bool askYesNo(std::u16string_view caption, std::u16string_view text) {
  std::u16string captionText(caption), bodyText(text);
  return MessageBoxW(nullptr, windows::wide(bodyText), windows::wide(captionText),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) == IDYES;
}

}  // namespace zrk::platform
