// The writing session of a .res file: the open file, the ids of the next
// icon and cursor images, and the icon group entries that wait for the end
// of the session.
//
// States: closed -> begin -> open (counters at 1, empty queue) -> entries ->
// end -> closed. Entries written while closed go nowhere. A write that fails
// is remembered, and end() reports it: the file is then not complete.
//
// The group queue is a block of the collected heap: a session must live
// where the collector looks (on the stack, or in a root section as the
// exports' session does).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "resources/byteSource.h"
#include "resources/resEntry.h"

namespace ZrkResource {

class ResWriter {
 public:
  ResWriter() = default;
  ResWriter(const ResWriter&) = delete;
  ResWriter& operator=(const ResWriter&) = delete;
  ~ResWriter();

  // Creates (or replaces) resFile and writes the leading empty entry; a
  // session still open is closed first, its queue dropped. Raises
  // "begin_resgen: RES file is read-only" for an existing read-only file
  // (left untouched) and "begin_resgen: Cannot open file" when the file
  // cannot be created.
  void begin(std::u16string_view resFile);
  // Writes the queued icon groups and closes the file; false when the file
  // was not open, a write of the session failed or closing failed.
  bool end();
  bool isOpen() const { return file_ != nullptr; }

  // Appends bytes at the end of the file.
  void write(std::span<const uint8_t> bytes);
  // Appends one entry: the header, the data, and zero bytes to a multiple
  // of 4 (counted in DataSize only when the header says so).
  void writeEntry(const EntryHeader& header, std::span<const uint8_t> data);
  // Appends a header alone, for data that follows by other writes.
  void writeHeader(const EntryHeader& header);
  // Appends count bytes of source from offset; bytes past its end are
  // written as zeros.
  void writeRange(const ByteSource& source, uint64_t offset, uint64_t count);
  // The same from the file name; a file that cannot be opened adds nothing.
  void copyFileRange(uint64_t offset, std::u16string_view file, uint64_t count);
  // Appends every byte of another .res file after its leading 32 bytes.
  // Raises "getFileSize: file not open" (with the name) when it cannot be
  // opened.
  void appendResFile(std::u16string_view resFile);

  uint16_t takeIconId() { return static_cast<uint16_t>(nextIconId_++); }
  uint16_t takeCursorId() { return static_cast<uint16_t>(nextCursorId_++); }
  // Queues a whole group entry (header, data, padding) for end().
  void queueGroup(std::span<const uint8_t> entry);

 private:
  void close();
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  uint32_t nextIconId_ = 1;
  uint32_t nextCursorId_ = 1;
  uint8_t* queue_ = nullptr;  // collected
  size_t queueSize_ = 0;
  size_t queueCapacity_ = 0;
};

// The size of a file; raises "getFileSize: file not open" (with the name)
// when it cannot be opened.
uint64_t getFileSize(std::u16string_view file);

}  // namespace ZrkResource
