#include "runtime/chainDB/statistics.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/path.h"
#include "runtime/chainDB/references.h"

namespace chainDB {
namespace {

constexpr uint64_t fileDescriptorBytes = 320;
constexpr uint64_t selectorEntryBytes = 8;

uint32_t freeDiskBytes(const FILEDESCR& db) {
  std::filesystem::path folder = std::filesystem::path(zrk::path::hostPath(db.name())).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  auto space = std::filesystem::space(folder, error);
  if (error) return 0;
  return static_cast<uint32_t>(std::min<uintmax_t>(space.available, UINT32_MAX));
}

}  // namespace

DatabaseStatistics Statistics(FILEDESCR& db) {
  db.checkReadable();
  uint64_t memory = db.directory.byteSize() + db.chainTable.byteSize() + db.chainNames.byteSize() +
                    db.btreeTable.byteSize() + db.btreeNames.byteSize() + DYNARRAY::headerBytes +
                    selectorEntryBytes * db.selectors.size() + fileDescriptorBytes;
  if (db.kind() == Kind::file) memory += FreeLists::tableBytes;
  memory += uint64_t{referenceBlockBytes} * (db.referenceCache.size() / referenceBlockSlots);
  return {db.header.liveReferences, static_cast<uint32_t>(std::min<uint64_t>(memory, UINT32_MAX)),
          db.header.bytesInUse, db.kind() == Kind::file ? freeDiskBytes(db) : 0};
}

}  // namespace chainDB
