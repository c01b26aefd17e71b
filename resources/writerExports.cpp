// The exports of the writing session and its entry writers.
#include <cstring>

#include "platform/jui/juiStructures.h"
#include "resources/acceleratorTable.h"
#include "resources/dialogResource.h"
#include "resources/iconResources.h"
#include "resources/menuTemplate.h"
#include "resources/processState.h"
#include "resources/resErrors.h"
#include "resources/stringTable.h"
#include "resources/versionResource.h"
#include "resources/zrkResource.h"

namespace ZrkResource {

namespace {

enum class FileOutcome { done, cannotOpen, invalid };

uint32_t sizeOf(const ByteWriter& data) { return static_cast<uint32_t>(data.size()); }

// The icon's entries; the file's bytes are gone before the caller raises.
FileOutcome writeIcon(std::u16string_view file, const EntryName& name) {
  auto bytes = readWholeFile(file);
  if (!bytes) return FileOutcome::cannotOpen;
  MemorySource source(*bytes);
  return writeIconEntries(processWriter(), source, name) == IconOutcome::damaged ? FileOutcome::invalid
                                                                                 : FileOutcome::done;
}

FileOutcome writeCursor(std::u16string_view file, uint16_t imageId, const EntryName& name) {
  auto bytes = readWholeFile(file);
  if (!bytes) return FileOutcome::cannotOpen;
  MemorySource source(*bytes);
  return writeCursorEntries(processWriter(), source, imageId, name) ? FileOutcome::done : FileOutcome::invalid;
}

}  // namespace

int begin_resgen(const char16_t* resFile, const char16_t*) {
  processWriter().begin(argumentText(resFile));
  return 1;
}

int end_resgen() { return processWriter().end() ? 1 : 0; }

void add_ResFile(const char16_t* resFile) { processWriter().appendResFile(argumentText(resFile)); }

void gen_menu(const ZRK_JUI::menu_struct* menu, int32_t id, const char16_t* name) {
  if (menu == nullptr || menu->kind != ZRK_JUI::menuKind::dynMenu) return;
  ByteWriter data;
  writeMenuTemplate(data, menu->items);
  processWriter().writeEntry({sizeOf(data), {{}, resType::menu}, callerName(id, name), memoryFlags::discardable},
                             data.view());
}

void gen_accel(int32_t id, const ListCell* modifiers, const ListCell* keys, const ListCell* commands) {
  ByteWriter data;
  if (!writeAcceleratorTable(data, modifiers, keys, commands)) return;
  processWriter().writeEntry({sizeOf(data), {{}, resType::accelerators}, callerName(id, nullptr), memoryFlags::pure},
                             data.view());
}

void gen_strings(const ListCell* strings, const ListCell* ids) {
  auto blocks = stringBlocks(strings, ids);
  if (!blocks) return;
  for (const StringBlock& block : *blocks)
    processWriter().writeEntry({static_cast<uint32_t>(block.data.size()), {{}, resType::stringTable},
                                {{}, block.number}, memoryFlags::discardable},
                               block.data);
}

void gen_dialog(const ListCell* windefs, int32_t id, const char16_t* name) {
  ByteWriter data;
  if (buildDialogTemplate(data, windefs) != dialogFailure::none) return;
  processWriter().writeEntry({sizeOf(data), {{}, resType::dialog}, callerName(id, name), memoryFlags::discardable},
                             data.view());
}

void gen_icon(const char16_t* icoFile, int32_t id, const char16_t* name) {
  std::u16string_view file = argumentText(icoFile);
  FileOutcome outcome = writeIcon(file, callerName(id, name));
  if (outcome == FileOutcome::cannotOpen) raiseResourceFileError(u"readIcoFileHead: cannot open file", file);
  if (outcome == FileOutcome::invalid) raiseResourceFileError(u"gen_icon: invalid icon file", file);
}

void gen_cursor(const char16_t* curFile, int32_t id, const char16_t* name) {
  std::u16string_view file = argumentText(curFile);
  uint16_t imageId = processWriter().takeCursorId();
  FileOutcome outcome = writeCursor(file, imageId, callerName(id, name));
  if (outcome == FileOutcome::cannotOpen) raiseResourceFileError(u"readHotSpot: file not open", file);
  if (outcome == FileOutcome::invalid) raiseResourceFileError(u"gen_cursor: invalid cursor file", file);
}

void gen_bitmap(const char16_t* bmpFile, int32_t id, const char16_t* name) {
  constexpr uint64_t fileHeader = 14;
  std::u16string_view file = argumentText(bmpFile);
  if (getFileSize(file) < fileHeader) raiseResourceFileError(u"gen_bitmap: invalid bitmap file", file);
  if (auto source = FileSource::open(file)) writeBitmapEntry(processWriter(), *source, callerName(id, name));
}

void gen_versioninfo(const HEAD_VERSIONINFO* head, const ListCell* blocks) {
  ByteWriter data;
  if (head == nullptr || !writeVersionData(data, *head, versionBlocks(blocks))) return;
  processWriter().writeEntry({sizeOf(data), {{}, resType::version}, {{}, 1}, memoryFlags::pure}, data.view());
}

void gen_manifestInfo(const char* text) {
  size_t length = text ? std::strlen(text) : 0;
  processWriter().writeEntry({static_cast<uint32_t>(length), {{}, resType::manifest}, {{}, 1}, memoryFlags::pure},
                             {reinterpret_cast<const uint8_t*>(text), length});
}

void gen_typelibinfo(const char16_t* tlbFile) {
  std::u16string_view file = argumentText(tlbFile);
  uint32_t padded = roundUp4(static_cast<uint32_t>(getFileSize(file)));
  processWriter().writeHeader({padded, {u"TYPELIB", 0}, {{}, 1}, memoryFlags::pure});
  processWriter().copyFileRange(0, file, padded);
}

int update_timeinfo(const char16_t* resFile, const char16_t* key, const char16_t* value) {
  return updateTimeInfo(argumentText(resFile), argumentText(key), argumentText(value));
}

}  // namespace ZrkResource
