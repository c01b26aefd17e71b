// The share modes of the opens of a database file: which accesses an open
// wants and which it lets other opens have at the same time, as the system's
// file sharing would decide them (an open succeeds when every access it
// wants is shared by every other open of the file, and it shares every
// access the others hold).
//
// Linux has no share modes; they are kept as shared byte locks on a range
// reserved for them far beyond any data (positions are 32 bits, so data
// ends below 4 GiB): one byte per claim, at shareRangeStart +
//   0 the open reads            2 the open lets no other open read
//   1 the open writes           3 the open lets no other open write
// An open first takes its claims, then looks for a conflicting claim of
// another open (an exclusive test of the other bytes); two opens that come
// at once may then both see each other and both fail, never both succeed.
// The claims go with the open file: closing it, or the death of its
// process, ends them.
#pragma once

#include <cstdint>

#include "platform/randomAccessFile.h"

namespace chainDB {

inline constexpr uint64_t shareRangeStart = uint64_t{1} << 32;
inline constexpr uint64_t shareRangeBytes = 4;

struct Sharing {
  bool reads = true;
  bool writes = false;
  bool othersRead = false;
  bool othersWrite = false;
};

// Takes the open's claims; raises 1302 (and drops them) when another open
// of the file conflicts, an OS error when the system refuses.
void claimSharing(zrk::platform::RandomAccessFile& file, const Sharing& sharing);

// Whether any other open of the file holds a claim.
bool openElsewhere(const zrk::platform::RandomAccessFile& file);

}  // namespace chainDB
