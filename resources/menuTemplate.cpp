#include "resources/menuTemplate.h"

#include <string_view>
#include <vector>

#include "platform/jui/byteCursor.h"
#include "platform/jui/juiLists.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

constexpr unsigned deepestLevel = 64;

std::vector<const menu_item*> writableItems(const ListCell* list) {
  std::vector<const menu_item*> items;
  forEachHead(list, [&](const void* head) {
    auto* item = static_cast<const menu_item*>(head);
    if (item->kind == menuItemKind::txt || item->kind == menuItemKind::separator) items.push_back(item);
  });
  return items;
}

void writeMenuItems(ByteWriter& out, const std::vector<const menu_item*>& items, unsigned depth) {
  for (size_t i = 0; i < items.size(); ++i) {
    uint16_t last = i + 1 == items.size() ? menuFlag::end : 0;
    if (items[i]->kind == menuItemKind::separator) {
      out.word(last);
      out.word(0);
      out.word(0);
      continue;
    }
    auto* txt = reinterpret_cast<const menu_txt*>(items[i]);
    uint16_t flags = last;
    if (!txt->enabled) flags |= menuFlag::grayed | menuFlag::disabled;
    if (txt->state & menuState::checked) flags |= menuFlag::checked;
    if (txt->state & menuState::rightJustified) flags |= menuFlag::rightJustified;
    std::u16string_view text = txt->text ? txt->text : u"";
    if (!text.empty() && text.front() == u'|') {
      flags |= menuFlag::menuBarBreak;
      text.remove_prefix(1);
    }
    std::vector<const menu_item*> submenu = writableItems(txt->submenu);
    if (!submenu.empty()) {
      out.word(flags | menuFlag::popup);
      out.text(text);
      writeMenuItems(out, submenu, depth + 1);
      continue;
    }
    if (depth == 0) flags |= menuFlag::topLevelCommand;
    out.word(flags);
    out.word(static_cast<uint16_t>(txt->commandId));
    out.text(text);
  }
}

bool readItems(ByteCursor& in, std::vector<SystemMenuItem>& items, unsigned depth) {
  if (depth > deepestLevel) return false;
  while (true) {
    SystemMenuItem item;
    item.flags = in.u16();
    if (!(item.flags & menuFlag::popup)) item.commandId = in.u16();
    item.text = in.text16();
    if (!in.ok()) return false;
    if ((item.flags & menuFlag::popup) && !readItems(in, item.submenu, depth + 1)) return false;
    items.push_back(std::move(item));
    if (items.back().flags & menuFlag::end) return true;
  }
}

}  // namespace

void writeMenuTemplate(ByteWriter& out, const ListCell* items) {
  out.word(0);  // version
  out.word(0);  // header size
  writeMenuItems(out, writableItems(items), 0);
}

std::optional<SystemMenu> readMenuTemplate(std::span<const uint8_t> bytes) {
  ByteCursor in(bytes);
  uint16_t version = in.u16();
  in.skip(in.u16());
  if (!in.ok() || version != 0) return std::nullopt;
  SystemMenu menu;
  if (in.remaining() > 0 && !readItems(in, menu.items, 0)) return std::nullopt;
  return menu;
}

}  // namespace ZrkResource
