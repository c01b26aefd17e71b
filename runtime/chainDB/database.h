// FILEDESCR: one open chained database, in a file or in memory.
//
// The descriptor holds the header's fields (FileHeader), the five tables in
// their stored form (chain names, chain table, B+tree names, B+tree table,
// reference directory), the free lists (file), the reference block cache,
// the selectors, and the block storage: a file read and written at byte
// positions, or the memory database's block table. One thread uses a
// database at a time; there is no state outside it.
//
// Blocks are addressed by 32-bit positions. In a file every access is
// checked against the data area (from the end of the lock area to the end
// of data): a position or size read from the file that leaves it is error
// 1319, a read beyond what the file holds 1111, and no buffer is sized from
// the file before that check. The header and the lock area are written only
// by the descriptor itself, straight to the file; the data goes through the
// file's pages held in memory (filePages.h), which a save writes back
// before it writes the header.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/randomAccessFile.h"
#include "runtime/chainDB/btreeSelector.h"
#include "runtime/chainDB/dynArray.h"
#include "runtime/chainDB/dynSpace.h"
#include "runtime/chainDB/fileHeader.h"
#include "runtime/chainDB/filePages.h"
#include "runtime/chainDB/freeLists.h"
#include "runtime/chainDB/memoryBlocks.h"

namespace chainDB {

using chainDB_Common::DYNARRAY;
using chainDB_Common::DYNSPACE;

using Position = uint32_t;
// A term reference: low 16 bits the reference block, high 16 bits the index.
using Ref = uint32_t;

class FILEDESCR {
 public:
  struct OpenOptions {
    // OpenRead: read only, other opens may read too. Else read and write
    // (read only for a file that may not be written), no other open.
    bool readOnly = false;
    // Opens a file whose update marker is set (an interrupted update).
    bool acceptInvalid = false;
  };
  // Share modes of OpenShare, as the header's share-mode byte holds them.
  enum ShareMode : uint8_t { exclusive = 0, sharedReadWrite = 1, sharedRead = 2, notShared = 3 };

  // A new empty database, open and inside a transaction. A file is created
  // (an existing one is emptied unless another open holds it: 1302), no
  // other open admitted, and saved at once.
  static std::unique_ptr<FILEDESCR> Create(std::u16string_view name, Kind kind, Layout layout);
  // The destination of a copy: made as by Create (a file shared for reading
  // only), but not saved: its update marker stays set, in the file too,
  // until the copy saves it.
  static std::unique_ptr<FILEDESCR> CreateCopyDestination(std::u16string_view name, Kind kind, Layout layout);
  // Opens an existing file, inside a transaction.
  // Raises 1302 when another open's share mode excludes this one, 1303 for
  // a bad drive, 1315 when the file is absent, 1317 when its update marker
  // is set (unless accepted) or its signature is wrong, 1326 for a version
  // the layout does not read, 1319 when its structures contradict each
  // other, 1111 when it is shorter than they say.
  static std::unique_ptr<FILEDESCR> Open(std::u16string_view name, Layout layout, OpenOptions options);
  // Opens a file for shared use: readOnly (access 1) or read and write,
  // sharing per share (1 read and write, 2 read, other values none). Nothing
  // is read until the first BeginTransaction; work happens only inside
  // transactions, each holding the file's transaction locks (lockArea.h).
  static std::unique_ptr<FILEDESCR> OpenShare(std::u16string_view name, Layout layout, bool readOnly, uint32_t share);

  FILEDESCR(const FILEDESCR&) = delete;
  FILEDESCR& operator=(const FILEDESCR&) = delete;
  ~FILEDESCR();

  // Saves a database whose update marker is set and closes it (a file's
  // locks and share claims end with it); a memory database keeps its blocks
  // and tree headers for reopen. Closing twice is harmless.
  void Close();
  // A closed memory database opened again: inside a transaction, no
  // selector open.
  void reopen();
  // Saves a file (inside a transaction: else 1327).
  void Flush();
  // Transaction brackets, mode 1 read (changes then raise 1331), 2 update.
  // A begin inside a transaction raises 1330 at once: only this thread
  // could end it. A database that is not shared is inside a transaction
  // from create or open on. A shared one: an update on a read-only open is
  // 1328; the begin takes the transaction locks (1332 when the retries run
  // out) and loads what other processes changed (1317 when the file is
  // marked invalid); the end of an update saves, and gives the locks back.
  void BeginTransaction(int mode);
  void EndTransaction();
  // The lock retries of a shared file: delay in units of 10 ms.
  void SetRetry(uint32_t delay, uint32_t retries);
  // Whether a begin found changes made by another process (since open).
  bool Updated() const;

