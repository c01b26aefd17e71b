// Menu terms on the collected heap for the library's tests.
#pragma once

#include <string_view>

#include "platform/jui/juiLists.h"

namespace ZRK_JUI::testing {

inline const acceleratorKey* keyOf(intptr_t keyCode, intptr_t modifiers) {
  auto* key = newRecord<acceleratorKey>();
  *key = {acceleratorKind::key, keyCode, modifiers};
  return key;
}

inline const menu_txt* txt(intptr_t tag, std::u16string_view text, ListCell* submenu = emptyList,
                           const acceleratorKey* accelerator = nullptr, intptr_t enabled = 1, intptr_t state = 0) {
  auto* item = newRecord<menu_txt>();
  *item = {menuItemKind::txt, tag, newString(text), accelerator, enabled, state, submenu};
  return item;
}

inline const menu_item* separator() {
  auto* item = newRecord<menu_item>();
  item->kind = menuItemKind::separator;
  return item;
}

template <typename... Items>
ListCell* items(const Items*... heads) {
  ListBuilder list;
  (list.appendPointer(heads), ...);
  return list.list();
}

inline const menu_struct* dynMenu(ListCell* items) {
  auto* menu = newRecord<menu_struct>();
  *menu = {menuKind::dynMenu, items};
  return menu;
}

}  // namespace ZRK_JUI::testing
