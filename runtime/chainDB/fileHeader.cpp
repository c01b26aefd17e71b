#include "runtime/chainDB/fileHeader.h"

#include <algorithm>

#include "runtime/chainDB/byteImage.h"

namespace chainDB {
namespace {

constexpr uint32_t signatureOffset = 0x08;
constexpr uint32_t firstShiftedOffset = 0x18;
constexpr uint32_t narrowShift = 8;
constexpr char signatureText[] = "zarnik";

// Every written field with its wide offset, in one list that both
// directions walk. The visitor takes (offset, field).
template <typename Header, typename Visit>
void visitFields(Header& h, Visit&& f) {
  f(0x00, h.kind);
  f(0x18, h.version);
  f(0x1C, h.modeBits);
  f(0x20, h.sharedReadOnly);
  f(0x21, h.shareMode);
  f(0x24, h.retryCount);
  f(0x28, h.retryDelay);
  f(0x2C, h.readTransaction);
  f(0x34, h.readerSlot);
  f(0x35, h.loaded);
  f(0x36, h.inTransaction);
  f(0x37, h.updatedByOther);
  f(0x3C, h.drive);
  f(0x40, h.updateMarker);
  f(0x44, h.headerCounter);
  f(0x54, h.chainNames.dirty);
  f(0x58, h.chainNames.counter);
  f(0x64, h.chainNames.position);
  f(0x6C, h.chainTable.dirty);
  f(0x70, h.chainTable.counter);
  f(0x7C, h.chainTable.position);
  f(0x84, h.btreeNames.position);
  f(0x88, h.btreeNames.dirty);
  f(0x8C, h.btreeNames.counter);
  f(0x9C, h.btreeTable.position);
  f(0xA0, h.btreeTable.dirty);
  f(0xA4, h.btreeTable.counter);
  f(0xB0, h.freeBtreeSlotHead);
  f(0xC0, h.freeSelectorHead);
  f(0xC8, h.directory.position);
  f(0xCC, h.directory.dirty);
  f(0xD0, h.directory.counter);
  f(0xDC, h.blockMode);
  f(0xE0, h.currentBlock);
  f(0xE4, h.lastIndex);
  f(0xE8, h.currentBlockPosition);
  f(0xEC, h.freeReferenceHead);
  f(0xF0, h.cachedReference);
  f(0xF4, h.cachedRecord);
  f(0x104, h.freeList.position);
  f(0x108, h.freeList.dirty);
  f(0x10C, h.freeList.counter);
  f(0x118, h.liveReferences);
  f(0x11C, h.bytesInUse);
  f(0x120, h.freeChainSlotHead);
  f(0x124, h.highestSlot);
  f(0x128, h.noReuse);
  f(0x129, h.blocksCached);
  f(0x134, h.endOfData);
}

uint32_t placed(uint32_t wideOffset, Layout layout) {
  return layout == Layout::narrow && wideOffset >= firstShiftedOffset ? wideOffset - narrowShift : wideOffset;
}

struct Writer {
  uint8_t* out;
  Layout layout;
  void operator()(uint32_t at, uint8_t v) const { out[placed(at, layout)] = v; }
  void operator()(uint32_t at, bool v) const { out[placed(at, layout)] = v ? 1 : 0; }
  void operator()(uint32_t at, uint32_t v) const { putU32(out + placed(at, layout), v); }
  void operator()(uint32_t at, const ChangeCounter& c) const {
    for (int i = 0; i < 3; ++i) putU32(out + placed(at, layout) + 4 * i, c.words[i]);
  }
  void operator()(uint32_t at, const RecordHeader& r) const {
    uint8_t* p = out + placed(at, layout);
    putU32(p, r.size);
    putU32(p + 4, r.previous);
    putU32(p + 8, r.next);
  }
};

struct Reader {
  const uint8_t* in;
  Layout layout;
  void operator()(uint32_t at, uint8_t& v) const { v = in[placed(at, layout)]; }
  void operator()(uint32_t at, bool& v) const { v = in[placed(at, layout)] != 0; }
  void operator()(uint32_t at, uint32_t& v) const { v = getU32(in + placed(at, layout)); }
  void operator()(uint32_t at, ChangeCounter& c) const {
    for (int i = 0; i < 3; ++i) c.words[i] = getU32(in + placed(at, layout) + 4 * i);
  }
  void operator()(uint32_t at, RecordHeader& r) const {
    const uint8_t* p = in + placed(at, layout);
    r = {getU32(p), getU32(p + 4), getU32(p + 8)};
  }
};

}  // namespace

bool versionAccepted(Layout layout, uint32_t version) {
  if (version == formatVersion::older || version == formatVersion::oldest) return true;
  return layout == Layout::wide && version == formatVersion::current;
}

void ChangeCounter::increment() {
  for (auto& w : words) {
    if (++w != 0) return;
  }
}

FileHeader newHeader(Kind kind, Layout layout) {
  FileHeader h;
  h.kind = static_cast<uint8_t>(kind);
  h.version = layout == Layout::wide ? formatVersion::current : formatVersion::older;
  h.modeBits = 0x12;
  for (StoredPart* part : {&h.chainNames, &h.chainTable, &h.btreeNames, &h.btreeTable, &h.directory}) part->dirty = true;
  h.freeList.dirty = kind == Kind::file;
  h.updateMarker = true;
  h.shareMode = 3;
  h.loaded = true;
  h.inTransaction = true;
  h.freeSelectorHead = noFreeSelector;
  return h;
}

void takeStoredFields(FileHeader& h, const FileHeader& stored, uint64_t fileBytes) {
  h.version = stored.version;
  h.updateMarker = stored.updateMarker;
  h.headerCounter = stored.headerCounter;
  for (auto [part, from] : {std::pair{&h.chainNames, &stored.chainNames}, {&h.chainTable, &stored.chainTable},
                            {&h.btreeNames, &stored.btreeNames}, {&h.btreeTable, &stored.btreeTable},
                            {&h.directory, &stored.directory}, {&h.freeList, &stored.freeList}}) {
    part->position = from->position;
    part->counter = from->counter;
    part->dirty = false;
  }
  h.freeBtreeSlotHead = stored.freeBtreeSlotHead;
  h.blockMode = stored.blockMode;
  h.currentBlock = stored.currentBlock;
  h.lastIndex = stored.lastIndex;
  h.currentBlockPosition = stored.currentBlockPosition;
  h.freeReferenceHead = stored.freeReferenceHead;
  h.liveReferences = stored.liveReferences;
  h.bytesInUse = stored.bytesInUse;
  h.freeChainSlotHead = stored.freeChainSlotHead;
  h.highestSlot = stored.highestSlot;
  h.noReuse = stored.noReuse;
  // Files that do not record it end their data with the file.
  h.endOfData = stored.endOfData != 0 ? stored.endOfData : static_cast<uint32_t>(std::min<uint64_t>(fileBytes, UINT32_MAX));
  // The record cache is only a cache: it is not trusted from a file.
  h.cachedReference = 0;
  h.cachedRecord = {};
}

void encodeHeader(const FileHeader& header, Layout layout, std::span<uint8_t> out) {
  std::fill(out.begin(), out.begin() + headerBytes(layout), uint8_t{0});
  visitFields(header, Writer{out.data(), layout});
  uint8_t* signature = out.data() + signatureOffset;
  for (size_t i = 0; i < sizeof signatureText - 1; ++i) {
    if (layout == Layout::wide) {
      putU16(signature + 2 * i, static_cast<uint16_t>(signatureText[i]));
    } else {
      signature[i] = static_cast<uint8_t>(signatureText[i]);
    }
  }
}

FileHeader decodeHeader(std::span<const uint8_t> bytes, Layout layout) {
  FileHeader h;
  visitFields(h, Reader{bytes.data(), layout});
  return h;
}

bool hasSignature(std::span<const uint8_t> bytes, Layout layout) {
  const uint8_t* signature = bytes.data() + signatureOffset;
  size_t units = sizeof signatureText;  // with the terminator
  for (size_t i = 0; i < units; ++i) {
    uint32_t unit = layout == Layout::wide ? getU16(signature + 2 * i) : signature[i];
    if (unit != static_cast<uint8_t>(signatureText[i])) return false;
  }
  return true;
}

}  // namespace chainDB