  bool isOpen() const { return open_; }
  bool isShared() const { return header.shareMode != notShared; }
  Kind kind() const { return kind_; }
  Layout layout() const { return layout_; }
  const std::u16string& name() const { return name_; }
  // Reads from the file so far: headers and pages.
  uint64_t fileReads() const { return headerReads_ + (pages_ ? pages_->pagesRead() : 0); }

  // The checks every operation makes first: open (1304) and inside a
  // transaction (1327); a change also outside a read transaction (1331).
  void checkOpen() const;
  void checkReadable() const;
  void checkChangeable() const;
  // Before the first change after a save: sets the update marker; a file
  // writes the header with it at once and, when not shared, forces it to
  // disk, so that an interrupted update leaves the file marked invalid.
  void markUpdating();
  // Writes every dirty part, then (the update marker set) forces the data
  // to disk and writes the header with the marker cleared (Save, in the
  // stored order).
  void save();

  // Blocks. allocate gives a new block's position (file: from the free
  // lists or the end of data; memory: a new block); release gives it back.
  Position allocate(uint32_t size);
  void release(Position position, uint32_t size);
  void read(Position position, uint32_t offset, void* buffer, uint32_t n);
  void write(Position position, uint32_t offset, const void* data, uint32_t n);
  uint32_t readWord(Position position, uint32_t offset);
  void writeWord(Position position, uint32_t offset, uint32_t value);
  // Raises 1319 unless a block of size bytes can lie at position.
  void checkBlock(Position position, uint32_t size) const;
  // Raises 1111 when a file is shorter than the bytes to read at position;
  // callers sizing a buffer from stored words check this first.
  void checkHeld(Position position, uint32_t size) const;
  // Bytes of blocks a file can hold: from the data's start to the end of
  // data or of the file, whichever comes first. Walks over structures read
  // from a file stop after as many steps as these bytes can hold blocks.
  uint64_t dataBytes() const;
  // How many pages of a file the descriptor may hold in memory (at least 1).
  void setCachePages(size_t pages);
  // The bytes of a stored table: its size word, then the whole table.
  std::vector<uint8_t> readStoredImage(Position position, uint32_t minimalSize);

  // The descriptor's state; the engine's operations keep it consistent.
  FileHeader header;
  DYNSPACE chainNames;
  DYNARRAY chainTable;
  DYNSPACE btreeNames;
  DYNARRAY btreeTable;
  DYNARRAY directory;
  FreeLists freeLists;
  // In block mode with the cache on: 1024 positions per reference block.
  std::vector<uint32_t> referenceCache;
  std::vector<Selector> selectors;
  // Per B+tree slot (sized by the table's capacity): selectors open on the
  // tree (a deleted slot: the next free slot), and whether another process
  // changed it.
  std::vector<uint32_t> openCounts;
  std::vector<uint8_t> treesUpdated;

 private:
  FILEDESCR(std::u16string_view name, Kind kind, Layout layout);

  static std::unique_ptr<FILEDESCR> create(std::u16string_view name, Kind kind, Layout layout, bool copyDestination);
  void openFile(zrk::platform::RandomAccessFile::Mode mode, bool wantsWriting, bool othersRead, bool othersWrite);
  // The stored header, checked as an open checks it.
  FileHeader readStoredHeader(bool acceptInvalid);
  // Open's and the first shared begin's load: the stored header's fields,
  // the tables, checked.
  void load(const FileHeader& stored);
  // A later shared begin: what another process saved since.
  void reloadChanged(const FileHeader& stored);
  // After the B+tree table was read again: the selectors of trees whose
  // entry changed read their descriptors again and the trees count as
  // updated.
  void reloadTrees(const DYNARRAY& oldTable);
  void writeHeader();
  // Reads the stored tables of the header stored; onlyChanged: only those
  // whose place or counter differ from the ones held (a reload).
  void loadTables(const FileHeader& stored, bool onlyChanged);
  void checkLoadedState();
  void savePart(StoredPart& part, std::span<const uint8_t> image);
  void saveFreeLists();
  [[noreturn]] void ioFailure(const zrk::platform::RandomAccessFile::Transfer& done, bool writing);

  std::u16string name_;
  Kind kind_;
  Layout layout_;
  bool open_ = true;
  std::optional<zrk::platform::RandomAccessFile> file_;
  std::unique_ptr<FilePages> pages_;
  std::unique_ptr<MemoryBlocks> memory_;
  uint64_t headerReads_ = 0;
};

// The exported block services.
Position DB_alloc_dbase(FILEDESCR& db, uint32_t size);
void DB_release_dbase(FILEDESCR& db, Position position, uint32_t size);
void DB_seek_rdbin(FILEDESCR& db, Position position, void* buffer, uint32_t n);

}  // namespace chainDB
