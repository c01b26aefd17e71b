// The 8-bit interface's databases: narrow layout (8-bit names and keys in
// the interface's code page, version 303), and handles that are ids the
// caller chooses.
//
// An id is registered with its database at create or open (an id already
// registered is 1302) and released by Close, which requires being inside a
// transaction (1327); an unknown id is 1304. Names of databases, chains and
// trees and keys pass through the code page (codePageTexts.h): the
// operations on an open database are the engine's on database(id), with
// texts(), and keys cut by key() at a character boundary within the tree's
// key length. Memory databases closed here are kept apart from the wide
// interface's.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/codePageTexts.h"
#include "runtime/chainDB/databaseLifecycle.h"

namespace chainDB {

class NarrowInterface {
 public:
  void Create(uint32_t id, std::u16string_view name, uint32_t kind);
  void Open(uint32_t id, std::u16string_view name, uint32_t kind);
  void OpenRead(uint32_t id, std::u16string_view name, uint32_t kind);
  void OpenInvalid(uint32_t id, std::u16string_view name, uint32_t kind);
  void OpenShare(uint32_t id, std::u16string_view name, uint32_t kind, uint32_t access, uint32_t share);
  void Load(std::u16string_view fileName, std::u16string_view memoryName);
  void Copy(uint32_t id, std::u16string_view name, uint32_t kind);
  void Close(uint32_t id);
  void Delete(std::u16string_view name, uint32_t kind);

  // The open database registered under id; 1304 otherwise.
  FILEDESCR& database(uint32_t id) const;
  // The open databases of this interface.
  std::vector<FILEDESCR*> openDatabases() const;
  // A key for the tree of the selector (1322 for a bad one): converted and
  // cut to the tree's key length.
  std::u16string key(uint32_t id, SelectorId selector, std::u16string_view key);

  CodePageTexts& texts() { return texts_; }
  const CodePageTexts& texts() const { return texts_; }

 private:
  // A database name as the engine takes it: a file's as the system names
  // it, a memory database's as its bytes.
  std::u16string nameOf(std::u16string_view name, uint32_t kind) const;
  void checkFree(uint32_t id) const;
  void hold(uint32_t id, std::unique_ptr<FILEDESCR> db);

  Databases databases_{Layout::narrow};
  CodePageTexts texts_;
  std::map<uint32_t, std::unique_ptr<FILEDESCR>> registered_;
};

}  // namespace chainDB
