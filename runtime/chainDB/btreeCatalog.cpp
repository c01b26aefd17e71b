#include "runtime/chainDB/btreeCatalog.h"

#include <array>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {
namespace {

constexpr uint32_t positionWord = 3;

[[noreturn]] void corrupt() { raiseError(chainDB_InvalidRefVal); }

Position treePosition(FILEDESCR& db, uint32_t slot) { return db.btreeTable.word(slot, positionWord); }

void growSlotArrays(FILEDESCR& db) {
  db.openCounts.resize(db.btreeTable.capacity(), 0);
  db.treesUpdated.resize(db.btreeTable.capacity(), 0);
}

uint32_t takeTreeSlot(FILEDESCR& db) {
  FileHeader& h = db.header;
  uint32_t slot = h.freeBtreeSlotHead;
  if (slot == 0) {
    slot = db.btreeTable.append();
    growSlotArrays(db);
    return slot;
  }
  if (treePosition(db, slot) != 0) corrupt();
  uint32_t next = db.openCounts[slot];
  if (next == slot || next >= db.btreeTable.count()) corrupt();
  h.freeBtreeSlotHead = next;
  return slot;
}

SelectorId newSelector(FILEDESCR& db, uint32_t slot, const BtreeDescriptor& descriptor) {
  SelectorId id;
  if (db.header.freeSelectorHead != noFreeSelector) {
    id = db.header.freeSelectorHead;
    db.header.freeSelectorHead = db.selectors[id].slot;
  } else {
    id = static_cast<SelectorId>(db.selectors.size());
    db.selectors.emplace_back();
  }
  Selector& s = db.selectors[id];
  s = Selector{};
  s.inUse = true;
  s.slot = slot;
  s.descriptor = descriptor;
  return id;
}

// Writes a selector's descriptor to its tree's header block and counts the
// change in the tree's entry, so that other processes see it.
void storeDescriptor(FILEDESCR& db, Selector& s) {
  Position position = treePosition(db, s.slot);
  if (position == 0) corrupt();
  ChangeCounter counter;
  for (uint32_t w = 0; w < 3; ++w) counter.words[w] = db.btreeTable.word(s.slot, w);
  counter.increment();
  for (uint32_t w = 0; w < 3; ++w) db.btreeTable.setWord(s.slot, w, counter.words[w]);
  db.header.btreeTable.dirty = true;
  s.descriptor.changed = false;
  std::array<uint8_t, descriptorBytes> bytes{};
  encodeDescriptor(s.descriptor, bytes);
  db.write(position, 0, bytes.data(), descriptorBytes);
}

// The selector in use under that number (its tree may be gone), else 1322.
Selector& selectorInUse(FILEDESCR& db, SelectorId selector) {
  if (selector >= db.selectors.size() || !db.selectors[selector].inUse) raiseError(chainDB_InvalidBTreeSel);
  return db.selectors[selector];
}

}  // namespace

BtreeDescriptor readDescriptor(FILEDESCR& db, Position position) {
  db.checkBlock(position, descriptorBytes);
  std::array<uint8_t, descriptorBytes> bytes{};
  db.read(position, 0, bytes.data(), descriptorBytes);
  return decodeDescriptor(bytes, db.layout(), db.kind());
}

Selector& selectorFor(FILEDESCR& db, SelectorId selector) {
  Selector& s = selectorInUse(db, selector);
  if (s.slot >= db.btreeTable.count()) {
    // A slot beyond the table: damage, or a tree that another process
    // deleted (its selector survived a reload).
    if (db.isShared()) raiseError(chainDB_InvalidBTreeSel);
    corrupt();
  }
  if (treePosition(db, s.slot) == 0) raiseError(chainDB_InvalidBTreeSel);
  return s;
}

SelectorId BtCreate6(FILEDESCR& db, std::u16string_view name, uint32_t keyLength, uint32_t order, bool duplicates) {
  db.checkChangeable();
  if (keyLength == 15) keyLength = 16;
  if (keyLength < 1 || keyLength > maximalKeyLength) raiseError(chainDB_InvalidKeyValue);
  if (order < 1 || order > maximalOrder) raiseError(chainDB_InvalidOrderValue);
  auto found = db.btreeNames.find(name);
  if (found.value) raiseError(chainDB_ExistsBTree);

  db.markUpdating();
  uint32_t slot = takeTreeSlot(db);
  BtreeDescriptor d;
  d.keySize = keyLength + 1;
  d.order = order;
  d.duplicates = duplicates;
  d.nodeSize = NodeLayout(order, d.keySize, db.layout(), db.kind()).nodeBytes();
  db.btreeNames.insert(found.hook, name, slot);
  db.header.btreeNames.dirty = true;
  Position position = db.allocate(descriptorBytes);
  std::array<uint8_t, descriptorBytes> bytes{};
  encodeDescriptor(d, bytes);
  db.write(position, 0, bytes.data(), descriptorBytes);
  for (uint32_t w = 0; w < 3; ++w) db.btreeTable.setWord(slot, w, 0);
  db.btreeTable.setWord(slot, positionWord, position);
  db.header.btreeTable.dirty = true;
  db.openCounts[slot] = 1;
  db.treesUpdated[slot] = 0;
  return newSelector(db, slot, d);
}

