// The wide interface's exports and the helpers of chainDB (exports.h).
#include <optional>

#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/referenceText.h"
#include "runtime/chainDB/statistics.h"
#include "runtime/chainDB/termOperations.h"
#include "runtime/chainDB/x86/exportedLibrary.h"
#include "runtime/chainDB/x86/exportedResults.h"
#include "runtime/chainDB/x86/exports.h"

namespace chainDB::exported {
namespace {

FILEDESCR& db(Handle handle) { return wide().database(handle); }

}  // namespace

void ZRK_DB_Create(Handle* handle, const char16_t* name, uint32_t kind) { *handle = wide().Create(name, kind); }
void ZRK_DB_Open(Handle* handle, const char16_t* name, uint32_t kind) { *handle = wide().Open(name, kind); }
void ZRK_DB_OpenRead(Handle* handle, const char16_t* name, uint32_t kind) { *handle = wide().OpenRead(name, kind); }
void ZRK_DB_OpenInvalid(Handle* handle, const char16_t* name, uint32_t kind) {
  *handle = wide().OpenInvalid(name, kind);
}
void ZRK_DB_OpenShare(Handle* handle, const char16_t* name, uint32_t kind, uint32_t access, uint32_t share) {
  *handle = wide().OpenShare(name, kind, access, share);
}
void ZRK_DB_Load(const char16_t* fileName, const char16_t* memoryName) { wide().Load(fileName, memoryName); }
void ZRK_DB_Copy(Handle handle, const char16_t* name, uint32_t kind) { wide().Copy(handle, name, kind); }
void ZRK_DB_Close(Handle handle) { wide().Close(handle); }
void ZRK_DB_Delete(const char16_t* name, uint32_t kind) { wide().Delete(name, kind); }
void ZRK_DB_Flush(Handle handle) { db(handle).Flush(); }
void ZRK_DB_Updated(Handle handle) { succeedIf(db(handle).Updated()); }
void ZRK_DB_BtUpdated(Handle handle, uint32_t selector) { succeedIf(BtUpdated(db(handle), selector)); }
void ZRK_DB_SetRetry(Handle handle, uint32_t delay, uint32_t retries) { db(handle).SetRetry(delay, retries); }

void ZRK_DB_Statistics(Handle handle, uint32_t* terms, uint32_t* memoryBytes, uint32_t* bytesInUse,
                       uint32_t* freeDiskBytes) {
  storeStatistics(Statistics(db(handle)), terms, memoryBytes, bytesInUse, freeDiskBytes);
}

void ZRK_DB_GarbageCollect(Handle handle) { GarbageCollect(db(handle)); }
void ZRK_DB_ReUseRef(Handle handle, uint32_t reuse) { ReUseRef(db(handle), reuse != 0); }
void ZRK_DB_BeginTransaction(Handle handle, uint32_t mode) { db(handle).BeginTransaction(static_cast<int>(mode)); }
void ZRK_DB_EndTransaction(Handle handle) { db(handle).EndTransaction(); }

void ZRK_DB_ChainInserta(TypeLibrary type, Handle handle, const char16_t* chain, void* term, uint32_t* ref) {
  *ref = ChainInserta(termCodec(), type, db(handle), chain, term);
}
void ZRK_DB_ChainInsertz(TypeLibrary type, Handle handle, const char16_t* chain, void* term, uint32_t* ref) {
  *ref = ChainInsertz(termCodec(), type, db(handle), chain, term);
}
void ZRK_DB_ChainInsertAfter(TypeLibrary type, Handle handle, const char16_t* chain, uint32_t after, void* term,
                             uint32_t* ref) {
  *ref = ChainInsertAfter(termCodec(), type, db(handle), chain, after, term);
}
void ZRK_DB_ChainFirst(Handle handle, const char16_t* chain, uint32_t* ref) {
  storeOrFail(ref, ChainFirst(db(handle), chain));
}
void ZRK_DB_ChainLast(Handle handle, const char16_t* chain, uint32_t* ref) {
  storeOrFail(ref, ChainLast(db(handle), chain));
}
void ZRK_DB_ChainNext(Handle handle, uint32_t ref, uint32_t* next) { storeOrFail(next, ChainNext(db(handle), ref)); }
void ZRK_DB_ChainPrev(Handle handle, uint32_t ref, uint32_t* previous) {
  storeOrFail(previous, ChainPrev(db(handle), ref));
}
void ZRK_DB_ChainDelete(Handle handle, const char16_t* chain) { succeedIf(ChainDelete(db(handle), chain)); }
void ZRK_DB_RefTerm(TypeLibrary type, Handle handle, uint32_t ref, void** term) {
  *term = RefTerm(termCodec(), type, db(handle), ref);
}
void ZRK_DB_TermReplace(TypeLibrary type, Handle handle, uint32_t ref, void* term) {
  TermReplace(termCodec(), type, db(handle), ref, term);
}
void ZRK_DB_TermDelete(Handle handle, const char16_t* chain, uint32_t ref) { TermDelete(db(handle), chain, ref); }

void ZRK_DB_BtCreate5(Handle handle, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order) {
  *selector = BtCreate5(db(handle), name, keyLength, order);
}
void ZRK_DB_BtCreate6(Handle handle, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order,
                      uint32_t duplicates) {
  *selector = BtCreate6(db(handle), name, keyLength, order, duplicates != 0);
}
void ZRK_DB_BtOpen(Handle handle, const char16_t* name, uint32_t* selector) { *selector = BtOpen(db(handle), name); }
void ZRK_DB_BtClose(Handle handle, uint32_t selector) { BtClose(db(handle), selector); }
void ZRK_DB_BtCopySelector(Handle handle, uint32_t selector, uint32_t* copy) {
  *copy = BtCopySelector(db(handle), selector);
}
void ZRK_DB_BtDelete(Handle handle, const char16_t* name) { BtDelete(db(handle), name); }

void ZRK_DB_BtStatistics(Handle handle, uint32_t selector, uint32_t* keys, uint32_t* nodes, uint32_t* depth,
                         uint32_t* keyLength, uint32_t* order, uint32_t* nodeSize) {
  storeStatistics(BtStatistics(db(handle), selector), keys, nodes, depth, keyLength, order, nodeSize);
}

void ZRK_DB_KeyInsert(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref) {
  KeyInsert(db(handle), selector, key, ref);
}
void ZRK_DB_KeyDelete(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref) {
  KeyDelete(db(handle), selector, key, ref);
}
void ZRK_DB_KeySearch_i(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref) {
  succeedIf(KeySearch_i(db(handle), selector, key, ref));
}
void ZRK_DB_KeySearch_o(Handle handle, uint32_t selector, const char16_t* key, uint32_t* ref) {
  storeOrFail(ref, KeySearch_o(db(handle), selector, key));
}
void ZRK_DB_KeyFirst(Handle handle, uint32_t selector, uint32_t* ref) {
  storeOrFail(ref, KeyFirst(db(handle), selector));
}
void ZRK_DB_KeyLast(Handle handle, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyLast(db(handle), selector)); }
void ZRK_DB_KeyNext(Handle handle, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyNext(db(handle), selector)); }
void ZRK_DB_KeyPrev(Handle handle, uint32_t selector, uint32_t* ref) { storeOrFail(ref, KeyPrev(db(handle), selector)); }

