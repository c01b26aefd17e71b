// Menus and accelerators of the Windows form.
#include <vector>

#include "platform/jui/eventTranslation.h"
#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {

namespace {

void appendItems(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    if (item.separator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED) |
                 (item.rightJustified ? MF_RIGHTJUSTIFY : 0);
    std::u16string text = item.text;
    // A leading bar starts a new column (a new line of the menu bar).
    if (!text.empty() && text.front() == u'|') {
      flags |= MF_MENUBARBREAK;
      text.erase(0, 1);
    }
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    if (item.submenu.empty()) {
      AppendMenuW(menu, flags, static_cast<UINT_PTR>(item.tag), wide);
      continue;
    }
    HMENU submenu = CreatePopupMenu();
    appendItems(submenu, item.submenu);
    AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), wide);
  }
}

}  // namespace

HMENU systemMenuOf(const MenuModel& model, HINSTANCE instance) {
  if (model.kind == menuKind::resMenu) {
    HMENU loaded = LoadMenuW(instance, MAKEINTRESOURCEW(model.resourceId));
    if (loaded == nullptr) raiseNativeCallError(u"menu_Set", GetLastError());
    return loaded;
  }
  if (model.kind != menuKind::dynMenu) return nullptr;
  HMENU menu = CreateMenu();
  appendItems(menu, model.items);
  return menu;
}

HACCEL acceleratorTableOf(const std::vector<Accelerator>& accelerators) {
  if (accelerators.empty()) return nullptr;
  std::vector<ACCEL> table;
  for (const Accelerator& accelerator : accelerators) {
    ACCEL entry{};
    entry.fVirt = FVIRTKEY | (accelerator.modifiers & modifier::c_Shift ? FSHIFT : 0) |
                  (accelerator.modifiers & modifier::c_Control ? FCONTROL : 0) |
                  (accelerator.modifiers & modifier::c_Alt ? FALT : 0);
    entry.key = static_cast<WORD>(virtualKeyOfKey(accelerator.key));
    entry.cmd = static_cast<WORD>(accelerator.tag);
    table.push_back(entry);
  }
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

void Win32Jui::installMenu(HWND window, Extra& target, const MenuModel& model) {
  HMENU menu = target.kind == Extra::Kind::document ? nullptr : systemMenuOf(model, instance_);
  HMENU old = GetMenu(window);
  if (target.kind != Extra::Kind::document && !SetMenu(window, menu)) {
    if (menu) DestroyMenu(menu);
    raiseNativeCallError(u"menu_Set", GetLastError());
  }
  if (old) DestroyMenu(old);
  target.menu = menu;
  if (target.accelerators) DestroyAcceleratorTable(target.accelerators);
  target.accelerators = acceleratorTableOf(acceleratorsOf(model.items));
  DrawMenuBar(window);
}

void Win32Jui::menu_Set(WinHandle window, const menu_struct* menu) {
  Extra& target = extra(window, u"menu_Set");
  WindowRecord& known = knownRecord(window, u"menu_Set");
  known.menu = menuOfTerm(menu);
  installMenu(reinterpret_cast<HWND>(window), target, known.menu);
}

void Win32Jui::menu_Update(WinHandle window) {
  extra(window, u"menu_Update");
  DrawMenuBar(reinterpret_cast<HWND>(window));
}

bool Win32Jui::menu_Enable(WinHandle window, intptr_t tag, bool enable) {
  Extra& target = extra(window, u"menu_Enable");
  MenuItem* item = findMenuItem(knownRecord(window, u"menu_Enable").menu.items, tag);
  if (item == nullptr) return false;
  item->enabled = enable;
  if (target.menu) EnableMenuItem(target.menu, static_cast<UINT>(tag), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
  return true;
}

bool Win32Jui::menu_Check(WinHandle window, intptr_t tag, bool check) {
  Extra& target = extra(window, u"menu_Check");
  MenuItem* item = findMenuItem(knownRecord(window, u"menu_Check").menu.items, tag);
  if (item == nullptr) return false;
  item->checked = check;
  if (target.menu) CheckMenuItem(target.menu, static_cast<UINT>(tag), MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
  return true;
}

}  // namespace ZRK_JUI
