// The message-only windows the IDE program's communication window is made
// of: the system's on Windows. The headless window system of the Linux
// program has none: there the communication window is inert (its posts
// and timers do nothing), so texts and actions handed to it are never
// run.
#pragma once

#include "platform/messageOnlyWindow.h"

namespace zrk::ide::shell::qel {

platform::MessageOnlyWindows& tubeWindows();

}  // namespace zrk::ide::shell::qel