SelectorId BtCreate5(FILEDESCR& db, std::u16string_view name, uint32_t keyLength, uint32_t order) {
  return BtCreate6(db, name, keyLength, order, true);
}

SelectorId BtOpen(FILEDESCR& db, std::u16string_view name) {
  db.checkReadable();
  auto found = db.btreeNames.find(name);
  if (!found.value) raiseError(chainDB_AbsentBTree);
  uint32_t slot = *found.value;
  if (slot >= db.btreeTable.count()) corrupt();
  Position position = treePosition(db, slot);
  if (position == 0) corrupt();
  for (Selector& s : db.selectors) {
    if (s.inUse && s.slot == slot && s.descriptor.changed) storeDescriptor(db, s);
  }
  BtreeDescriptor d = readDescriptor(db, position);
  ++db.openCounts[slot];
  return newSelector(db, slot, d);
}

void BtClose(FILEDESCR& db, SelectorId selector) {
  db.checkReadable();
  Selector& s = selectorInUse(db, selector);
  bool treeLives = s.slot < db.btreeTable.count() && treePosition(db, s.slot) != 0;
  if (treeLives && db.openCounts[s.slot] > 0) {
    --db.openCounts[s.slot];
    if (s.descriptor.changed) storeDescriptor(db, s);
  }
  s = Selector{};
  s.slot = db.header.freeSelectorHead;
  db.header.freeSelectorHead = selector;
}

SelectorId BtCopySelector(FILEDESCR& db, SelectorId selector) {
  db.checkReadable();
  Selector& original = selectorFor(db, selector);
  uint32_t slot = original.slot;
  if (++db.openCounts[slot] == 2 && original.descriptor.changed) storeDescriptor(db, original);
  Selector copied = original;
  SelectorId id = newSelector(db, slot, copied.descriptor);
  db.selectors[id].levels = std::move(copied.levels);
  return id;
}

void BtDelete(FILEDESCR& db, std::u16string_view name) {
  db.checkChangeable();
  auto found = db.btreeNames.find(name);
  if (!found.value) return;
  uint32_t slot = *found.value;
  if (slot >= db.btreeTable.count()) corrupt();
  if (db.openCounts[slot] > 0) raiseError(chainDB_DeleteOpenBTree);
  Position position = treePosition(db, slot);
  if (position == 0) corrupt();
  BtreeDescriptor d = readDescriptor(db, position);
  std::vector<Position> nodes = treeNodes(db, d);

  db.markUpdating();
  chainDB_Common::HASH_DynDelKey(db.btreeNames, name);
  db.header.btreeNames.dirty = true;
  for (Position node : nodes) {
    forgetNodeEverywhere(db, node);
    db.release(node, d.nodeSize);
  }
  db.release(position, descriptorBytes);
  db.btreeTable.setWord(slot, positionWord, 0);
  db.header.btreeTable.dirty = true;
  if (slot != 0) {
    db.openCounts[slot] = db.header.freeBtreeSlotHead;
    db.header.freeBtreeSlotHead = slot;
  }
}

std::vector<std::u16string> BTrees(FILEDESCR& db) {
  db.checkReadable();
  std::vector<std::u16string> names;
  for (auto& entry : db.btreeNames.inOrder()) names.push_back(std::move(entry.name));
  return names;
}

bool BtUpdated(FILEDESCR& db, SelectorId selector) {
  db.checkReadable();
  return db.treesUpdated[selectorFor(db, selector).slot] != 0;
}

void saveSelectors(FILEDESCR& db) {
  for (Selector& s : db.selectors) {
    if (s.inUse && s.descriptor.changed) storeDescriptor(db, s);
  }
}

void treeChanged(FILEDESCR& db, Selector& acting) {
  acting.descriptor.changed = true;
  acting.descriptor.level = noPosition;
  for (Selector& s : db.selectors) {
    if (&s == &acting || !s.inUse || s.slot != acting.slot) continue;
    s.descriptor.root = acting.descriptor.root;
    s.descriptor.keys = acting.descriptor.keys;
    s.descriptor.nodes = acting.descriptor.nodes;
    s.descriptor.level = noPosition;
    s.forgetNodes();
  }
}

void forgetNodeEverywhere(FILEDESCR& db, Position position) {
  for (Selector& s : db.selectors) s.forgetNode(position);
}

}  // namespace chainDB
