// A menu term (resMenu, dynMenu or noMenu with its txt and separator items)
// read into a plain tree that the window systems build their menus from,
// and the accelerators its items carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/jui/juiStructures.h"

namespace ZRK_JUI {

struct Accelerator {
  intptr_t key = 0;  // the key events' codes
  int modifiers = 0;
  intptr_t tag = 0;  // the menu command it chooses
  bool operator==(const Accelerator&) const = default;
};

struct MenuItem {
  bool separator = false;
  intptr_t tag = 0;
  std::u16string text;
  std::optional<Accelerator> accelerator;
  bool enabled = true;
  bool checked = false;
  bool rightJustified = false;
  std::vector<MenuItem> submenu;
};

struct MenuModel {
  uintptr_t kind = menuKind::noMenu;
  intptr_t resourceId = 0;  // resMenu
  std::vector<MenuItem> items;
};

// The tree of a menu term; a null term is noMenu. Items of a kind the
// library does not build (owner-drawn, breaks) are left out.
MenuModel menuOfTerm(const menu_struct* menu);

// The item with a command tag, at any depth (the first in menu order);
// nullptr when there is none.
MenuItem* findMenuItem(std::vector<MenuItem>& items, intptr_t tag);

// Every accelerator of the tree, in menu order.
std::vector<Accelerator> acceleratorsOf(const std::vector<MenuItem>& items);

}  // namespace ZRK_JUI
