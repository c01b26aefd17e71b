#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {

std::unique_ptr<Jui> makeSystemJui() { return std::make_unique<Win32Jui>(); }

}  // namespace ZRK_JUI
