#include "runtime/chainDB/references.h"

#include <array>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {
namespace {

[[noreturn]] void invalid() { raiseError(chainDB_InvalidRefVal); }

bool cacheOn(const FILEDESCR& db) { return db.header.blockMode && db.header.blocksCached; }

// Where r's position is kept: a directory entry (direct mode) or a slot of
// a reference block.
struct Slot {
  bool inDirectory;
  uint32_t index;         // directory entry, or slot in the block
  uint32_t block;         // block number
  Position blockPosition;
};

Slot slotOf(FILEDESCR& db, Ref r) {
  uint32_t block = referenceBlock(r), index = referenceIndex(r);
  if (index >= referenceBlockSlots || block > db.header.currentBlock) invalid();
  if (!db.header.blockMode) {
    if (index >= db.directory.count()) invalid();
    return {true, index, 0, 0};
  }
  if (block >= db.directory.count()) invalid();
  return {false, index, block, db.directory.word(block)};
}

void storeAt(FILEDESCR& db, const Slot& slot, Position p) {
  if (slot.inDirectory) {
    db.directory.setWord(slot.index, 0, p);
    db.header.directory.dirty = true;
    return;
  }
  db.writeWord(slot.blockPosition, 4 * slot.index, p);
  if (cacheOn(db)) db.referenceCache[size_t{slot.block} * referenceBlockSlots + slot.index] = p;
}

Position newReferenceBlock(FILEDESCR& db) {
  static constexpr std::array<uint8_t, referenceBlockBytes> zeros{};
  Position p = db.allocate(referenceBlockBytes);
  db.write(p, 0, zeros.data(), referenceBlockBytes);
  if (db.header.blocksCached) db.referenceCache.resize(db.referenceCache.size() + referenceBlockSlots, 0);
  return p;
}

void switchToBlockMode(FILEDESCR& db) {
  std::array<uint8_t, referenceBlockBytes> entries{};
  for (uint32_t i = 0; i < referenceBlockSlots; ++i) putU32(&entries[4 * i], db.directory.word(i));
  Position p = db.allocate(referenceBlockBytes);
  db.write(p, 0, entries.data(), referenceBlockBytes);
  if (db.header.blocksCached) {
    db.referenceCache.assign(referenceBlockSlots, 0);
    for (uint32_t i = 0; i < referenceBlockSlots; ++i) db.referenceCache[i] = db.directory.word(i);
  }
  db.directory.reset(64, 1);
  db.directory.setWord(0, 0, p);
  db.header.directory.dirty = true;
  db.header.blockMode = true;
  db.header.currentBlock = 0;
  db.header.currentBlockPosition = p;
}

}  // namespace

Position referencePosition(FILEDESCR& db, Ref r) {
  Slot slot = slotOf(db, r);
  if (slot.inDirectory) return db.directory.word(slot.index);
  if (cacheOn(db)) return db.referenceCache[size_t{slot.block} * referenceBlockSlots + slot.index];
  return db.readWord(slot.blockPosition, 4 * slot.index);
}

Position termPosition(FILEDESCR& db, Ref r) {
  Position p = referencePosition(db, r);
  if (p == 0) invalid();
  return p;
}

void setReferencePosition(FILEDESCR& db, Ref r, Position p) { storeAt(db, slotOf(db, r), p); }

Ref newReference(FILEDESCR& db, Position p) {
  FileHeader& h = db.header;
  if (h.freeReferenceHead != 0) {
    Ref r = h.freeReferenceHead;
    Slot slot = slotOf(db, r);
    Ref next = referencePosition(db, r);
    if (next == r) invalid();
    storeAt(db, slot, p);
    h.freeReferenceHead = next;
    ++h.liveReferences;
    return r;
  }
  if (!h.blockMode && h.lastIndex < lastDirectIndex) {
    uint32_t index = db.directory.append();
    db.directory.setWord(index, 0, p);
    h.directory.dirty = true;
    h.lastIndex = index;
    ++h.liveReferences;
    return index << 16;
  }
  if (!h.blockMode) switchToBlockMode(db);
  if (++h.lastIndex == referenceBlockSlots) {
    Position block = newReferenceBlock(db);
    uint32_t number = db.directory.append();
    db.directory.setWord(number, 0, block);
    h.directory.dirty = true;
    h.currentBlock = number;
    h.currentBlockPosition = block;
    h.lastIndex = 0;
  }
  Ref r = h.lastIndex << 16 | h.currentBlock;
  storeAt(db, slotOf(db, r), p);
  ++h.liveReferences;
  return r;
}

void DB_delete_dbaseref(FILEDESCR& db, Ref r) {
  Slot slot = slotOf(db, r);
  if (db.header.noReuse) {
    storeAt(db, slot, 0);
    return;
  }
  storeAt(db, slot, db.header.freeReferenceHead);
  db.header.freeReferenceHead = r;
}

uint64_t referenceSlots(const FILEDESCR& db) {
  uint64_t entries = db.directory.count();
  return db.header.blockMode ? entries * referenceBlockSlots : entries;
}

void loadReferenceCache(FILEDESCR& db) {
  db.referenceCache.assign(size_t{db.directory.count()} * referenceBlockSlots, 0);
  std::array<uint8_t, referenceBlockBytes> block{};
  for (uint32_t b = 0; b < db.directory.count(); ++b) {
    db.read(db.directory.word(b), 0, block.data(), referenceBlockBytes);
    for (uint32_t i = 0; i < referenceBlockSlots; ++i) {
      db.referenceCache[size_t{b} * referenceBlockSlots + i] = getU32(&block[4 * i]);
    }
  }
}

void checkReferenceState(FILEDESCR& db) {
  const FileHeader& h = db.header;
  uint32_t count = db.directory.count();
  bool consistent = h.blockMode ? count >= 1 && h.currentBlock == count - 1 &&
                                      h.currentBlockPosition == db.directory.word(h.currentBlock) &&
                                      h.lastIndex < referenceBlockSlots
                                : count >= 1 && h.currentBlock == 0 && h.lastIndex == count - 1 &&
                                      h.lastIndex <= lastDirectIndex;
  if (!consistent) invalid();
  if (h.blockMode && uint64_t{count} * referenceBlockBytes > db.dataBytes()) invalid();
  if (h.blockMode) {
    for (uint32_t b = 0; b < count; ++b) db.checkBlock(db.directory.word(b), referenceBlockBytes);
  }
}

}  // namespace chainDB
