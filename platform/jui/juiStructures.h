// The GUI library's structures that other libraries exchange with it: menus
// and their items, window definition lists, rectangles, integer and string
// lists, and the window style flags of a definition.
//
// Every structure lives on the collected heap: a word of kind first where a
// structure has alternatives, then its fields in native words (4 bytes in the
// x86 build, 8 in the host build); texts are terminated UTF-16 strings on the
// same heap. Lists are the kernel's cells {head, tail}, the value 1 in place
// of a cell being the empty list (a null pointer is read as empty too).
#pragma once

#include <cstdint>

#include "runtime/kernel/collectedHeap.h"

namespace ZRK_JUI {

using ListCell = ZRK::Kernel::ListCell;
inline ListCell* const emptyList = ZRK::Kernel::emptyList;

// ilist_struct: cells whose head word is the integer itself.
using ilist_struct = ListCell;
// slist_struct: cells whose head is a terminated UTF-16 string.
using slist_struct = ListCell;

// menu_struct: a menu description.
namespace menuKind {
inline constexpr uintptr_t resMenu = 1;  // a menu resource of the program
inline constexpr uintptr_t dynMenu = 2;  // a menu given by its items
inline constexpr uintptr_t noMenu = 3;
}  // namespace menuKind

struct menu_struct {
  uintptr_t kind;
  // dynMenu: the item list (cells whose heads are menu items); resMenu: the
  // menu resource's number in place of the list.
  ListCell* items;
};

// acceleratorKey: key(key code, modifiers) or noAccelerator; a null
// pointer reads as noAccelerator.
namespace acceleratorKind {
inline constexpr uintptr_t key = 1;
inline constexpr uintptr_t noAccelerator = 2;
}  // namespace acceleratorKind

struct acceleratorKey {
  uintptr_t kind;
  intptr_t keyCode;    // the key events' codes
  intptr_t modifiers;  // the sum of the key modifiers
};

// A menu item starts with its kind word.
namespace menuItemKind {
inline constexpr uintptr_t txt = 1;
inline constexpr uintptr_t ownerdraw = 2;
inline constexpr uintptr_t separator = 3;
inline constexpr uintptr_t menuBreak = 4;
}  // namespace menuItemKind

// State bits of a txt item.
namespace menuState {
inline constexpr intptr_t checked = 1;
inline constexpr intptr_t rightJustified = 2;
}  // namespace menuState

struct menu_item {
  uintptr_t kind;
};

struct menu_txt {
  uintptr_t kind;  // menuItemKind::txt
  intptr_t commandId;
  const char16_t* text;
  const acceleratorKey* accelerator;
  intptr_t enabled;      // 0: disabled
  intptr_t state;        // menuState bits
  ListCell* submenu;     // the empty list for a plain command
};

struct menu_ownerdraw {
  uintptr_t kind;  // menuItemKind::ownerdraw
  intptr_t commandId;
};

// rect_struct: a rectangle in pixels or dialog units.
struct rect_struct {
  intptr_t left;
  intptr_t top;
  intptr_t right;
  intptr_t bottom;
};

// wdef: what every window definition has.
struct wdef_struct {
  intptr_t windowType;
  rect_struct* rect;
  const char16_t* title;
  intptr_t unit;  // 0: the rectangle is in pixels; otherwise in dialog units
};

// Window definitions, the heads of a windef_list_struct.
namespace windefKind {
inline constexpr uintptr_t resdlg = 1;
inline constexpr uintptr_t dlg = 2;
inline constexpr uintptr_t dlgFont = 3;
inline constexpr uintptr_t topwin = 4;
inline constexpr uintptr_t childwin = 5;
inline constexpr uintptr_t icon = 6;
inline constexpr uintptr_t ctl = 7;
inline constexpr uintptr_t customctl = 8;
}  // namespace windefKind

struct windef_struct {
  uintptr_t kind;
  wdef_struct* wdef;
};

// Flag lists are integer lists of window style flags (wsf below); the value 0
// ends the named flags, and every value after it is a raw style bit mask.
struct windef_dlg {
  uintptr_t kind;  // windefKind::dlg
  wdef_struct* wdef;
  ListCell* flags;
};

struct windef_dlgFont {
  uintptr_t kind;  // windefKind::dlgFont
  wdef_struct* wdef;
  const char16_t* fontName;
  intptr_t fontSize;
  ListCell* flags;
};

struct windef_icon {
  uintptr_t kind;  // windefKind::icon
  wdef_struct* wdef;
  intptr_t controlId;
  intptr_t iconId;
  ListCell* flags;
};

struct windef_ctl {
  uintptr_t kind;  // windefKind::ctl
  wdef_struct* wdef;
  intptr_t controlId;
  ListCell* flags;
};

struct windef_customctl {
  uintptr_t kind;  // windefKind::customctl
  wdef_struct* wdef;
  const char16_t* className;
  intptr_t controlId;
  ListCell* flags;
};

// windef_list_struct: cells whose heads are window definitions, the dialog
// first, then its controls in template order.
using windef_list_struct = ListCell;

// Window types of a wdef.
namespace windowType {
inline constexpr intptr_t modelessDialog = 5;
inline constexpr intptr_t modalDialog = 6;
inline constexpr intptr_t pushButton = 8;
inline constexpr intptr_t radioButton = 9;
inline constexpr intptr_t checkBox = 10;
inline constexpr intptr_t hScroll = 11;
inline constexpr intptr_t vScroll = 12;
inline constexpr intptr_t edit = 13;
inline constexpr intptr_t text = 14;
inline constexpr intptr_t listBox = 15;
inline constexpr intptr_t listButton = 16;  // drop-down list
inline constexpr intptr_t listEdit = 17;    // drop-down combo
inline constexpr intptr_t groupBox = 18;
inline constexpr intptr_t icon = 19;
inline constexpr intptr_t custom = 20;
inline constexpr intptr_t firstControl = pushButton;
inline constexpr intptr_t lastControl = custom;
}  // namespace windowType

// Window style flags (the wsf_ values of a flag list).
namespace wsf {
inline constexpr intptr_t Border = 1;
inline constexpr intptr_t SizeBorder = 2;
inline constexpr intptr_t Close = 4;
inline constexpr intptr_t Maximize = 5;
inline constexpr intptr_t Minimize = 6;
inline constexpr intptr_t HScroll = 7;
inline constexpr intptr_t VScroll = 8;
inline constexpr intptr_t TitleBar = 9;
inline constexpr intptr_t Visible = 10;
inline constexpr intptr_t Invisible = 11;
inline constexpr intptr_t Disabled = 12;
inline constexpr intptr_t ClipChildren = 17;
inline constexpr intptr_t ClipSiblings = 18;
inline constexpr intptr_t TopMost = 19;
inline constexpr intptr_t Transparent = 20;
inline constexpr intptr_t Default = 23;
inline constexpr intptr_t Group = 25;
inline constexpr intptr_t TabStop = 26;
inline constexpr intptr_t ReadOnly = 27;
inline constexpr intptr_t MultiLine = 28;
inline constexpr intptr_t MultiSelect = 29;
inline constexpr intptr_t MultiColumn = 30;
inline constexpr intptr_t AlignLeft = 31;
inline constexpr intptr_t AlignCenter = 32;
inline constexpr intptr_t AlignRight = 33;
inline constexpr intptr_t LeftText = 34;
inline constexpr intptr_t OwnerDraw = 35;
inline constexpr intptr_t NoBorder = 38;
inline constexpr intptr_t Simple = 39;
inline constexpr intptr_t NoWrap = 40;
inline constexpr intptr_t NoPrefix = 41;
inline constexpr intptr_t UpperCase = 42;
inline constexpr intptr_t LowerCase = 43;
inline constexpr intptr_t Password = 44;
inline constexpr intptr_t AutoVScroll = 45;
inline constexpr intptr_t AutoHScroll = 46;
inline constexpr intptr_t NoHideSel = 47;
inline constexpr intptr_t OEMConvert = 48;
inline constexpr intptr_t WantReturn = 49;
inline constexpr intptr_t ThreeState = 50;  // wsf_3State
inline constexpr intptr_t Auto = 51;
inline constexpr intptr_t NoNotify = 52;
inline constexpr intptr_t Sort = 53;
inline constexpr intptr_t NoReDraw = 54;
inline constexpr intptr_t OwnerDrawVariable = 55;
inline constexpr intptr_t HasStrings = 56;
inline constexpr intptr_t UseTabStops = 57;
inline constexpr intptr_t NoIntegralHeight = 58;
inline constexpr intptr_t WantKeyboardInput = 59;
inline constexpr intptr_t ExtendedSel = 60;
inline constexpr intptr_t DisableNoScroll = 61;
inline constexpr intptr_t BlackRect = 62;
inline constexpr intptr_t GrayRect = 63;
inline constexpr intptr_t WhiteRect = 64;
inline constexpr intptr_t BlackFrame = 65;
inline constexpr intptr_t GrayFrame = 66;
inline constexpr intptr_t WhiteFrame = 67;
inline constexpr intptr_t Auto3State = 68;
inline constexpr intptr_t ChildDialog = 69;
inline constexpr intptr_t NoClipSiblings = 70;
}  // namespace wsf

}  // namespace ZRK_JUI
