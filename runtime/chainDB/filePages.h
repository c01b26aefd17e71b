// The pages of a database file held in memory: reads come from them, and
// writes change them and reach the file when the pages are written back
// (at a save, or when the cache is full), in the order of their positions.
//
// Data only: the header and the lock area are written to the file directly
// by the descriptor, and a page records which bytes of it were changed, so
// that writing it back never touches bytes it did not change.
//
// The bytes the file holds are those it had when opened and every byte
// written since; a read beyond them raises 1111 (the file is shorter than
// the structures say), bytes inside them never written read as zeros (a
// hole). Failing system calls raise their OS error (at the write-back for
// writes).
//
// Memory is bounded: when a new page would pass the capacity, every changed
// page is written back and all pages are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/randomAccessFile.h"

namespace chainDB {

class FilePages {
 public:
  static constexpr uint32_t pageBytes = 4096;
  static constexpr size_t defaultCapacity = 8192;  // 32 MiB

  FilePages(zrk::platform::RandomAccessFile& file, uint64_t fileBytes, size_t capacity = defaultCapacity)
      : file_(file), held_(fileBytes), capacity_(capacity) {}

  void read(uint64_t at, void* out, size_t n);
  void write(uint64_t at, const void* in, size_t n);
  // Writes every changed page back, lowest position first.
  void writeBack();
  // The bytes the file holds, with what was written.
  uint64_t heldBytes() const { return held_; }
  // Forgets every page (none may hold a change) and takes the file's size
  // again: another process changed the file.
  void reset(uint64_t fileBytes);
  // Pages read from the file so far.
  uint64_t pagesRead() const { return pagesRead_; }
  void setCapacity(size_t pages) { capacity_ = pages < 1 ? 1 : pages; }
  size_t pagesHeld() const { return pages_.size(); }

 private:
  struct Page {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t changedFrom = pageBytes;  // changed bytes: [changedFrom, changedTo)
    uint32_t changedTo = 0;
  };
  // The page, read from the file unless it is held or wholly overwritten.
  Page& page(uint64_t number, bool wholly);

  zrk::platform::RandomAccessFile& file_;
  uint64_t held_;
  size_t capacity_;
  uint64_t pagesRead_ = 0;
  std::unordered_map<uint64_t, Page> pages_;
};

}  // namespace chainDB
