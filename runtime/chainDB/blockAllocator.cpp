#include "runtime/chainDB/blockAllocator.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/database.h"

namespace chainDB {
namespace {

constexpr uint32_t minimalFreeBlock = FreeLists::freeBlockHeader;

struct FreeBlock {
  uint32_t size;
  uint32_t next;
};

FreeBlock readFreeBlock(FILEDESCR& db, Position p) {
  db.checkBlock(p, minimalFreeBlock);
  FreeBlock b{db.readWord(p, 0), db.readWord(p, 4)};
  if (b.size < minimalFreeBlock) raiseError(chainDB_InvalidRefVal);
  db.checkBlock(p, b.size);
  return b;
}

uint64_t walkLimit(FILEDESCR& db) { return db.dataBytes() / minimalFreeBlock + 1; }

// After a block left the slot: the table changed, and an emptied highest
// slot lowers the highest slot to the next non-empty one below.
void tookFrom(FILEDESCR& db, uint32_t slot) {
  db.header.freeList.dirty = true;
  FreeLists& lists = db.freeLists;
  if (lists.heads[slot] != 0 || slot != db.header.highestSlot) return;
  uint32_t below = slot;
  while (below > 0 && lists.heads[--below] == 0) {
  }
  db.header.highestSlot = lists.heads[below] != 0 ? below : 0;
}

void fileFreeBlock(FILEDESCR& db, Position p, uint32_t size) {
  uint32_t slot = freeListSlot(size);
  db.checkBlock(p, std::max(size, minimalFreeBlock));
  db.writeWord(p, 0, size);
  db.writeWord(p, 4, db.freeLists.heads[slot]);
  db.freeLists.heads[slot] = p;
  db.header.highestSlot = std::max(db.header.highestSlot, slot);
  db.header.freeList.dirty = true;
}

// Gives back the part of a block beyond the s bytes handed out.
void releaseRemainder(FILEDESCR& db, Position p, uint32_t blockSize, uint32_t s) {
  uint32_t r = blockSize - s;
  if (r < minimalFreeBlock) return;
  bool rounds = db.header.version != formatVersion::oldest;
  if (r > FreeLists::largestExactSlot && rounds && r % FreeLists::roundingStep != 0) {
    uint32_t tail = r % FreeLists::roundingStep;
    uint32_t body = r - tail;
    if (tail >= minimalFreeBlock) fileFreeBlock(db, p + s + body, tail);
    fileFreeBlock(db, p + s, body);
  } else {
    fileFreeBlock(db, p + s, r);
  }
}

// First fit in one slot's list; the block found is unlinked and split.
std::optional<Position> takeFirstFit(FILEDESCR& db, uint32_t slot, uint32_t s) {
  FreeLists& lists = db.freeLists;
  Position previous = 0;
  uint64_t limit = walkLimit(db), steps = 0;
  for (Position p = lists.heads[slot]; p != 0; ++steps) {
    if (steps >= limit) raiseError(chainDB_InvalidRefVal);
    FreeBlock b = readFreeBlock(db, p);
    if (b.size >= s) {
      if (previous == 0) {
        lists.heads[slot] = b.next;
      } else {
        db.writeWord(previous, 4, b.next);
      }
      releaseRemainder(db, p, b.size, s);
      tookFrom(db, slot);
      return p;
    }
    previous = p;
    p = b.next;
  }
  return std::nullopt;
}

}  // namespace

uint32_t allocateFileBlock(FILEDESCR& db, uint32_t size) {
  FileHeader& h = db.header;
  FreeLists& lists = db.freeLists;
  bool rounds = h.version != formatVersion::oldest;
  uint32_t s = blockBytes(size, h.version);
  h.bytesInUse += s;

  if (s <= FreeLists::largestExactSlot && lists.heads[s] != 0) {
    Position p = lists.heads[s];
    FreeBlock b = readFreeBlock(db, p);
    if (b.size != s) raiseError(chainDB_InvalidRefVal);
    lists.heads[s] = b.next;
    tookFrom(db, s);
    return p;
  }

  uint32_t start = s <= FreeLists::largestExactSlot
                       ? s
                       : std::min(FreeLists::largestExactSlot + s / FreeLists::roundingStep + (rounds ? 0 : 1),
                                  FreeLists::slotCount - 1);
  for (uint32_t slot = start; slot <= h.highestSlot; ++slot) {
    if (lists.heads[slot] == 0) continue;
    if (auto p = takeFirstFit(db, slot, s)) return *p;
    break;
  }

  if (s > FreeLists::largestExactSlot && rounds) {
    uint32_t olderSlot = freeListSlot(s) - 1;
    if (!lists.olderRuleChecked[olderSlot] && lists.heads[olderSlot] != 0) {
      if (auto p = takeFirstFit(db, olderSlot, s)) return *p;
    }
    lists.olderRuleChecked[olderSlot] = true;
  }

  // Positions are 32 bits: an end of data that would wrap is damage (or a
  // file at its 4 GiB limit) and is refused like any bad position.
  uint64_t end = uint64_t{h.endOfData} + s;
  if (end > UINT32_MAX) raiseError(chainDB_InvalidRefVal);
  Position p = h.endOfData;
  h.endOfData = static_cast<uint32_t>(end);
  return p;
}

void releaseFileBlock(FILEDESCR& db, Position position, uint32_t size) {
  uint32_t s = blockBytes(size, db.header.version);
  db.header.bytesInUse = db.header.bytesInUse >= s ? db.header.bytesInUse - s : 0;
  fileFreeBlock(db, position, s);
}

void GarbageCollect(FILEDESCR& db) {
  db.checkChangeable();
  if (db.kind() != Kind::file) return;
  db.markUpdating();
  struct Free {
    uint64_t position;
    uint64_t size;
  };
  std::vector<Free> blocks;
  FreeLists& lists = db.freeLists;
  uint64_t limit = walkLimit(db);
  for (uint32_t slot = 0; slot < FreeLists::slotCount; ++slot) {
    for (Position p = lists.heads[slot]; p != 0;) {
      if (blocks.size() >= limit) raiseError(chainDB_InvalidRefVal);
      FreeBlock b = readFreeBlock(db, p);
      blocks.push_back({p, b.size});
      p = b.next;
    }
  }
  std::sort(blocks.begin(), blocks.end(), [](const Free& a, const Free& b) { return a.position < b.position; });
  std::vector<Free> merged;
  for (const Free& b : blocks) {
    if (!merged.empty() && merged.back().position + merged.back().size > b.position) {
      raiseError(chainDB_InvalidRefVal);
    }
    if (!merged.empty() && merged.back().position + merged.back().size == b.position &&
        merged.back().size + b.size <= UINT32_MAX) {
      merged.back().size += b.size;
    } else {
      merged.push_back(b);
    }
  }
  if (merged.size() == blocks.size()) return;
  lists.heads.fill(0);
  lists.olderRuleChecked.reset();
  db.header.highestSlot = 0;
  db.header.freeList.dirty = true;
  bool rounds = db.header.version != formatVersion::oldest;
  for (const Free& b : merged) {
    uint32_t p = static_cast<uint32_t>(b.position), size = static_cast<uint32_t>(b.size);
    if (size > FreeLists::largestExactSlot && rounds && size % FreeLists::roundingStep != 0) {
      uint32_t lead = size % FreeLists::roundingStep;
      if (lead > minimalFreeBlock) fileFreeBlock(db, p, lead);
      fileFreeBlock(db, p + lead, size - lead);
    } else {
      fileFreeBlock(db, p, size);
    }
  }
}

}  // namespace chainDB
