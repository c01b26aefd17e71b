// The text the task window records in the event history for a menu
// command: the item's text without its "&" marks and without the
// accelerator after a tab, or the tag in decimal when the menu bar has no
// item of that tag (or there is no menu bar).
#pragma once

#include <optional>
#include <string>

#include "ide/shell/qel/functionName.h"

namespace zrk::ide::shell::qel {

std::u16string menuHistoryText(const std::optional<std::u16string>& itemText, menuTag tag);

}  // namespace zrk::ide::shell::qel
