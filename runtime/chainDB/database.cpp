#include "runtime/chainDB/database.h"

#include <array>
#include <cstring>

#include "foundation/path.h"
#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/references.h"

namespace chainDB {
namespace {

using zrk::platform::RandomAccessFile;

constexpr uint32_t openModeBits = 0x20A2;
constexpr uint8_t notShared = 3;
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

std::unique_ptr<FILEDESCR> FILEDESCR::Create(std::u16string_view name, Kind kind, Layout layout) {
  std::unique_ptr<FILEDESCR> db(new FILEDESCR(name, kind, layout));
  db->header = newHeader(kind, layout);
  if (kind == Kind::memory) {
    db->memory_ = std::make_unique<MemoryBlocks>();
  } else {
    int error = 0;
    db->file_ = RandomAccessFile::open(zrk::path::hostPath(name), RandomAccessFile::Mode::createAlways, error);
    if (!db->file_) raiseSystemError(error);
    db->header.blocksCached = true;
    // The header block and the lock area come first, at 0.
    db->allocate(headerBytes(layout));
    db->allocate(lockAreaBytes);
    db->writeHeader();
    std::array<uint8_t, lockAreaBytes> lockArea{};
    auto done = db->file_->writeAt(headerBytes(layout), lockArea.data(), lockArea.size());
    if (done.bytes < lockArea.size()) db->ioFailure(done, true);
    db->pages_ = std::make_unique<FilePages>(*db->file_, dataStart(layout));
  }
  db->save();
  return db;
}

std::unique_ptr<FILEDESCR> FILEDESCR::Open(std::u16string_view name, Layout layout, OpenOptions options) {
  std::unique_ptr<FILEDESCR> db(new FILEDESCR(name, Kind::file, layout));
  int error = 0;
  auto mode = options.readOnly ? RandomAccessFile::Mode::openExistingReadOnly : RandomAccessFile::Mode::openExisting;
  db->file_ = RandomAccessFile::open(zrk::path::hostPath(name), mode, error);
  if (!db->file_) raiseSystemError(error);
  auto size = db->file_->size(error);
  if (!size) raiseSystemError(error);
  db->pages_ = std::make_unique<FilePages>(*db->file_, *size);

  std::array<uint8_t, 320> bytes{};
  uint32_t n = headerBytes(layout);
  auto done = db->file_->readAt(0, bytes.data(), n);
  if (done.bytes < n) db->ioFailure(done, false);
  FileHeader& h = db->header;
  h = decodeHeader(bytes, layout);
  if (!hasSignature(bytes, layout) || !versionAccepted(layout, h.version)) {
    bool known = h.version == formatVersion::current || h.version == formatVersion::older ||
                 h.version == formatVersion::oldest;
    raiseError(known ? chainDB_InvalidDB : chainDB_IncorrectDBVersion);
  }
  if (h.updateMarker && !options.acceptInvalid) raiseError(chainDB_InvalidDB);

  h.kind = static_cast<uint8_t>(Kind::file);
  h.modeBits = openModeBits;
  h.inTransaction = true;
  h.readTransaction = false;
  h.updatedByOther = false;
  h.loaded = true;
  h.sharedReadOnly = 0;
  h.shareMode = notShared;
  h.retryCount = defaultRetryCount;
  h.retryDelay = defaultRetryDelay;
  h.readerSlot = 0;
  h.freeSelectorHead = noFreeSelector;
  h.blocksCached = true;
  // Just read, nothing is unsaved.
  for (StoredPart* part : {&h.chainNames, &h.chainTable, &h.btreeNames, &h.btreeTable, &h.directory, &h.freeList}) {
    part->dirty = false;
  }
  // The record cache is only a cache: it is not trusted from a file.
  h.cachedReference = 0;
  h.cachedRecord = {};
  if (h.endOfData == 0) h.endOfData = static_cast<uint32_t>(std::min<uint64_t>(*size, UINT32_MAX));
  if (h.endOfData < dataStart(layout)) corrupt();

  db->loadTables();
  db->checkLoadedState();
  if (h.blockMode) loadReferenceCache(*db);
  return db;
}

void FILEDESCR::loadTables() {
  constexpr uint32_t arrayMinimum = DYNARRAY::headerBytes, spaceMinimum = DYNSPACE::headerBytes;
  chainTable = DYNARRAY::fromImage(readStoredImage(header.chainTable.position, arrayMinimum), chainEntryBytes);
  chainNames = DYNSPACE::fromImage(readStoredImage(header.chainNames.position, spaceMinimum), layout_);
  directory = DYNARRAY::fromImage(readStoredImage(header.directory.position, arrayMinimum), directoryEntryBytes);
  btreeTable = DYNARRAY::fromImage(readStoredImage(header.btreeTable.position, arrayMinimum), btreeEntryBytes);
  btreeNames = DYNSPACE::fromImage(readStoredImage(header.btreeNames.position, spaceMinimum), layout_);
  std::array<uint8_t, FreeLists::tableBytes> lists{};
  read(header.freeList.position, 0, lists.data(), FreeLists::tableBytes);
  freeLists.load(lists);
  openCounts.assign(btreeTable.capacity(), 0);
  treesUpdated.assign(btreeTable.capacity(), 0);
  selectors.clear();
  referenceCache.clear();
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
  if (kind_ == Kind::file && header.updateMarker) save();
  pages_.reset();
  file_.reset();
  open_ = false;
}

void FILEDESCR::Flush() {
  checkReadable();
  if (kind_ == Kind::file) save();
}

void FILEDESCR::BeginTransaction(int mode) {
  if (!open_) raiseError(chainDB_NotOpenDB);
  if (header.inTransaction) raiseError(chainDB_AlreadyOpenTransaction);
  header.readTransaction = mode == 1;
  header.inTransaction = true;
}

void FILEDESCR::EndTransaction() {
  checkReadable();
  header.inTransaction = false;
}

void FILEDESCR::checkReadable() const {
  if (!open_) raiseError(chainDB_NotOpenDB);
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
