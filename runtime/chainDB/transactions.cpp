// The transaction brackets of FILEDESCR (database.h), and what a shared
// file's begin loads: everything at the first begin, afterwards only the
// parts whose change counters another process moved.
#include <algorithm>

#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/caughtError.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/database.h"
#include "runtime/chainDB/lockArea.h"

namespace chainDB {
namespace {

constexpr uint32_t positionWord = 3;

// A tree's table entry: its change counter and its header's position.
struct TreeEntry {
  std::array<uint32_t, 4> words{};
  friend bool operator==(const TreeEntry&, const TreeEntry&) = default;
};

TreeEntry treeEntry(const DYNARRAY& table, uint32_t slot) {
  TreeEntry e;
  if (slot >= table.count()) return e;
  for (uint32_t w = 0; w < 4; ++w) e.words[w] = table.word(slot, w);
  return e;
}

}  // namespace

void FILEDESCR::BeginTransaction(int mode) {
  checkOpen();
  if (header.inTransaction) raiseError(chainDB_AlreadyOpenTransaction);
  bool read = mode == 1;
  if (isShared()) {
    if (!read && header.sharedReadOnly) raiseError(chainDB_WriteROTransaction);
    header.readTransaction = read;
    header.readerSlot = lockTransaction(*file_, layout_, read, {header.retryCount, header.retryDelay});
    // A load that fails gives the locks back: nothing else would.
    auto failed = runCatching([&] {
      FileHeader stored = readStoredHeader(false);
      if (header.loaded) {
        reloadChanged(stored);
      } else {
        load(stored);
      }
    });
    if (failed) {
      unlockTransaction(*file_, layout_, read, header.readerSlot);
      failed->raiseAgain();
    }
  }
  header.readTransaction = read;
  header.inTransaction = true;
}

void FILEDESCR::EndTransaction() {
  checkReadable();
  header.inTransaction = false;
  if (!isShared()) return;
  bool read = header.readTransaction;
  std::optional<CaughtError> failed;
  if (!read && header.updateMarker) failed = runCatching([&] { save(); });
  unlockTransaction(*file_, layout_, read, header.readerSlot);
  std::fill(treesUpdated.begin(), treesUpdated.end(), 0);
  if (failed) failed->raiseAgain();
}

void FILEDESCR::reloadChanged(const FileHeader& stored) {
  if (stored.headerCounter == header.headerCounter) return;
  int error = 0;
  auto size = file_->size(error);
  if (!size) raiseSystemError(error);
  pages_->reset(*size);
  FileHeader& h = header;
  // Until every changed part is read, the header keeps the old places and
  // counters, so that a begin after a failure here reads them again; only
  // the end of data, which positions are checked against, is the new one.
  FileHeader incoming = h;
  takeStoredFields(incoming, stored, *size);
  h.endOfData = incoming.endOfData;
  if (h.endOfData < dataStart(layout_)) raiseError(chainDB_InvalidRefVal);
  loadTables(stored, true);
  takeStoredFields(h, stored, *size);
  h.updatedByOther = true;
  checkLoadedState();
}

void FILEDESCR::reloadTrees(const DYNARRAY& oldTable) {
  openCounts.resize(std::max<size_t>(openCounts.size(), btreeTable.capacity()), 0);
  treesUpdated.assign(openCounts.size(), 0);
  for (Selector& s : selectors) {
    if (!s.inUse) continue;
    TreeEntry now = treeEntry(btreeTable, s.slot);
    if (now == treeEntry(oldTable, s.slot)) continue;
    treesUpdated[s.slot] = 1;
    s.forgetNodes();
    Position position = now.words[positionWord];
    // A tree another process deleted keeps no descriptor: its selector is
    // refused (1322) but for BtClose.
    s.descriptor = position == 0 ? BtreeDescriptor{} : readDescriptor(*this, position);
  }
}

}  // namespace chainDB
