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
    bool readOnly = false;
    // Opens a file whose update marker is set (an interrupted update).
    bool acceptInvalid = false;
  };

  // A new empty database, open and inside a transaction. A file is created
  // (an existing one is emptied) and saved at once.
  static std::unique_ptr<FILEDESCR> Create(std::u16string_view name, Kind kind, Layout layout);
  // Opens an existing file read/write (or read-only), inside a transaction.
  // Raises 1315 when the file is absent, 1317 when its update marker is set
  // (unless accepted) or its signature is wrong, 1326 for a version the
  // layout does not read, 1319 when its structures contradict each other,
  // 1111 when it is shorter than they say.
  static std::unique_ptr<FILEDESCR> Open(std::u16string_view name, Layout layout, OpenOptions options);

  FILEDESCR(const FILEDESCR&) = delete;
  FILEDESCR& operator=(const FILEDESCR&) = delete;
  ~FILEDESCR();

  // Saves a file whose update marker is set and closes it; a memory
  // database only stops being open. Closing twice is harmless.
  void Close();
  // Saves a file (inside a transaction: else 1327).
  void Flush();
  // Brackets of an unshared database, which is inside a transaction from
  // create or open on: mode 1 read (changes then raise 1331), 2 update.
  // A begin inside a transaction raises 1330; an end outside one 1327.
  void BeginTransaction(int mode);
  void EndTransaction();

  bool isOpen() const { return open_; }
  Kind kind() const { return kind_; }
  Layout layout() const { return layout_; }
  const std::u16string& name() const { return name_; }

  // The checks every operation makes first: open (1304) and inside a
  // transaction (1327); a change also outside a read transaction (1331).
  void checkReadable() const;
  void checkChangeable() const;
  // Before the first change after a save: sets the update marker; a file
  // writes the header with it at once and, when not shared, forces it to
  // disk, so that an interrupted update leaves the file marked invalid.
  void markUpdating();
  // Writes every dirty part, then the header (Save, in the stored order).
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

  void writeHeader();
  void loadTables();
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
};

// The exported block services.
Position DB_alloc_dbase(FILEDESCR& db, uint32_t size);
void DB_release_dbase(FILEDESCR& db, Position position, uint32_t size);
void DB_seek_rdbin(FILEDESCR& db, Position position, void* buffer, uint32_t n);

}  // namespace chainDB
