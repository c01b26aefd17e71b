// The header of a database: the stored fields of the descriptor, and their
// byte layout in the two layouts.
//
// File as a whole: the header at 0 (320 bytes wide, 312 narrow), the lock
// area of 256 bytes behind it (a gate byte and 255 reader bytes, contents
// not significant), then blocks up to the end of data.
//
// Header, wide offsets; narrow: bytes 0..7 alike, the signature as the 8-bit
// text "zarnik", a zero and a pad byte at 8..15, and every field from 0x18 on
// 8 bytes lower. Integers little-endian, 32 bits unless said; "live" fields
// are state of the open database that a reader ignores and re-initialises;
// the live pointers (file handle 0x04, name 0x38, the tables' addresses 0x50,
// 0x68, 0x80, 0x98, 0xB4, 0xB8, 0xBC, 0xC4, 0x100 and the reference block
// cache 0x12C) are written as zeros, the other live fields as they stand.
//
//   0x00  1  kind: 1 memory, 2 file            0x8C 12  B+tree names counter
//   0x08 14  signature UTF-16 "zarnik" + 0     0x9C  4  B+tree table position
//   0x18  4  format version 700 / 303 / 302    0xA0  1  B+tree table dirty
//   0x1C  4  open-mode bits (live)             0xA4 12  B+tree table counter
//   0x20  1  shared open read-only (live)      0xB0  4  free B+tree slot head
//   0x21  1  share mode (live)                 0xC0  4  free selector head (-1)
//   0x24  4  lock retry count (live)           0xC8  4  directory position
//   0x28  4  lock retry delay (live)           0xCC  1  directory dirty
//   0x2C  1  read transaction (live)           0xD0 12  directory counter
//   0x34  1  reader slot (live)                0xDC  1  reference block mode
//   0x35  1  structures loaded                 0xE0  4  current reference block
//   0x36  1  inside a transaction              0xE4  4  last index used
//   0x37  1  updated by another process        0xE8  4  current block position
//   0x3C  4  drive number (live)               0xEC  4  free reference head
//   0x40  1  update marker                     0xF0  4  cached record: reference
//   0x44 12  header change counter             0xF4 12  cached record: header
//   0x54  1  chain names dirty                 0x104 4  free-list table position
//   0x58 12  chain names counter               0x108 1  free-list table dirty
//   0x64  4  chain names position              0x10C 12 free-list table counter
//   0x6C  1  chain table dirty                 0x118 4  live references
//   0x70 12  chain table counter               0x11C 4  bytes in use
//   0x7C  4  chain table position              0x120 4  free chain slot head
//   0x84  4  B+tree names position             0x124 4  highest free-list slot
//   0x88  1  B+tree names dirty                0x128 1  references not reused
//                                              0x129 1  blocks cached (live)
//                                              0x134 4  end of data
//
// A change counter is three words counting as one 96-bit number, low word
// first; it starts at 1 and grows by one each time its part is saved.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace chainDB {

enum class Kind : uint8_t { memory = 1, file = 2 };

// Wide: UTF-16 names and keys; narrow: 8-bit names and keys in a code page.
enum class Layout : uint8_t { wide, narrow };

namespace formatVersion {
inline constexpr uint32_t current = 700;
inline constexpr uint32_t older = 303;
inline constexpr uint32_t oldest = 302;
}  // namespace formatVersion

inline constexpr uint32_t lockAreaBytes = 256;
inline constexpr uint32_t headerBytes(Layout layout) { return layout == Layout::wide ? 320 : 312; }
// Where the blocks start.
inline constexpr uint32_t dataStart(Layout layout) { return headerBytes(layout) + lockAreaBytes; }
// Bytes per character of names and keys.
inline constexpr uint32_t unitBytes(Layout layout) { return layout == Layout::wide ? 2 : 1; }

// Whether the layout opens files of this version.
bool versionAccepted(Layout layout, uint32_t version);

struct ChangeCounter {
  std::array<uint32_t, 3> words{1, 0, 0};
  void increment();
  friend bool operator==(const ChangeCounter&, const ChangeCounter&) = default;
};

// A part of the database stored as one block: its position, change counter
// and whether memory holds changes not yet saved.
struct StoredPart {
  uint32_t position = 0;
  ChangeCounter counter;
  bool dirty = false;
  friend bool operator==(const StoredPart&, const StoredPart&) = default;
};

// The first 12 bytes of a term record.
struct RecordHeader {
  uint32_t size = 0;
  uint32_t previous = 0;
  uint32_t next = 0;
  friend bool operator==(const RecordHeader&, const RecordHeader&) = default;
};

struct FileHeader {
  uint8_t kind = static_cast<uint8_t>(Kind::file);
  uint32_t version = formatVersion::current;
  uint32_t modeBits = 0;
  uint8_t sharedReadOnly = 0;
  uint8_t shareMode = 0;
  uint32_t retryCount = 0;
  uint32_t retryDelay = 0;
  bool readTransaction = false;
  uint8_t readerSlot = 0;
  bool loaded = false;
  bool inTransaction = false;
  bool updatedByOther = false;
  uint32_t drive = 0;
  bool updateMarker = false;
  ChangeCounter headerCounter;
  StoredPart chainNames;
  StoredPart chainTable;
  StoredPart btreeNames;
  StoredPart btreeTable;
  uint32_t freeBtreeSlotHead = 0;
  uint32_t freeSelectorHead = 0;
  StoredPart directory;
  bool blockMode = false;
  uint32_t currentBlock = 0;
  uint32_t lastIndex = 0;
  uint32_t currentBlockPosition = 0;
  uint32_t freeReferenceHead = 0;
  uint32_t cachedReference = 0;
  RecordHeader cachedRecord;
  StoredPart freeList;
  uint32_t liveReferences = 0;
  uint32_t bytesInUse = 0;
  uint32_t freeChainSlotHead = 0;
  uint32_t highestSlot = 0;
  bool noReuse = false;
  bool blocksCached = false;
  uint32_t endOfData = 0;
  friend bool operator==(const FileHeader&, const FileHeader&) = default;
};

inline constexpr uint32_t noFreeSelector = 0xFFFFFFFF;

// The header of a new database: all zero but for kind, mode bits 0x12, the
// stored parts dirty (the free-list table only for a file), the update
// marker, every counter 1, share mode 3 (not a shared open), structures
// loaded and inside a transaction, no free selector, the layout's version
// (700 wide, 303 narrow).
FileHeader newHeader(Kind kind, Layout layout);

// The header's bytes (headerBytes(layout) of them).
void encodeHeader(const FileHeader& header, Layout layout, std::span<uint8_t> out);
// Reads every field the encoder writes; the caller re-initialises the live
// ones.
FileHeader decodeHeader(std::span<const uint8_t> bytes, Layout layout);
// Takes into an open database's header the fields of a stored header that
// are the file's state (version, marker, counters, the stored parts' places,
// clean; reference state, counts, free heads, end of data, which a file of
// fileBytes without one ends with the file); the open's own fields stay and
// the record cache is emptied.
void takeStoredFields(FileHeader& header, const FileHeader& stored, uint64_t fileBytes);
// Whether the bytes start with the layout's signature.
bool hasSignature(std::span<const uint8_t> bytes, Layout layout);

}  // namespace chainDB
