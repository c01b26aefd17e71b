// The 8-bit interface's exports (exports.h): the wide ones' work on the
// database registered under the caller's id, with names and keys passed
// through the interface's code page.
#include <optional>
#include <string>

#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/statistics.h"
#include "runtime/chainDB/termOperations.h"
#include "runtime/chainDB/x86/exportedLibrary.h"
#include "runtime/chainDB/x86/exportedResults.h"
#include "runtime/chainDB/x86/exports.h"

namespace chainDB::exported {
namespace {

FILEDESCR& db(uint32_t id) { return narrow().database(id); }
// A chain or tree name as the database holds it.
std::u16string stored(const char16_t* name) { return narrow().texts().toDatabase(name); }
std::u16string key(uint32_t id, uint32_t selector, const char16_t* key) { return narrow().key(id, selector, key); }

}  // namespace

void ZRK_DB8_Create(uint32_t id, const char16_t* name, uint32_t kind) { narrow().Create(id, name, kind); }
void ZRK_DB8_Open(uint32_t id, const char16_t* name, uint32_t kind) { narrow().Open(id, name, kind); }
void ZRK_DB8_OpenRead(uint32_t id, const char16_t* name, uint32_t kind) { narrow().OpenRead(id, name, kind); }
void ZRK_DB8_OpenInvalid(uint32_t id, const char16_t* name, uint32_t kind) { narrow().OpenInvalid(id, name, kind); }
void ZRK_DB8_OpenShare(uint32_t id, const char16_t* name, uint32_t kind, uint32_t access, uint32_t share) {
  narrow().OpenShare(id, name, kind, access, share);
}
void ZRK_DB8_Load(const char16_t* fileName, const char16_t* memoryName) { narrow().Load(fileName, memoryName); }
void ZRK_DB8_Copy(uint32_t id, const char16_t* name, uint32_t kind) { narrow().Copy(id, name, kind); }
void ZRK_DB8_Close(uint32_t id) { narrow().Close(id); }
void ZRK_DB8_Delete(const char16_t* name, uint32_t kind) { narrow().Delete(name, kind); }
void ZRK_DB8_Flush(uint32_t id) { db(id).Flush(); }
void ZRK_DB8_Updated(uint32_t id) { succeedIf(db(id).Updated()); }
void ZRK_DB8_BtUpdated(uint32_t id, uint32_t selector) { succeedIf(BtUpdated(db(id), selector)); }
void ZRK_DB8_SetRetry(uint32_t id, uint32_t delay, uint32_t retries) { db(id).SetRetry(delay, retries); }

void ZRK_DB8_Statistics(uint32_t id, uint32_t* terms, uint32_t* memoryBytes, uint32_t* bytesInUse,
                        uint32_t* freeDiskBytes) {
  storeStatistics(Statistics(db(id)), terms, memoryBytes, bytesInUse, freeDiskBytes);
}

void ZRK_DB8_GarbageCollect(uint32_t id) { GarbageCollect(db(id)); }
void ZRK_DB8_ReUseRef(uint32_t id, uint32_t reuse) { ReUseRef(db(id), reuse != 0); }
void ZRK_DB8_BeginTransaction(uint32_t id, uint32_t mode) { db(id).BeginTransaction(static_cast<int>(mode)); }
void ZRK_DB8_EndTransaction(uint32_t id) { db(id).EndTransaction(); }

void ZRK_DB8_ChainInserta(TypeLibrary type, uint32_t id, const char16_t* chain, void* term, uint32_t* ref) {
  *ref = ChainInserta(termCodec(), type, db(id), stored(chain), term);
}
void ZRK_DB8_ChainInsertz(TypeLibrary type, uint32_t id, const char16_t* chain, void* term, uint32_t* ref) {
  *ref = ChainInsertz(termCodec(), type, db(id), stored(chain), term);
}
void ZRK_DB8_ChainInsertAfter(TypeLibrary type, uint32_t id, const char16_t* chain, uint32_t after, void* term,
                              uint32_t* ref) {
  *ref = ChainInsertAfter(termCodec(), type, db(id), stored(chain), after, term);
}
void ZRK_DB8_ChainFirst(uint32_t id, const char16_t* chain, uint32_t* ref) {
  std::optional<Ref> first = ChainFirst(db(id), stored(chain));
  storeOrFail(ref, first);
}
void ZRK_DB8_ChainLast(uint32_t id, const char16_t* chain, uint32_t* ref) {
  std::optional<Ref> last = ChainLast(db(id), stored(chain));
  storeOrFail(ref, last);
}
void ZRK_DB8_ChainNext(uint32_t id, uint32_t ref, uint32_t* next) { storeOrFail(next, ChainNext(db(id), ref)); }
void ZRK_DB8_ChainPrev(uint32_t id, uint32_t ref, uint32_t* previous) {
  storeOrFail(previous, ChainPrev(db(id), ref));
}
void ZRK_DB8_ChainDelete(uint32_t id, const char16_t* chain) {
  bool deleted = ChainDelete(db(id), stored(chain));
  succeedIf(deleted);
}
void ZRK_DB8_RefTerm(TypeLibrary type, uint32_t id, uint32_t ref, void** term) {
  *term = RefTerm(termCodec(), type, db(id), ref);
}
void ZRK_DB8_TermReplace(TypeLibrary type, uint32_t id, uint32_t ref, void* term) {
  TermReplace(termCodec(), type, db(id), ref, term);
}
void ZRK_DB8_TermDelete(uint32_t id, const char16_t* chain, uint32_t ref) { TermDelete(db(id), stored(chain), ref); }

void ZRK_DB8_BtCreate5(uint32_t id, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order) {
  *selector = BtCreate5(db(id), stored(name), keyLength, order);
}
void ZRK_DB8_BtCreate6(uint32_t id, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order,
                       uint32_t duplicates) {
  *selector = BtCreate6(db(id), stored(name), keyLength, order, duplicates != 0);
}
void ZRK_DB8_BtOpen(uint32_t id, const char16_t* name, uint32_t* selector) { *selector = BtOpen(db(id), stored(name)); }
void ZRK_DB8_BtClose(uint32_t id, uint32_t selector) { BtClose(db(id), selector); }
void ZRK_DB8_BtCopySelector(uint32_t id, uint32_t selector, uint32_t* copy) { *copy = BtCopySelector(db(id), selector); }
void ZRK_DB8_BtDelete(uint32_t id, const char16_t* name) { BtDelete(db(id), stored(name)); }

void ZRK_DB8_BtStatistics(uint32_t id, uint32_t selector, uint32_t* keys, uint32_t* nodes, uint32_t* depth,
                          uint32_t* keyLength, uint32_t* order, uint32_t* nodeSize) {
  storeStatistics(BtStatistics(db(id), selector), keys, nodes, depth, keyLength, order, nodeSize);
}

void ZRK_DB8_KeyInsert(uint32_t id, uint32_t selector, const char16_t* k, uint32_t ref) {
  KeyInsert(db(id), selector, key(id, selector, k), ref);
}
void ZRK_DB8_KeyDelete(uint32_t id, uint32_t selector, const char16_t* k, uint32_t ref) {
  KeyDelete(db(id), selector, key(id, selector, k), ref);
}
void ZRK_DB8_KeySearch_i(uint32_t id, uint32_t selector, const char16_t* k, uint32_t ref) {
  bool found = KeySearch_i(db(id), selector, key(id, selector, k), ref);
  succeedIf(found);
}
void ZRK_DB8_KeySearch_o(uint32_t id, uint32_t selector, const char16_t* k, uint32_t* ref) {
  std::optional<Ref> found = KeySearch_o(db(id), selector, key(id, selector, k));
  storeOrFail(ref, found);
}
void ZRK_DB8_KeyFirst(uint32_t id, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyFirst(db(id), selector)); }
void ZRK_DB8_KeyLast(uint32_t id, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyLast(db(id), selector)); }
void ZRK_DB8_KeyNext(uint32_t id, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyNext(db(id), selector)); }
void ZRK_DB8_KeyPrev(uint32_t id, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyPrev(db(id), selector)); }

void ZRK_DB8_KeyCurrent(uint32_t id, uint32_t selector, char16_t** key, uint32_t* ref) {
  std::optional<Ref> found = currentKey(db(id), selector, key, [](std::u16string_view k) {
    return narrow().texts().fromDatabase(k);
  });
  storeOrFail(ref, found);
}

void ZRK_DB8_SetCodePage(uint32_t codePage) { narrow().texts().setCodePage(codePage); }
uint32_t ZRK_DB8_GetCodePage() { return narrow().texts().codePage(); }

}  // namespace chainDB::exported
