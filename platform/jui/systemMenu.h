// A menu as the system holds it once it has been made from a menu template
// (what LoadMenuIndirect gives), and the GUI library's item list of such a
// menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

// Flags of a menu template item.
namespace menuFlag {
inline constexpr uint16_t grayed = 0x0001;
inline constexpr uint16_t disabled = 0x0002;
inline constexpr uint16_t checked = 0x0008;
inline constexpr uint16_t popup = 0x0010;
inline constexpr uint16_t menuBarBreak = 0x0020;
inline constexpr uint16_t end = 0x0080;
inline constexpr uint16_t topLevelCommand = 0x0400;
inline constexpr uint16_t rightJustified = 0x4000;
}  // namespace menuFlag

struct SystemMenuItem {
  uint16_t flags = 0;
  uint16_t commandId = 0;  // 0 for a submenu
  std::u16string text;
  std::vector<SystemMenuItem> submenu;

  // An item without submenu, command and text.
  bool isSeparator() const { return !(flags & menuFlag::popup) && commandId == 0 && text.empty(); }
};

struct SystemMenu {
  std::vector<SystemMenuItem> items;  // the top level
};

// The item list of a menu, on the collected heap: separators, and txt items
// with their command id, text (a bar break shown by a leading '|'), no
// accelerator, enabled unless grayed or disabled, the checked state bit,
// and the item list of their submenu. Right justification is not among the
// states the system gives back for an item.
ListCell* xKWB_Create_MENU_list(const SystemMenu& menu);

}  // namespace ZRK_JUI
