#include "ide/shell/qel/program/tubeWindows.h"

namespace zrk::ide::shell::qel {

platform::MessageOnlyWindows& tubeWindows() { return platform::systemMessageOnlyWindows(); }

}  // namespace zrk::ide::shell::qel
