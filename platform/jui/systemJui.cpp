#include "platform/jui/headlessJui.h"

namespace ZRK_JUI {

// Linux shows no windows of this library: its form is the headless system.
std::unique_ptr<Jui> makeSystemJui() { return std::make_unique<HeadlessJui>(); }

}  // namespace ZRK_JUI
