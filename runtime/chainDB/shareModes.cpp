#include "runtime/chainDB/shareModes.h"

#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {
namespace {

using zrk::platform::RandomAccessFile;

enum ClaimByte : uint64_t { reading = 0, writing = 1, denyingReads = 2, denyingWrites = 3 };

bool claimedElsewhere(const RandomAccessFile& file, ClaimByte claim) {
  int error = 0;
  auto held = file.heldElsewhere(shareRangeStart + claim, 1, RandomAccessFile::LockKind::exclusive, error);
  if (!held) raiseSystemError(error);
  return *held;
}

}  // namespace

void claimSharing(RandomAccessFile& file, const Sharing& sharing) {
  const std::pair<bool, ClaimByte> claims[] = {
      {sharing.reads, reading},
      {sharing.writes, writing},
      {!sharing.othersRead, denyingReads},
      {!sharing.othersWrite, denyingWrites},
  };
  for (auto [wanted, claim] : claims) {
    if (!wanted) continue;
    int error = 0;
    auto taken = file.tryLock(shareRangeStart + claim, 1, RandomAccessFile::LockKind::shared, error);
    if (taken == RandomAccessFile::LockResult::failed) raiseSystemError(error);
    // Shared claims never conflict with each other.
  }
  bool conflict = (sharing.reads && claimedElsewhere(file, denyingReads)) ||
                  (sharing.writes && claimedElsewhere(file, denyingWrites)) ||
                  (!sharing.othersRead && claimedElsewhere(file, reading)) ||
                  (!sharing.othersWrite && claimedElsewhere(file, writing));
  if (conflict) {
    file.unlock(shareRangeStart, shareRangeBytes);
    raiseError(chainDB_DBAlreadyOpen);
  }
}

bool openElsewhere(const RandomAccessFile& file) {
  int error = 0;
  auto held = file.heldElsewhere(shareRangeStart, shareRangeBytes, RandomAccessFile::LockKind::exclusive, error);
  if (!held) raiseSystemError(error);
  return *held;
}

}  // namespace chainDB
