#include "platform/jui/menuModel.h"

#include "platform/jui/juiLists.h"

namespace ZRK_JUI {

namespace {

std::vector<MenuItem> itemsOf(const ListCell* list) {
  std::vector<MenuItem> items;
  forEachHead(list, [&](const void* head) {
    auto* item = static_cast<const menu_item*>(head);
    if (item == nullptr) return;
    if (item->kind == menuItemKind::separator) {
      MenuItem separator;
      separator.separator = true;
      items.push_back(std::move(separator));
      return;
    }
    if (item->kind != menuItemKind::txt) return;
    auto* txt = reinterpret_cast<const menu_txt*>(item);
    MenuItem built;
    built.tag = txt->commandId;
    built.text = txt->text ? txt->text : u"";
    if (txt->accelerator && txt->accelerator->kind == acceleratorKind::key)
      built.accelerator = Accelerator{txt->accelerator->keyCode, static_cast<int>(txt->accelerator->modifiers), txt->commandId};
    built.enabled = txt->enabled != 0;
    built.checked = (txt->state & menuState::checked) != 0;
    built.rightJustified = (txt->state & menuState::rightJustified) != 0;
    built.submenu = itemsOf(txt->submenu);
    items.push_back(std::move(built));
  });
  return items;
}

void collectAccelerators(const std::vector<MenuItem>& items, std::vector<Accelerator>& out) {
  for (const MenuItem& item : items) {
    if (item.accelerator) out.push_back(*item.accelerator);
    collectAccelerators(item.submenu, out);
  }
}

}  // namespace

MenuModel menuOfTerm(const menu_struct* menu) {
  MenuModel model;
  if (menu == nullptr) return model;
  model.kind = menu->kind;
  if (menu->kind == menuKind::resMenu)
    model.resourceId = reinterpret_cast<intptr_t>(menu->items);
  else if (menu->kind == menuKind::dynMenu)
    model.items = itemsOf(menu->items);
  else
    model.kind = menuKind::noMenu;
  return model;
}

MenuItem* findMenuItem(std::vector<MenuItem>& items, intptr_t tag) {
  for (MenuItem& item : items) {
    if (!item.separator && item.submenu.empty() && item.tag == tag) return &item;
    if (MenuItem* inner = findMenuItem(item.submenu, tag)) return inner;
  }
  return nullptr;
}

std::vector<Accelerator> acceleratorsOf(const std::vector<MenuItem>& items) {
  std::vector<Accelerator> out;
  collectAccelerators(items, out);
  return out;
}

}  // namespace ZRK_JUI
