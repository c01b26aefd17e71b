#include "runtime/chainDB/x86/exportedLibrary.h"

#include <vector>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/kernel/runTimeError.h"

namespace chainDB::exported {
namespace {

// The library's state. It holds no collected pointer (a memory database's
// blocks hang from an uncollectable table of their own), so there is
// nothing to register as roots with the kernel.
struct Library {
  WideInterface wide;
  NarrowInterface narrow;
  const TermCodec* codec = nullptr;
};

Library& library() {
  static Library state;
  return state;
}

// The first database open in either interface that test accepts, or null.
template <typename Test>
FILEDESCR* openDatabaseWhere(Test&& test) {
  for (const std::vector<FILEDESCR*>& open : {library().wide.openDatabases(), library().narrow.openDatabases()}) {
    for (FILEDESCR* db : open) {
      if (test(*db)) return db;
    }
  }
  return nullptr;
}

}  // namespace

WideInterface& wide() { return library().wide; }
NarrowInterface& narrow() { return library().narrow; }

FILEDESCR& descriptor(FILEDESCR* db) {
  FILEDESCR* found = openDatabaseWhere([&](FILEDESCR& open) { return &open == db; });
  if (found == nullptr) raiseError(chainDB_NotOpenDB);
  return *found;
}

chainDB_Common::DYNSPACE& nameIndex(const chainDB_Common::DYNSPACE* space) {
  FILEDESCR* owner = openDatabaseWhere([&](FILEDESCR& open) { return &open.chainNames == space || &open.btreeNames == space; });
  if (owner == nullptr) raiseError(chainDB_NotOpenDB);
  return &owner->chainNames == space ? owner->chainNames : owner->btreeNames;
}

const TermCodec& termCodec() {
  if (library().codec == nullptr) ZRK::Kernel::InternalError(u"zrkChainDB: no codec of binary terms is installed");
  return *library().codec;
}

void setTermCodec(const TermCodec* codec) { library().codec = codec; }

}  // namespace chainDB::exported
