#include "runtime/chainDB/wideInterface.h"

#include "runtime/chainDB/chainDBErrors.h"

namespace chainDB {

WideInterface::~WideInterface() {
  for (HandleCell* cell = cells_; cell != nullptr;) {
    HandleCell* next = cell->next;
    delete cell->descriptor;
    delete cell;
    cell = next;
  }
}

Handle WideInterface::hold(std::unique_ptr<FILEDESCR> db) {
  HandleCell** link = &cells_;
  while (*link != nullptr && (*link)->descriptor != nullptr) link = &(*link)->next;
  if (*link == nullptr) *link = new HandleCell{nullptr, nullptr};
  (*link)->descriptor = db.release();
  return *link;
}

bool WideInterface::isCell(Handle handle) const {
  for (HandleCell* cell = cells_; cell != nullptr; cell = cell->next) {
    if (cell == handle) return true;
  }
  return false;
}

FILEDESCR& WideInterface::database(Handle handle) const {
  if (!isCell(handle) || handle->descriptor == nullptr) raiseError(chainDB_NotOpenDB);
  return *handle->descriptor;
}

std::vector<FILEDESCR*> WideInterface::openDatabases() const {
  std::vector<FILEDESCR*> open;
  for (HandleCell* cell = cells_; cell != nullptr; cell = cell->next) {
    if (cell->descriptor != nullptr) open.push_back(cell->descriptor);
  }
  return open;
}

Handle WideInterface::Create(std::u16string_view name, uint32_t kind) { return hold(databases_.Create(name, kind)); }

Handle WideInterface::Open(std::u16string_view name, uint32_t kind) {
  return hold(databases_.Open(name, kind, Databases::OpenMode::readWrite));
}

Handle WideInterface::OpenRead(std::u16string_view name, uint32_t kind) {
  return hold(databases_.Open(name, kind, Databases::OpenMode::readOnly));
}

Handle WideInterface::OpenInvalid(std::u16string_view name, uint32_t kind) {
  return hold(databases_.Open(name, kind, Databases::OpenMode::invalidAccepted));
}

Handle WideInterface::OpenShare(std::u16string_view name, uint32_t kind, uint32_t access, uint32_t share) {
  return hold(databases_.OpenShare(name, kind, access, share));
}

void WideInterface::Load(std::u16string_view fileName, std::u16string_view memoryName) {
  databases_.Load(fileName, memoryName);
}

void WideInterface::Copy(Handle handle, std::u16string_view name, uint32_t kind) {
  databases_.Copy(database(handle), name, kind);
}

void WideInterface::Close(Handle handle) {
  if (handle == nullptr) return;
  if (!isCell(handle)) raiseError(chainDB_NotOpenDB);
  if (handle->descriptor == nullptr) return;
  handle->descriptor->Close();
  std::unique_ptr<FILEDESCR> closed(handle->descriptor);
  handle->descriptor = nullptr;
  databases_.Closed(std::move(closed));
}

void WideInterface::Delete(std::u16string_view name, uint32_t kind) { databases_.Delete(name, kind); }

}  // namespace chainDB