void ZRK_DB_KeyCurrent(Handle handle, uint32_t selector, char16_t** key, uint32_t* ref) {
  std::optional<Ref> found = currentKey(db(handle), selector, key, [](std::u16string_view k) { return k; });
  storeOrFail(ref, found);
}

char16_t* ConvertRef2Str(uint32_t ref) {
  char16_t* text = heapText(chainDB::ConvertRef2Str(ref));
  return text;
}

uint32_t ConvertStr2Ref(const char16_t* text) {
  std::optional<Ref> ref = chainDB::ConvertStr2Ref(text);
  succeedIf(ref.has_value());
  return *ref;
}

void DB_delete_dbaseref(FILEDESCR* db, uint32_t ref) { chainDB::DB_delete_dbaseref(descriptor(db), ref); }
void DB_release_dbase(FILEDESCR* db, uint32_t position, uint32_t size) {
  chainDB::DB_release_dbase(descriptor(db), position, size);
}
void DB_seek_rdbin(FILEDESCR* db, uint32_t position, void* buffer, uint32_t n) {
  chainDB::DB_seek_rdbin(descriptor(db), position, buffer, n);
}
void HASH_DynDelKey(chainDB_Common::DYNSPACE* space, const char16_t* name) {
  chainDB_Common::HASH_DynDelKey(nameIndex(space), name);
}
int32_t HASH_DynLookup(const chainDB_Common::DYNSPACE* space, const char16_t* name) {
  return chainDB_Common::HASH_DynLookup(nameIndex(space), name);
}
void dbase_eraseref(FILEDESCR* db, const char16_t* chain, uint32_t ref) {
  chainDB::dbase_eraseref(descriptor(db), chain, ref);
}

}  // namespace chainDB::exported
