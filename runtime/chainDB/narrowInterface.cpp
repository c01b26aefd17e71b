#include "runtime/chainDB/narrowInterface.h"

#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {

std::u16string NarrowInterface::nameOf(std::u16string_view name, uint32_t kind) const {
  return kindOf(kind) == Kind::file ? texts_.fileName(name) : texts_.toDatabase(name);
}

void NarrowInterface::checkFree(uint32_t id) const {
  if (registered_.count(id) != 0) raiseError(chainDB_DBAlreadyOpen);
}

void NarrowInterface::hold(uint32_t id, std::unique_ptr<FILEDESCR> db) { registered_[id] = std::move(db); }

FILEDESCR& NarrowInterface::database(uint32_t id) const {
  auto found = registered_.find(id);
  if (found == registered_.end()) raiseError(chainDB_NotOpenDB);
  return *found->second;
}

std::vector<FILEDESCR*> NarrowInterface::openDatabases() const {
  std::vector<FILEDESCR*> open;
  for (const auto& [id, db] : registered_) open.push_back(db.get());
  return open;
}

std::u16string NarrowInterface::key(uint32_t id, SelectorId selector, std::u16string_view key) {
  const Selector& s = selectorFor(database(id), selector);
  return texts_.key(key, s.descriptor.keySize - 1);
}

void NarrowInterface::Create(uint32_t id, std::u16string_view name, uint32_t kind) {
  checkFree(id);
  hold(id, databases_.Create(nameOf(name, kind), kind));
}

void NarrowInterface::Open(uint32_t id, std::u16string_view name, uint32_t kind) {
  checkFree(id);
  hold(id, databases_.Open(nameOf(name, kind), kind, Databases::OpenMode::readWrite));
}

void NarrowInterface::OpenRead(uint32_t id, std::u16string_view name, uint32_t kind) {
  checkFree(id);
  hold(id, databases_.Open(nameOf(name, kind), kind, Databases::OpenMode::readOnly));
}

void NarrowInterface::OpenInvalid(uint32_t id, std::u16string_view name, uint32_t kind) {
  checkFree(id);
  hold(id, databases_.Open(nameOf(name, kind), kind, Databases::OpenMode::invalidAccepted));
}

void NarrowInterface::OpenShare(uint32_t id, std::u16string_view name, uint32_t kind, uint32_t access,
                                uint32_t share) {
  checkFree(id);
  hold(id, databases_.OpenShare(nameOf(name, kind), kind, access, share));
}

void NarrowInterface::Load(std::u16string_view fileName, std::u16string_view memoryName) {
  databases_.Load(texts_.fileName(fileName), texts_.toDatabase(memoryName));
}

void NarrowInterface::Copy(uint32_t id, std::u16string_view name, uint32_t kind) {
  databases_.Copy(database(id), nameOf(name, kind), kind);
}

void NarrowInterface::Close(uint32_t id) {
  FILEDESCR& db = database(id);
  db.checkReadable();
  db.Close();
  auto found = registered_.find(id);
  std::unique_ptr<FILEDESCR> closed = std::move(found->second);
  registered_.erase(found);
  databases_.Closed(std::move(closed));
}

void NarrowInterface::Delete(std::u16string_view name, uint32_t kind) {
  databases_.Delete(nameOf(name, kind), kind);
}

}  // namespace chainDB
