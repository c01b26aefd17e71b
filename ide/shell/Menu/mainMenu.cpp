#include "ide/shell/Menu/mainMenu.h"

#include <string_view>

#include "platform/jui/juiEvent.h"
#include "platform/jui/juiLists.h"

namespace zrk::ide::shell::menu {

namespace {

using namespace ZRK_JUI;

// Virtual-key codes of the accelerators.
constexpr intptr_t keyO = 0x4F, keyAdd = 0x6B, keySubtract = 0x6D, key0 = 0x30;

const acceleratorKey* accelerator(intptr_t keyCode, intptr_t modifiers) {
  auto* key = newRecord<acceleratorKey>();
  *key = {acceleratorKind::key, keyCode, modifiers};
  return key;
}

const menu_txt* item(intptr_t tag, std::u16string_view text, const acceleratorKey* key = nullptr,
                     ListCell* submenu = emptyList) {
  auto* txt = newRecord<menu_txt>();
  *txt = {menuItemKind::txt, tag, newString(text), key, 1, 0, submenu};
  return txt;
}

const menu_item* separator() {
  auto* line = newRecord<menu_item>();
  line->kind = menuItemKind::separator;
  return line;
}

// The label of a top-level entry; its tag is 1, as every top-level entry's.
constexpr intptr_t popupTag = 1;

}  // namespace

const menu_struct* _prepareMenu() {
  const int ctrl = modifier::c_Control, ctrlAlt = modifier::c_Control + modifier::c_Alt;
  ListBuilder file;
  file.appendPointer(item(10861, u"E&xit\tAlt+F4"));
  ListBuilder view;
  view.appendPointer(item(10914, u"&Messages\tCtrl+Alt+O", accelerator(keyO, ctrlAlt)));
  view.appendPointer(separator());
  view.appendPointer(item(10932, u"Zoom in\tCtrl++", accelerator(keyAdd, ctrl)));
  view.appendPointer(item(10933, u"Zoom out\tCtrl+-", accelerator(keySubtract, ctrl)));
  view.appendPointer(item(10934, u"&Zoom to Normal\tCtrl+0", accelerator(key0, ctrl)));
  ListBuilder window;
  window.appendPointer(item(10692, u"&Cascade"));
  window.appendPointer(item(10693, u"&Horizontal Tile"));
  window.appendPointer(item(10694, u"&Vertical Tile"));
  window.appendPointer(item(10695, u"&Arrange Icons"));
  ListBuilder top;
  top.appendPointer(item(popupTag, u"&File", nullptr, file.list()));
  top.appendPointer(item(popupTag, u"&View", nullptr, view.list()));
  top.appendPointer(item(popupTag, u"&Window", nullptr, window.list()));
  auto* menu = newRecord<menu_struct>();
  *menu = {menuKind::dynMenu, top.list()};
  return menu;
}

}  // namespace zrk::ide::shell::menu
