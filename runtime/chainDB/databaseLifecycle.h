// The lifecycle of the databases of one layout, by name and kind: create,
// the opens, load, copy, close and delete, and the closed memory databases.
//
// A memory database lives in the process: closing it keeps it, under its
// name, in the list of closed memory databases, from which an open takes it
// back (names compare as the name trees order them: exactly). Each
// interface keeps its own list. Kinds are 1 memory and 2 file; any other
// is 1315.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/chainDB/database.h"

namespace chainDB {

// The kind argument of the calls: 1 memory, 2 file, else 1315.
Kind kindOf(uint32_t kind);

class Databases {
 public:
  enum class OpenMode { readWrite, readOnly, invalidAccepted };

  explicit Databases(Layout layout) : layout_(layout) {}

  std::unique_ptr<FILEDESCR> Create(std::u16string_view name, uint32_t kind);
  // A file as FILEDESCR::Open; a memory database taken from the closed
  // list (1315 when it holds none of that name).
  std::unique_ptr<FILEDESCR> Open(std::u16string_view name, uint32_t kind, OpenMode mode);
  // access 1 read-only, else read and write; share 1 read and write, 2
  // read, else none (FILEDESCR::OpenShare). A memory database as Open.
  std::unique_ptr<FILEDESCR> OpenShare(std::u16string_view name, uint32_t kind, uint32_t access, uint32_t share);
  // Copies the file, opened read-only, into a closed memory database.
  void Load(std::u16string_view fileName, std::u16string_view memoryName);
  // A memory destination whose name the closed list holds is 1308.
  void Copy(FILEDESCR& source, std::u16string_view name, uint32_t kind);
  // Takes a database its interface closed: a memory database joins the
  // closed list, a file's descriptor goes.
  void Closed(std::unique_ptr<FILEDESCR> db);
  // A file: deleted (a missing one is no error; one another open holds is
  // 1302). Memory: dropped from the closed list (1318 when absent).
  void Delete(std::u16string_view name, uint32_t kind);

  Layout layout() const { return layout_; }

 private:
  std::vector<std::unique_ptr<FILEDESCR>>::iterator closedNamed(std::u16string_view name);

  Layout layout_;
  std::vector<std::unique_ptr<FILEDESCR>> closedMemory_;
};

}  // namespace chainDB
