// The standard menu template (the data of a menu entry), written from the
// GUI library's menu items and read back into a menu as the system holds it.
//
// Layout: version u16 0, header size u16 0, then the items of the top level,
// each followed, when it opens a submenu, by the items of that submenu
// (depth first). An item is its flags u16, then (without a submenu) the
// command id u16, then its text with terminator. A separator is the flags
// (0x80 when last, else 0), id 0 and an empty text.
//
// Flags: 0x0080 last item of its level, 0x0003 disabled, 0x0008 checked,
// 0x4000 right-justified, 0x0020 bar break (an item text starting with '|',
// stored without it), 0x0010 opens a submenu, 0x0400 a plain command on the
// top level.
//
// Owner-draw and menu-break items have no form here: they are left out, and
// the last item written on a level carries the end flag. A txt item whose
// submenu has nothing to write is a plain command.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/jui/systemMenu.h"
#include "resources/byteWriter.h"

namespace ZrkResource {

// The template of an item list (the empty list gives the 4 header bytes),
// not padded.
void writeMenuTemplate(ByteWriter& out, const ZRK_JUI::ListCell* items);

// The menu of a template; fails on a template that ends inside an item,
// nests deeper than 64 levels or has a version other than 0.
std::optional<ZRK_JUI::SystemMenu> readMenuTemplate(std::span<const uint8_t> bytes);

}  // namespace ZrkResource
