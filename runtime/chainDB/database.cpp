#include "runtime/chainDB/database.h"

#include <array>
#include <cstring>

#include "foundation/path.h"
#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/caughtError.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/shareModes.h"

namespace chainDB {
namespace {

using zrk::platform::RandomAccessFile;

constexpr uint32_t openModeBits = 0x20A2;
constexpr uint32_t defaultRetryCount = 100;
constexpr uint32_t defaultRetryDelay = 10;

constexpr uint32_t chainEntryBytes = 8;
constexpr uint32_t btreeEntryBytes = 16;
constexpr uint32_t directoryEntryBytes = 4;

[[noreturn]] void corrupt() { raiseError(chainDB_InvalidRefVal); }

}  // namespace

FILEDESCR::FILEDESCR(std::u16string_view name, Kind kind, Layout layout)
    : chainNames(layout),
      chainTable(chainEntryBytes, 0, 2, 0),
      btreeNames(layout),
      btreeTable(btreeEntryBytes, 0, 2, 0),
      directory(directoryEntryBytes, 64, 64, 1),
      name_(name),
      kind_(kind),
      layout_(layout) {}

FILEDESCR::~FILEDESCR() = default;

namespace {

// The drive of a file name: 1 = A from a leading letter and colon; any
// other character before a colon there is 1303. Other names: 0 (the
// current directory has no drive letter here).
uint32_t driveOf(std::u16string_view name) {
  if (name.size() < 2 || name[1] != u':') return 0;
  char16_t letter = name[0];
  if (letter >= u'a' && letter <= u'z') return letter - u'a' + 1;
  if (letter >= u'A' && letter <= u'Z') return letter - u'A' + 1;
  raiseError(chainDB_InvalidDBFileName);
}

// Finishes making a descriptor: when work raises, the descriptor is closed
// (its file, with the file's share claims) before the error travels on.
template <typename Work>
std::unique_ptr<FILEDESCR> finished(std::unique_ptr<FILEDESCR> db, Work&& work) {
  auto failed = runCatching([&] { work(*db); });
  if (failed) {
    db.reset();
    failed->raiseAgain();
  }
  return db;
}

}  // namespace

void FILEDESCR::openFile(RandomAccessFile::Mode mode, bool wantsWriting, bool othersRead, bool othersWrite) {
  int error = 0;
  file_ = RandomAccessFile::open(zrk::path::hostPath(name_), mode, error);
  if (!file_) raiseSystemError(error);
  claimSharing(*file_, {true, wantsWriting && file_->writable(), othersRead, othersWrite});
}

std::unique_ptr<FILEDESCR> FILEDESCR::create(std::u16string_view name, Kind kind, Layout layout,
                                             bool copyDestination) {
  std::unique_ptr<FILEDESCR> made(new FILEDESCR(name, kind, layout));
  return finished(std::move(made), [&](FILEDESCR& db) {
    db.header = newHeader(kind, layout);
    if (kind == Kind::memory) {
      db.memory_ = std::make_unique<MemoryBlocks>();
    } else {
      db.header.drive = driveOf(name);
      // Opened without emptying: the file's contents go only once no other
      // open holds it, and after its header says an update is under way.
      db.openFile(RandomAccessFile::Mode::openAlways, true, copyDestination, false);
      db.header.blocksCached = true;
      // The header block and the lock area come first, at 0.
      db.allocate(headerBytes(layout));
      db.allocate(lockAreaBytes);
      db.writeHeader();
      if (int error = db.file_->setSize(headerBytes(layout))) raiseSystemError(error);
      std::array<uint8_t, lockAreaBytes> lockArea{};
      auto done = db.file_->writeAt(headerBytes(layout), lockArea.data(), lockArea.size());
      if (done.bytes < lockArea.size()) db.ioFailure(done, true);
      db.pages_ = std::make_unique<FilePages>(*db.file_, dataStart(layout));
    }
    if (!copyDestination) db.save();
  });
}

std::unique_ptr<FILEDESCR> FILEDESCR::Create(std::u16string_view name, Kind kind, Layout layout) {
  return create(name, kind, layout, false);
}

std::unique_ptr<FILEDESCR> FILEDESCR::CreateCopyDestination(std::u16string_view name, Kind kind, Layout layout) {
  return create(name, kind, layout, true);
}

std::unique_ptr<FILEDESCR> FILEDESCR::Open(std::u16string_view name, Layout layout, OpenOptions options) {
  std::unique_ptr<FILEDESCR> made(new FILEDESCR(name, Kind::file, layout));
  return finished(std::move(made), [&](FILEDESCR& db) {
    FileHeader& h = db.header;
    h.drive = driveOf(name);
    if (options.readOnly) {
      db.openFile(RandomAccessFile::Mode::openExistingReadOnly, false, true, false);
    } else {
      db.openFile(RandomAccessFile::Mode::openExistingWriteIfAllowed, true, false, false);
    }
    h.kind = static_cast<uint8_t>(Kind::file);
    h.modeBits = openModeBits;
    h.inTransaction = true;
    h.shareMode = notShared;
    h.retryCount = defaultRetryCount;
    h.retryDelay = defaultRetryDelay;
    h.freeSelectorHead = noFreeSelector;
    h.blocksCached = true;
    db.load(db.readStoredHeader(options.acceptInvalid));
    if (h.blockMode) loadReferenceCache(db);
  });
}

std::unique_ptr<FILEDESCR> FILEDESCR::OpenShare(std::u16string_view name, Layout layout, bool readOnly,
                                                uint32_t share) {
  std::unique_ptr<FILEDESCR> made(new FILEDESCR(name, Kind::file, layout));
  return finished(std::move(made), [&](FILEDESCR& db) {
    FileHeader& h = db.header;
    h.drive = driveOf(name);
    uint8_t mode = share == sharedReadWrite || share == sharedRead ? static_cast<uint8_t>(share) : uint8_t{exclusive};
    // Read-only opens too are opened for writing where the file allows it:
    // the transaction locks are exclusive byte locks, which need it. The
    // engine writes nothing for them (updates are refused).
    db.openFile(RandomAccessFile::Mode::openExistingWriteIfAllowed, !readOnly, mode != exclusive,
                mode == sharedReadWrite);
    h.kind = static_cast<uint8_t>(Kind::file);
    h.sharedReadOnly = readOnly ? 1 : 0;
    h.shareMode = mode;
    h.retryCount = defaultRetryCount;
    h.retryDelay = defaultRetryDelay;
    h.freeSelectorHead = noFreeSelector;
  });
}

FileHeader FILEDESCR::readStoredHeader(bool acceptInvalid) {
  std::array<uint8_t, 320> bytes{};
  uint32_t n = headerBytes(layout_);
  ++headerReads_;
  auto done = file_->readAt(0, bytes.data(), n);
  if (done.bytes < n) ioFailure(done, false);
  FileHeader stored = decodeHeader(bytes, layout_);
  if (!hasSignature(bytes, layout_) || !versionAccepted(layout_, stored.version)) {
    bool known = stored.version == formatVersion::current || stored.version == formatVersion::older ||
                 stored.version == formatVersion::oldest;
    raiseError(known ? chainDB_InvalidDB : chainDB_IncorrectDBVersion);
  }
  if (stored.updateMarker && !acceptInvalid) raiseError(chainDB_InvalidDB);
  return stored;
}

void FILEDESCR::load(const FileHeader& stored) {
  int error = 0;
  auto size = file_->size(error);
  if (!size) raiseSystemError(error);
  if (pages_) {
    pages_->reset(*size);
  } else {
    pages_ = std::make_unique<FilePages>(*file_, *size);
  }
  FileHeader& h = header;
  takeStoredFields(h, stored, *size);
  h.loaded = true;
  if (h.endOfData < dataStart(layout_)) corrupt();
  loadTables(stored, false);
  referenceCache.clear();
  checkLoadedState();
}

void FILEDESCR::loadTables(const FileHeader& stored, bool onlyChanged) {
  constexpr uint32_t arrayMinimum = DYNARRAY::headerBytes, spaceMinimum = DYNSPACE::headerBytes;
  auto wanted = [&](const StoredPart& mine, const StoredPart& theirs) {
    return !onlyChanged || mine.counter != theirs.counter || mine.position != theirs.position;
  };
  const FileHeader& h = header;
  if (wanted(h.chainTable, stored.chainTable)) {
    chainTable = DYNARRAY::fromImage(readStoredImage(stored.chainTable.position, arrayMinimum), chainEntryBytes);
  }
  if (wanted(h.chainNames, stored.chainNames)) {
    chainNames = DYNSPACE::fromImage(readStoredImage(stored.chainNames.position, spaceMinimum), layout_);
  }
  if (wanted(h.directory, stored.directory)) {
    directory = DYNARRAY::fromImage(readStoredImage(stored.directory.position, arrayMinimum), directoryEntryBytes);
  }
  if (wanted(h.freeList, stored.freeList)) {
    std::array<uint8_t, FreeLists::tableBytes> lists{};
    read(stored.freeList.position, 0, lists.data(), FreeLists::tableBytes);
    freeLists = FreeLists{};
    freeLists.load(lists);
  }
  if (wanted(h.btreeTable, stored.btreeTable)) {
    DYNARRAY before = std::move(btreeTable);
    btreeTable = DYNARRAY::fromImage(readStoredImage(stored.btreeTable.position, arrayMinimum), btreeEntryBytes);
    if (onlyChanged) {
      reloadTrees(before);
    } else {
      openCounts.assign(btreeTable.capacity(), 0);
      treesUpdated.assign(btreeTable.capacity(), 0);
      selectors.clear();
    }
  } else {
    std::fill(treesUpdated.begin(), treesUpdated.end(), 0);
  }
  if (wanted(h.btreeNames, stored.btreeNames)) {
    btreeNames = DYNSPACE::fromImage(readStoredImage(stored.btreeNames.position, spaceMinimum), layout_);
  }
}

void FILEDESCR::checkLoadedState() {
  const FileHeader& h = header;
  if (h.highestSlot >= FreeLists::slotCount || h.freeChainSlotHead >= std::max(chainTable.count(), 1u) ||
      h.freeBtreeSlotHead >= std::max(btreeTable.count(), 1u)) {
    corrupt();
  }
  checkReferenceState(*this);
}

void FILEDESCR::Close() {
  if (!open_) return;
  if (header.updateMarker) save();
  open_ = false;
  if (kind_ == Kind::memory) return;
  pages_.reset();
  file_.reset();
}

void FILEDESCR::reopen() {
  selectors.clear();
  std::fill(openCounts.begin(), openCounts.end(), 0);
  std::fill(treesUpdated.begin(), treesUpdated.end(), 0);
  header.freeSelectorHead = noFreeSelector;
  header.inTransaction = true;
  header.readTransaction = false;
  header.updatedByOther = false;
  open_ = true;
}

void FILEDESCR::Flush() {
  checkReadable();
  if (kind_ == Kind::file) save();
}

void FILEDESCR::SetRetry(uint32_t delay, uint32_t retries) {
  checkOpen();
  header.retryDelay = delay;
  header.retryCount = retries;
}

bool FILEDESCR::Updated() const {
  checkOpen();
  return header.updatedByOther;
}

void FILEDESCR::checkOpen() const {
  if (!open_) raiseError(chainDB_NotOpenDB);
}

void FILEDESCR::checkReadable() const {
  checkOpen();
  if (!header.inTransaction) raiseError(chainDB_NotInTransaction);
}

void FILEDESCR::checkChangeable() const {
  checkReadable();
  if (header.readTransaction) raiseError(chainDB_UpdatingROTransaction);
}

void FILEDESCR::markUpdating() {
  if (header.updateMarker) return;
  header.updateMarker = true;
  if (kind_ != Kind::file) return;
  writeHeader();
  if (header.shareMode == notShared) {
    if (int error = file_->flushToDisk()) raiseSystemError(error);
  }
}

void FILEDESCR::writeHeader() {
  std::array<uint8_t, 320> bytes{};
  encodeHeader(header, layout_, bytes);
  uint32_t n = headerBytes(layout_);
  auto done = file_->writeAt(0, bytes.data(), n);
  if (done.bytes < n) ioFailure(done, true);
}

void FILEDESCR::savePart(StoredPart& part, std::span<const uint8_t> image) {
  if (!part.dirty) return;
  part.counter.increment();
  part.dirty = false;
  uint32_t size = static_cast<uint32_t>(image.size());
  if (part.position != 0) {
    uint32_t stored = readWord(part.position, 0);
    if (stored == size) {
      write(part.position, 0, image.data(), size);
      return;
    }
    if (stored < DYNSPACE::headerBytes) corrupt();
    release(part.position, stored);
  }
  part.position = allocate(size);
  write(part.position, 0, image.data(), size);
}

void FILEDESCR::saveFreeLists() {
  if (!header.freeList.dirty) return;
  if (header.freeList.position == 0) header.freeList.position = allocate(FreeLists::tableBytes);
  header.freeList.counter.increment();
  header.freeList.dirty = false;
  std::array<uint8_t, FreeLists::tableBytes> table{};
  freeLists.store(table);
  write(header.freeList.position, 0, table.data(), FreeLists::tableBytes);
}

void FILEDESCR::save() {
  FileHeader& h = header;
  if (kind_ == Kind::file) {
    savePart(h.chainNames, chainNames.image());
    savePart(h.chainTable, chainTable.image());
    savePart(h.directory, directory.image());
  }
  saveSelectors(*this);
  if (kind_ == Kind::file) {
    savePart(h.btreeTable, btreeTable.image());
    savePart(h.btreeNames, btreeNames.image());
    saveFreeLists();
  } else {
    for (StoredPart* part : {&h.chainNames, &h.chainTable, &h.directory, &h.btreeTable, &h.btreeNames}) {
      part->dirty = false;
    }
  }
  if (kind_ == Kind::file) pages_->writeBack();
  if (!h.updateMarker) return;
  if (kind_ == Kind::file) {
    // The data first: a header without the marker must never reach the
    // disk before the blocks it describes.
    if (int error = file_->flushToDisk()) raiseSystemError(error);
  }
  h.headerCounter.increment();
  h.updateMarker = false;
  if (kind_ != Kind::file) return;
  writeHeader();
  if (int error = file_->flushToDisk()) raiseSystemError(error);
}

Position FILEDESCR::allocate(uint32_t size) {
  if (kind_ == Kind::file) return allocateFileBlock(*this, size);
  header.bytesInUse += size;
  return memory_->allocate(size);
}

void FILEDESCR::release(Position position, uint32_t size) {
  if (kind_ == Kind::file) {
    releaseFileBlock(*this, position, size);
    return;
  }
  memory_->release(position);
  header.bytesInUse = header.bytesInUse >= size ? header.bytesInUse - size : 0;
}

void FILEDESCR::checkBlock(Position position, uint32_t size) const {
  if (kind_ == Kind::memory) {
    if (memory_->blockSize(position) < size) corrupt();
    return;
  }
  if (position < dataStart(layout_) || uint64_t{position} + size > header.endOfData) corrupt();
}

void FILEDESCR::checkHeld(Position position, uint32_t size) const {
  if (kind_ == Kind::file && uint64_t{position} + size > pages_->heldBytes()) {
    raiseError(chainDB_ReadWrongNumberBytes);
  }
}

void FILEDESCR::setCachePages(size_t pages) {
  if (pages_) pages_->setCapacity(pages);
}

void FILEDESCR::read(Position position, uint32_t offset, void* buffer, uint32_t n) {
  if (n == 0) return;
  if (kind_ == Kind::memory) {
    std::memcpy(buffer, memory_->bytes(position, offset, n), n);
    return;
  }
  uint64_t at = uint64_t{position} + offset;
  if (position < dataStart(layout_) || at + n > header.endOfData) corrupt();
  pages_->read(at, buffer, n);
}

void FILEDESCR::write(Position position, uint32_t offset, const void* data, uint32_t n) {
  if (n == 0) return;
  // Also the block services called directly: no data may change before the
  // file says an update is under way.
  markUpdating();
  if (kind_ == Kind::memory) {
    std::memcpy(memory_->bytes(position, offset, n), data, n);
    return;
  }
  uint64_t at = uint64_t{position} + offset;
  if (position < dataStart(layout_) || at + n > header.endOfData) corrupt();
  pages_->write(at, data, n);
}

uint32_t FILEDESCR::readWord(Position position, uint32_t offset) {
  uint8_t bytes[4];
  read(position, offset, bytes, 4);
  return getU32(bytes);
}

void FILEDESCR::writeWord(Position position, uint32_t offset, uint32_t value) {
  uint8_t bytes[4];
  putU32(bytes, value);
  write(position, offset, bytes, 4);
}

uint64_t FILEDESCR::dataBytes() const {
  if (kind_ == Kind::memory) return header.bytesInUse;
  uint64_t end = std::min<uint64_t>(header.endOfData, pages_->heldBytes());
  return end > dataStart(layout_) ? end - dataStart(layout_) : 0;
}

std::vector<uint8_t> FILEDESCR::readStoredImage(Position position, uint32_t minimalSize) {
  uint32_t size = readWord(position, 0);
  if (size < minimalSize) corrupt();
  checkBlock(position, size);
  checkHeld(position, size);
  std::vector<uint8_t> image(size);
  read(position, 0, image.data(), size);
  return image;
}

void FILEDESCR::ioFailure(const RandomAccessFile::Transfer& done, bool writing) {
  if (done.error != 0) raiseSystemError(done.error);
  raiseError(writing ? chainDB_WriteWrongNumberBytes : chainDB_ReadWrongNumberBytes);
}

Position DB_alloc_dbase(FILEDESCR& db, uint32_t size) { return db.allocate(size); }
void DB_release_dbase(FILEDESCR& db, Position position, uint32_t size) { db.release(position, size); }
void DB_seek_rdbin(FILEDESCR& db, Position position, void* buffer, uint32_t n) { db.read(position, 0, buffer, n); }

}  // namespace chainDB
