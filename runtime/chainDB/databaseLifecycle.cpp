#include "runtime/chainDB/databaseLifecycle.h"

#include <filesystem>
#include <system_error>

#include "foundation/path.h"
#include "platform/nameCollation.h"
#include "runtime/chainDB/caughtError.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/databaseCopy.h"
#include "runtime/chainDB/shareModes.h"
#include "runtime/chainDB/texts.h"

namespace chainDB {

Kind kindOf(uint32_t kind) {
  if (kind == static_cast<uint32_t>(Kind::memory)) return Kind::memory;
  if (kind == static_cast<uint32_t>(Kind::file)) return Kind::file;
  raiseError(chainDB_UnableOpenDB);
}

std::vector<std::unique_ptr<FILEDESCR>>::iterator Databases::closedNamed(std::u16string_view name) {
  return std::find_if(closedMemory_.begin(), closedMemory_.end(), [&](const auto& db) {
    if (layout_ == Layout::wide) return zrk::platform::collateNames(db->name(), name) == 0;
    return zrk::platform::collateNames8(narrowBytes(db->name()), narrowBytes(name)) == 0;
  });
}

std::unique_ptr<FILEDESCR> Databases::Create(std::u16string_view name, uint32_t kind) {
  return FILEDESCR::Create(name, kindOf(kind), layout_);
}

std::unique_ptr<FILEDESCR> Databases::Open(std::u16string_view name, uint32_t kind, OpenMode mode) {
  if (kindOf(kind) == Kind::file) {
    return FILEDESCR::Open(name, layout_,
                           {.readOnly = mode == OpenMode::readOnly, .acceptInvalid = mode == OpenMode::invalidAccepted});
  }
  auto found = closedNamed(name);
  if (found == closedMemory_.end()) raiseError(chainDB_UnableOpenDB);
  std::unique_ptr<FILEDESCR> db = std::move(*found);
  closedMemory_.erase(found);
  db->reopen();
  return db;
}

std::unique_ptr<FILEDESCR> Databases::OpenShare(std::u16string_view name, uint32_t kind, uint32_t access,
                                                uint32_t share) {
  if (kindOf(kind) == Kind::memory) return Open(name, kind, OpenMode::readWrite);
  return FILEDESCR::OpenShare(name, layout_, access == 1, share);
}

void Databases::Load(std::u16string_view fileName, std::u16string_view memoryName) {
  std::unique_ptr<FILEDESCR> file = FILEDESCR::Open(fileName, layout_, {.readOnly = true});
  // The file is closed whatever the copy does.
  auto failed = runCatching([&] { Copy(*file, memoryName, static_cast<uint32_t>(Kind::memory)); });
  file.reset();
  if (failed) failed->raiseAgain();
}

void Databases::Copy(FILEDESCR& source, std::u16string_view name, uint32_t kind) {
  Kind to = kindOf(kind);
  if (to == Kind::memory && closedNamed(name) != closedMemory_.end()) raiseError(chainDB_ExistsDBInPlace);
  std::unique_ptr<FILEDESCR> copy = chainDB::Copy(source, name, to);
  if (to == Kind::memory) closedMemory_.push_back(std::move(copy));
}

void Databases::Closed(std::unique_ptr<FILEDESCR> db) {
  if (db->kind() == Kind::memory) closedMemory_.push_back(std::move(db));
}

void Databases::Delete(std::u16string_view name, uint32_t kind) {
  if (kindOf(kind) == Kind::memory) {
    auto found = closedNamed(name);
    if (found == closedMemory_.end()) raiseError(chainDB_UnableDeleteDB);
    closedMemory_.erase(found);
    return;
  }
  std::string path = zrk::path::hostPath(name);
  int error = 0;
  auto file = zrk::platform::RandomAccessFile::open(path, zrk::platform::RandomAccessFile::Mode::openExistingReadOnly,
                                                    error);
  bool inUse = false;
  auto failed = runCatching([&] { inUse = file && openElsewhere(*file); });
  file.reset();
  if (failed) failed->raiseAgain();
  if (inUse) raiseError(chainDB_DBAlreadyOpen);
  std::error_code removed;
  std::filesystem::remove(path, removed);
  if (removed) raiseSystemError(removed.value());
}

}  // namespace chainDB
