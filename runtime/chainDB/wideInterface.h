// The wide interface's databases: UTF-16 names, wide layout, and handles
// that point to handle cells.
//
// A handle cell is two words {descriptor, next cell}; the cells form one
// list, in the order they were made. A create or open takes the first cell
// whose descriptor word is 0, else appends a new one; closing sets the word
// to 0. Cells live as long as the interface, so a handle stays a valid
// pointer after its database is closed. A handle that is no cell of this
// interface is refused like a closed one (1304), never followed.
//
// The operations on an open database are the engine's (chains.h, btree.h,
// btreeCatalog.h, termOperations.h, statistics.h, blockAllocator.h) on
// database(handle).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/chainDB/databaseLifecycle.h"

namespace chainDB {

struct HandleCell {
  FILEDESCR* descriptor;
  HandleCell* next;
};
using Handle = HandleCell*;

class WideInterface {
 public:
  WideInterface() = default;
  WideInterface(const WideInterface&) = delete;
  WideInterface& operator=(const WideInterface&) = delete;
  ~WideInterface();

  Handle Create(std::u16string_view name, uint32_t kind);
  Handle Open(std::u16string_view name, uint32_t kind);
  Handle OpenRead(std::u16string_view name, uint32_t kind);
  Handle OpenInvalid(std::u16string_view name, uint32_t kind);
  Handle OpenShare(std::u16string_view name, uint32_t kind, uint32_t access, uint32_t share);
  void Load(std::u16string_view fileName, std::u16string_view memoryName);
  void Copy(Handle handle, std::u16string_view name, uint32_t kind);
  // A null handle, or one whose database is closed, is ignored.
  void Close(Handle handle);
  void Delete(std::u16string_view name, uint32_t kind);

  // The open database behind a handle; 1304 for any other handle.
  FILEDESCR& database(Handle handle) const;
  // The open databases of this interface.
  std::vector<FILEDESCR*> openDatabases() const;

 private:
  Handle hold(std::unique_ptr<FILEDESCR> db);
  bool isCell(Handle handle) const;

  Databases databases_{Layout::wide};
  HandleCell* cells_ = nullptr;
};

}  // namespace chainDB
