// The exports of the reader.
#include <algorithm>
#include <cstring>

#include "platform/jui/dialogTemplate.h"
#include "platform/jui/juiLists.h"
#include "resources/iconResources.h"
#include "resources/menuTemplate.h"
#include "resources/processState.h"
#include "resources/resErrors.h"
#include "resources/resEntry.h"
#include "resources/resHeap.h"
#include "resources/stringTable.h"
#include "resources/versionResource.h"
#include "resources/zrkResource.h"

namespace ZrkResource {

using namespace ZRK_JUI;

namespace {

// The data of a resource of the reader's file: none when it has no such
// resource. Raises message when the file cannot be opened.
std::optional<std::vector<uint8_t>> readerEntry(uint16_t type, int32_t id, std::u16string_view message) {
  auto source = processReader().open();
  if (!source) raiseResourceError(message);
  return processReader().entryData(*source, type, id);
}

uint8_t* collectedCopy(std::span<const uint8_t> bytes) {
  uint8_t* copy = newBytes(std::max<size_t>(bytes.size(), 1));
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  return copy;
}

uint8_t* fileImageResult(const FileImage& file, uint32_t* size) {
  if (size) *size = file.fileSize;
  return inResContext([&] { return collectedCopy(file.bytes); });
}

// The file made from a resource by convert; null and size 0 when the
// reader's file has no such resource.
uint8_t* imageFileOfEntry(uint16_t type, int32_t id, std::u16string_view message,
                          FileImage (*convert)(std::span<const uint8_t>), uint32_t* size) {
  auto data = readerEntry(type, id, message);
  if (!data) {
    if (size) *size = 0;
    return nullptr;
  }
  return fileImageResult(convert(*data), size);
}

enum class WriteOutcome { written, failed, cannotLoad };

WriteOutcome writeBitmapFile(std::u16string_view outFile, int32_t id) {
  constexpr size_t headerPart = 4096;
  FilePointer out = createFile(outFile);
  if (!out) return WriteOutcome::failed;
  auto source = processReader().open();
  if (!source) return WriteOutcome::cannotLoad;
  auto data = processReader().entryData(*source, resType::bitmap, id);
  if (!data) return WriteOutcome::failed;
  auto header = bitmapFileHeader(std::span(*data).first(std::min(data->size(), headerPart)),
                                 static_cast<uint32_t>(data->size()));
  if (!header) return WriteOutcome::failed;
  bool written = std::fwrite(header->data(), 1, header->size(), out.get()) == header->size() &&
                 std::fwrite(data->data(), 1, data->size(), out.get()) == data->size();
  return written && std::fclose(out.release()) == 0 ? WriteOutcome::written : WriteOutcome::failed;
}

}  // namespace

void res_get_types(const char16_t* file, ListCell** codes, ListCell** names, int* status) {
  Listing listing;
  int result = processReader().listTypes(argumentText(file), listing);
  inResContext([&] {
    ListBuilder codeList, nameList;
    for (const ListingElement& element : listing) {
      codeList.appendInteger(element.code);
      nameList.appendPointer(newString(element.name));
    }
    if (codes) *codes = codeList.list();
    if (names) *names = nameList.list();
  });
  if (status) *status = result;
}

void res_get_versioninfo(int32_t id, HEAD_VERSIONINFO* head, ListCell** blocks) {
  auto data = readerEntry(resType::version, id, u"res_get_versioninfo: cannot load file");
  VersionData version = data ? readVersionData(*data) : VersionData{};
  if (head) *head = version.head;
  inResContext([&] {
    ListBuilder list;
    if (version.firstBlock) {
      ListBuilder pairs;
      for (const auto& [key, value] : version.firstBlock->pairs) {
        auto* pair = newRecord<versioninfo_pair>();
        *pair = {newString(key), newString(value)};
        pairs.appendPointer(pair);
      }
      auto* block = newRecord<versioninfo_block>();
      *block = {version.firstBlock->language, version.firstBlock->codePage, pairs.list()};
      list.appendPointer(block);
    }
    if (blocks) *blocks = list.list();
  });
}

void res_get_str(int32_t block, ListCell** strings, ListCell** ids) {
  auto data = readerEntry(resType::stringTable, block, u"res_get_str: cannot load file");
  BlockStrings entries = data ? readStringBlock(static_cast<uint16_t>(block), *data) : BlockStrings{};
  inResContext([&] {
    ListCell* stringList = emptyList;
    ListCell* idList = emptyList;
    // Each string goes in front: the lists run from the highest id down.
    for (const auto& [id, text] : entries) {
      stringList = prependPointer(newString(text), stringList);
      idList = prependInteger(id, idList);
    }
    if (strings) *strings = stringList;
    if (ids) *ids = idList;
  });
}

ListCell* res_get_dialog(int32_t id) {
  auto data = readerEntry(resType::dialog, id, u"res_get_dialog: cannot load file");
  if (!data) return emptyList;
  return inResContext([&] { return XKWB_GetWindefFromTemplate(*data); });
}

menu_struct* res_get_menu(int32_t id) {
  auto data = readerEntry(resType::menu, id, u"res_get_menu: cannot load file");
  auto menu = data ? readMenuTemplate(*data) : std::nullopt;
  return inResContext([&] {
    auto* result = newRecord<menu_struct>();
    *result = {menuKind::noMenu, emptyList};
    if (!menu) return result;
    *result = {menuKind::dynMenu, xKWB_Create_MENU_list(*menu)};
    // The system's item list does not carry right justification: the first
    // top-level item that has it in the template gets it back.
    auto justified = std::find_if(menu->items.begin(), menu->items.end(),
                                  [](const SystemMenuItem& item) { return item.flags & menuFlag::rightJustified; });
    ListCell* cell = result->items;
    for (auto item = menu->items.begin(); item != justified && !isEmptyList(cell); ++item) cell = cell->tail;
    if (justified != menu->items.end() && !isEmptyList(cell)) {
      auto* txt = static_cast<menu_txt*>(cell->head);
      if (txt->kind == menuItemKind::txt) txt->state = menuState::rightJustified;
    }
    return result;
  });
}

uint8_t* res_get_icon(uint32_t* size, int32_t id) {
  return imageFileOfEntry(resType::icon, id, u"res_get_icon: cannot load file", iconFileOf, size);
}

uint8_t* res_get_cursor(uint32_t* size, int32_t id) {
  return imageFileOfEntry(resType::cursor, id, u"res_get_cursor: cannot load file", cursorFileOf, size);
}

uint8_t* res_get_bitmap(uint32_t* size, int32_t id) {
  auto data = readerEntry(resType::bitmap, id, u"res_get_bitmap: cannot load file");
  if (!data) {
    if (size) *size = 0;
    return nullptr;
  }
  auto header = bitmapFileHeader(*data, static_cast<uint32_t>(data->size()));
  if (!header) {
    // The old header form is not converted: the answer is the text "Error"
    // in a 20-byte block, of size 0.
    if (size) *size = 0;
    return inResContext([] {
      constexpr char16_t error[] = u"Error";
      uint8_t* block = newBytes(20);
      std::memset(block, 0, 20);
      std::memcpy(block, error, sizeof error);
      return block;
    });
  }
  FileImage file;
  file.bytes.resize(header->size() + data->size());
  std::copy(header->begin(), header->end(), file.bytes.begin());
  std::copy(data->begin(), data->end(), file.bytes.begin() + header->size());
  ZRK_JUI::ByteCursor fileSize(*header, 2);
  file.fileSize = fileSize.u32();
  return fileImageResult(file, size);
}

int res_get_write_bitmap(const char16_t* outFile, int32_t id) {
  WriteOutcome outcome = writeBitmapFile(argumentText(outFile), id);
  if (outcome == WriteOutcome::cannotLoad) raiseResourceError(u"res_get_write_bitmap: cannot load file");
  return outcome == WriteOutcome::written ? 1 : 0;
}

}  // namespace ZrkResource
