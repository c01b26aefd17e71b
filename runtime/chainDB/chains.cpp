#include "runtime/chainDB/chains.h"

#include <algorithm>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/references.h"

namespace chainDB {
namespace {

constexpr uint32_t recordHeaderBytes = 12;
constexpr uint32_t previousField = 4;
constexpr uint32_t nextField = 8;

[[noreturn]] void corrupt() { raiseError(chainDB_InvalidRefVal); }

struct TermRecord {
  Position position;
  RecordHeader header;
};

// A chain longer than its live terms, or than the directory's references,
// has a cycle.
uint64_t walkBudget(const FILEDESCR& db) { return std::min<uint64_t>(db.header.liveReferences, referenceSlots(db)); }

uint32_t recordSize(std::span<const uint8_t> image) {
  if (image.size() > UINT32_MAX - recordHeaderBytes - FreeLists::roundingStep) {
    raiseError(chainDB_WriteWrongNumberBytes);
  }
  return static_cast<uint32_t>(image.size()) + recordHeaderBytes;
}

// Resolves r and reads its record header through the record cache.
TermRecord loadRecord(FILEDESCR& db, Ref r) {
  Position p = termPosition(db, r);
  FileHeader& h = db.header;
  RecordHeader record = h.cachedRecord;
  if (h.cachedReference != r) {
    uint8_t bytes[recordHeaderBytes];
    db.read(p, 0, bytes, recordHeaderBytes);
    record = {getU32(bytes), getU32(bytes + 4), getU32(bytes + 8)};
  }
  if (record.size < recordHeaderBytes) corrupt();
  db.checkBlock(p, record.size);
  h.cachedReference = r;
  h.cachedRecord = record;
  return {p, record};
}

// Writes a link of r's record, keeping the record cache exact.
void setLink(FILEDESCR& db, Ref r, uint32_t field, Ref value) {
  db.writeWord(termPosition(db, r), field, value);
  if (db.header.cachedReference != r) return;
  (field == previousField ? db.header.cachedRecord.previous : db.header.cachedRecord.next) = value;
}

// A new record in one write when it is small (most are), else two.
Position writeRecord(FILEDESCR& db, const RecordHeader& header, std::span<const uint8_t> image) {
  constexpr size_t together = 4096;
  Position p = db.allocate(header.size);
  uint8_t bytes[together];
  putU32(bytes, header.size);
  putU32(bytes + 4, header.previous);
  putU32(bytes + 8, header.next);
  if (header.size <= together) {
    std::copy(image.begin(), image.end(), bytes + recordHeaderBytes);
    db.write(p, 0, bytes, header.size);
  } else {
    db.write(p, 0, bytes, recordHeaderBytes);
    db.write(p, recordHeaderBytes, image.data(), static_cast<uint32_t>(image.size()));
  }
  return p;
}

Ref firstOf(FILEDESCR& db, uint32_t slot) { return db.chainTable.word(slot, 0); }
Ref lastOf(FILEDESCR& db, uint32_t slot) { return db.chainTable.word(slot, 1); }

void setEnds(FILEDESCR& db, uint32_t slot, Ref first, Ref last) {
  db.chainTable.setWord(slot, 0, first);
  db.chainTable.setWord(slot, 1, last);
  db.header.chainTable.dirty = true;
}

std::optional<uint32_t> lookupChain(FILEDESCR& db, std::u16string_view name) {
  auto found = db.chainNames.find(name);
  if (found.value && *found.value >= db.chainTable.count()) corrupt();
  return found.value;
}

uint32_t findOrCreateChain(FILEDESCR& db, std::u16string_view name) {
  auto found = db.chainNames.find(name);
  if (found.value) {
    if (*found.value >= db.chainTable.count()) corrupt();
    return *found.value;
  }
  FileHeader& h = db.header;
  uint32_t slot = h.freeChainSlotHead;
  if (slot != 0) {
    Ref next = firstOf(db, slot);
    if (lastOf(db, slot) != 0 || next == slot || next >= db.chainTable.count()) corrupt();
    db.markUpdating();
    h.freeChainSlotHead = next;
  } else {
    db.markUpdating();
    slot = db.chainTable.append();
  }
  setEnds(db, slot, 0, 0);
  db.chainNames.insert(found.hook, name, slot);
  h.chainNames.dirty = true;
  return slot;
}

// A new first (atFront) or last term.
Ref insertAtEnd(FILEDESCR& db, std::u16string_view chain, std::span<const uint8_t> image, bool atFront) {
  db.checkChangeable();
  uint32_t size = recordSize(image);
  uint32_t slot = findOrCreateChain(db, chain);
  Ref first = firstOf(db, slot), last = lastOf(db, slot);
  Ref neighbour = atFront ? first : last;
  if (neighbour != 0) termPosition(db, neighbour);
  db.markUpdating();
  RecordHeader record{size, atFront ? 0 : last, atFront ? first : 0};
  Ref r = newReference(db, writeRecord(db, record, image));
  setEnds(db, slot, atFront || first == 0 ? r : first, !atFront || last == 0 ? r : last);
  if (neighbour != 0) setLink(db, neighbour, atFront ? previousField : nextField, r);
  return r;
}

}  // namespace

Ref ChainInserta(FILEDESCR& db, std::u16string_view chain, std::span<const uint8_t> image) {
  return insertAtEnd(db, chain, image, true);
}

Ref ChainInsertz(FILEDESCR& db, std::u16string_view chain, std::span<const uint8_t> image) {
  return insertAtEnd(db, chain, image, false);
}

Ref ChainInsertAfter(FILEDESCR& db, std::u16string_view chain, Ref after, std::span<const uint8_t> image) {
  db.checkChangeable();
  uint32_t size = recordSize(image);
  TermRecord before = loadRecord(db, after);
  Ref next = before.header.next;
  uint32_t slot;
  if (next == 0) {
    // `after` ends its chain: the named chain must be that chain.
    auto named = lookupChain(db, chain);
    if (!named || lastOf(db, *named) != after) raiseError(chainDB_WrongChainToDeleteTerm);
    slot = *named;
  } else {
    termPosition(db, next);
    slot = findOrCreateChain(db, chain);
  }
  db.markUpdating();
  Ref r = newReference(db, writeRecord(db, {size, after, next}, image));
  if (lastOf(db, slot) == after) setEnds(db, slot, firstOf(db, slot), r);
  setLink(db, after, nextField, r);
  if (next != 0) setLink(db, next, previousField, r);
  return r;
}

ZRK::Kernel::TBinary termImage(FILEDESCR& db, Ref r) {
  db.checkReadable();
  TermRecord record = loadRecord(db, r);
  db.checkHeld(record.position, record.header.size);
  uint32_t n = record.header.size - recordHeaderBytes;
  ZRK::Kernel::TBinary image = ZRK::Kernel::CreateBinary(n, true);
  db.read(record.position, recordHeaderBytes, image, n);
  return image;
}

void ChainTerms(FILEDESCR& db, std::u16string_view chain, const std::function<void(Ref, ZRK::Kernel::TBinary)>& each) {
  db.checkReadable();
  auto slot = lookupChain(db, chain);
  if (!slot) return;
  uint64_t budget = walkBudget(db);
  for (Ref r = firstOf(db, *slot); r != 0;) {
    if (budget-- == 0) corrupt();
    Ref next = loadRecord(db, r).header.next;
    each(r, termImage(db, r));
    r = next;
  }
}

std::optional<Ref> ChainFirst(FILEDESCR& db, std::u16string_view chain) {
  db.checkReadable();
  auto slot = lookupChain(db, chain);
  if (!slot || firstOf(db, *slot) == 0) return std::nullopt;
  return firstOf(db, *slot);
}

std::optional<Ref> ChainLast(FILEDESCR& db, std::u16string_view chain) {
  db.checkReadable();
  auto slot = lookupChain(db, chain);
  if (!slot || lastOf(db, *slot) == 0) return std::nullopt;
  return lastOf(db, *slot);
}

std::optional<Ref> ChainNext(FILEDESCR& db, Ref r) {
  db.checkReadable();
  Ref next = loadRecord(db, r).header.next;
  if (next == 0) return std::nullopt;
  return next;
}

std::optional<Ref> ChainPrev(FILEDESCR& db, Ref r) {
  db.checkReadable();
  Ref previous = loadRecord(db, r).header.previous;
  if (previous == 0) return std::nullopt;
  return previous;
}

void TermReplace(FILEDESCR& db, Ref r, std::span<const uint8_t> image) {
  db.checkChangeable();
  uint32_t size = recordSize(image);
  TermRecord record = loadRecord(db, r);
  db.markUpdating();
  if (size == record.header.size) {
    db.write(record.position, recordHeaderBytes, image.data(), static_cast<uint32_t>(image.size()));
    return;
  }
  db.release(record.position, record.header.size);
  RecordHeader moved{size, record.header.previous, record.header.next};
  setReferencePosition(db, r, writeRecord(db, moved, image));
  if (db.header.cachedReference == r) db.header.cachedRecord = moved;
}

void dbase_eraseref(FILEDESCR& db, std::u16string_view chain, Ref r) {
  auto slot = lookupChain(db, chain);
  if (!slot) raiseError(chainDB_AbsentChain);
  TermRecord record = loadRecord(db, r);
  Ref previous = record.header.previous, next = record.header.next;
  Ref first = firstOf(db, *slot), last = lastOf(db, *slot);
  Ref newFirst = first, newLast = last;
  if (previous == 0) {
    if (first != r) raiseError(chainDB_WrongChainToDeleteTerm);
    newFirst = next;
  }
  if (next == 0) {
    if (last != r) raiseError(chainDB_WrongChainToDeleteTerm);
    newLast = previous;
  }
  if (newFirst == 0 && newLast != 0) raiseError(chainDB_WrongChainToDeleteTerm);
  if (previous != 0) termPosition(db, previous);
  if (next != 0) termPosition(db, next);

  db.markUpdating();
  FileHeader& h = db.header;
  if (h.liveReferences > 0) --h.liveReferences;
  if (newFirst != first || newLast != last) setEnds(db, *slot, newFirst, newLast);
  if (newFirst == 0) {
    chainDB_Common::HASH_DynDelKey(db.chainNames, chain);
    h.chainNames.dirty = true;
    if (*slot != 0) {
      setEnds(db, *slot, h.freeChainSlotHead, 0);
      h.freeChainSlotHead = *slot;
    }
  }
  db.release(record.position, record.header.size);
  if (previous != 0) setLink(db, previous, nextField, next);
  if (next != 0) setLink(db, next, previousField, previous);
  DB_delete_dbaseref(db, r);
  h.cachedReference = 0;
  h.cachedRecord = {};
}

void TermDelete(FILEDESCR& db, std::u16string_view chain, Ref r) {
  db.checkChangeable();
  dbase_eraseref(db, chain, r);
}

bool ChainDelete(FILEDESCR& db, std::u16string_view chain) {
  db.checkChangeable();
  auto slot = lookupChain(db, chain);
  if (!slot || firstOf(db, *slot) == 0) return false;
  uint64_t budget = walkBudget(db);
  for (Ref r = firstOf(db, *slot); r != 0;) {
    if (budget-- == 0) corrupt();
    Ref next = loadRecord(db, r).header.next;
    dbase_eraseref(db, chain, r);
    r = next;
  }
  return true;
}

std::vector<std::u16string> Chains(FILEDESCR& db) {
  db.checkReadable();
  std::vector<std::u16string> names;
  for (auto& entry : db.chainNames.inOrder()) names.push_back(std::move(entry.name));
  return names;
}

void ReUseRef(FILEDESCR& db, bool reuse) {
  db.checkReadable();
  if (db.header.noReuse == !reuse) return;
  db.checkChangeable();
  db.markUpdating();
  db.header.noReuse = !reuse;
}

}  // namespace chainDB
