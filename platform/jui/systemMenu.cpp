#include "platform/jui/systemMenu.h"

#include "platform/jui/juiLists.h"

namespace ZRK_JUI {

namespace {

ListCell* itemList(const std::vector<SystemMenuItem>& items) {
  ListBuilder list;
  for (const SystemMenuItem& item : items) {
    if (item.isSeparator()) {
      auto* separator = newRecord<menu_item>();
      separator->kind = menuItemKind::separator;
      list.appendPointer(separator);
      continue;
    }
    std::u16string text = (item.flags & menuFlag::menuBarBreak) ? u"|" + item.text : item.text;
    auto* txt = newRecord<menu_txt>();
    *txt = {menuItemKind::txt,
            item.commandId,
            newString(text),
            nullptr,
            (item.flags & (menuFlag::grayed | menuFlag::disabled)) ? 0 : 1,
            (item.flags & menuFlag::checked) ? menuState::checked : 0,
            itemList(item.submenu)};
    list.appendPointer(txt);
  }
  return list.list();
}

}  // namespace

ListCell* xKWB_Create_MENU_list(const SystemMenu& menu) { return itemList(menu.items); }

}  // namespace ZRK_JUI
