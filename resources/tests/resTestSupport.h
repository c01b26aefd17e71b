// Test support: scratch files, the GUI library's structures built on the
// collected heap, and .res files taken apart.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/path.h"
#include "platform/jui/juiLists.h"
#include "platform/tests/scratchFolder.h"
#include "resources/byteSource.h"
#include "resources/resEntry.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {

using namespace ZRK_JUI;
using Bytes = std::vector<uint8_t>;

inline Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The text form of a host path, as the exports take file names.
inline std::u16string textName(const std::string& path) { return zrk::path::fromHostPath(path); }

inline uint16_t word(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
inline uint32_t dword(const Bytes& b, size_t at) { return word(b, at) | static_cast<uint32_t>(word(b, at + 2)) << 16; }

inline ListCell* intList(std::initializer_list<intptr_t> values) {
  ListBuilder list;
  for (intptr_t v : values) list.appendInteger(v);
  return list.list();
}

inline ListCell* pointerList(std::initializer_list<const void*> heads) {
  ListBuilder list;
  for (const void* head : heads) list.appendPointer(head);
  return list.list();
}

inline ListCell* stringList(std::initializer_list<std::u16string_view> texts) {
  ListBuilder list;
  for (auto text : texts) list.appendPointer(newString(text));
  return list.list();
}

inline std::vector<intptr_t> integersOf(const ListCell* list) {
  std::vector<intptr_t> values;
  forEachHead(list, [&](const void* head) { values.push_back(integerHead(head)); });
  return values;
}

inline std::vector<std::u16string> stringsOf(const ListCell* list) {
  std::vector<std::u16string> values;
  forEachHead(list, [&](const void* head) { values.emplace_back(static_cast<const char16_t*>(head)); });
  return values;
}

// Menu items.
inline menu_txt* txtItem(intptr_t id, std::u16string_view text, ListCell* submenu = emptyList, intptr_t enabled = 1,
                         intptr_t state = 0) {
  auto* item = newRecord<menu_txt>();
  *item = {menuItemKind::txt, id, newString(text), 0, enabled, state, submenu};
  return item;
}

inline menu_item* plainItem(uintptr_t kind) {
  auto* item = newRecord<menu_item>();
  item->kind = kind;
  return item;
}

inline menu_struct* dynMenu(ListCell* items) {
  auto* menu = newRecord<menu_struct>();
  *menu = {menuKind::dynMenu, items};
  return menu;
}

// Window definitions.
inline wdef_struct* wdef(intptr_t type, rect_struct rect, std::u16string_view title, intptr_t unit = 1) {
  auto* r = newRecord<rect_struct>();
  *r = rect;
  auto* w = newRecord<wdef_struct>();
  *w = {type, r, newString(title), unit};
  return w;
}

inline windef_dlg* dialog(intptr_t type, ListCell* flags, std::u16string_view title = u"Dlg",
                          rect_struct rect = {0, 0, 100, 50}, intptr_t unit = 1) {
  auto* d = newRecord<windef_dlg>();
  *d = {windefKind::dlg, wdef(type, rect, title, unit), flags};
  return d;
}

inline windef_ctl* control(intptr_t type, intptr_t id, ListCell* flags, std::u16string_view title = u"c",
                           rect_struct rect = {1, 2, 11, 22}) {
  auto* c = newRecord<windef_ctl>();
  *c = {windefKind::ctl, wdef(type, rect, title), id, flags};
  return c;
}

// A .res file's entries after the leading one.
struct ResEntry {
  ReadHeader header;
  Bytes data;
};

inline std::vector<ResEntry> entriesOf(const Bytes& file) {
  MemorySource source(file);
  std::vector<ResEntry> entries;
  uint64_t at = 32;
  while (at < file.size()) {
    auto header = readEntryHeader(source, at);
    if (!header) {
      ADD_FAILURE() << "no entry at " << at;
      break;
    }
    entries.push_back({*header, Bytes(file.begin() + header->dataStart(),
                                      file.begin() + header->dataStart() + header->dataSize)});
    at = header->next();
  }
  return entries;
}

// A fresh folder per test, and the .res file of a session there.
class ResFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return scratch.file(name); }
  std::u16string name(const std::string& file) const { return textName(path(file)); }
  zrk::platform::testing::ScratchFolder scratch;
  std::u16string res = name("out.res");
};

// A test that writes one session into out.res: begun before the test,
// ended by written(), which gives the entries.
class SessionTest : public ResFileTest {
 protected:
  void SetUp() override { begin_resgen(res.c_str(), nullptr); }
  std::vector<ResEntry> written() {
    end_resgen();
    return entriesOf(readBytes(path("out.res")));
  }
};

}  // namespace ZrkResource::testing
