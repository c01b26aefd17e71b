// The routines compiled programs call, in the C convention: the wide
// interface's (ZRK_DB_..., handles that point to handle cells) and the
// 8-bit interface's (ZRK_DB8_..., the caller's ids), and the helpers of
// chainDB. Their link names are in the export table (exportTable.cpp).
//
// Each returns, fails (Run_Fail: back to the caller's newest backtrack
// point) or raises its error through the kernel. Results go through the
// pointers the arguments end with, in the order the operations list them;
// names and keys handed out are new strings of the collected heap. The
// enumerations (Chains, BTrees, ChainTerms) are assembly entries
// (enumerations.S): each solution returns with a backtrack point left
// behind, through which a failure of the caller asks for the next one.
//
// A wrong handle, id, selector or reference is an error, never followed:
// handles and ids are looked up, descriptors and name indexes are checked
// against the open databases.
#pragma once

#include <cstdint>

#include "runtime/chainDB/wideInterface.h"

namespace ZRK::RunTime {
class typeLibrary;
}

namespace chainDB::exported {

using TypeLibrary = const ZRK::RunTime::typeLibrary*;

// Wide.
void ZRK_DB_Create(Handle* handle, const char16_t* name, uint32_t kind);
void ZRK_DB_Open(Handle* handle, const char16_t* name, uint32_t kind);
void ZRK_DB_OpenRead(Handle* handle, const char16_t* name, uint32_t kind);
void ZRK_DB_OpenInvalid(Handle* handle, const char16_t* name, uint32_t kind);
void ZRK_DB_OpenShare(Handle* handle, const char16_t* name, uint32_t kind, uint32_t access, uint32_t share);
void ZRK_DB_Load(const char16_t* fileName, const char16_t* memoryName);
void ZRK_DB_Copy(Handle handle, const char16_t* name, uint32_t kind);
void ZRK_DB_Close(Handle handle);
void ZRK_DB_Delete(const char16_t* name, uint32_t kind);
void ZRK_DB_Flush(Handle handle);
void ZRK_DB_Updated(Handle handle);
void ZRK_DB_BtUpdated(Handle handle, uint32_t selector);
void ZRK_DB_SetRetry(Handle handle, uint32_t delay, uint32_t retries);
void ZRK_DB_Statistics(Handle handle, uint32_t* terms, uint32_t* memoryBytes, uint32_t* bytesInUse,
                       uint32_t* freeDiskBytes);
void ZRK_DB_GarbageCollect(Handle handle);
void ZRK_DB_ReUseRef(Handle handle, uint32_t reuse);
void ZRK_DB_BeginTransaction(Handle handle, uint32_t mode);
void ZRK_DB_EndTransaction(Handle handle);
void ZRK_DB_ChainInserta(TypeLibrary type, Handle handle, const char16_t* chain, void* term, uint32_t* ref);
void ZRK_DB_ChainInsertz(TypeLibrary type, Handle handle, const char16_t* chain, void* term, uint32_t* ref);
void ZRK_DB_ChainInsertAfter(TypeLibrary type, Handle handle, const char16_t* chain, uint32_t after, void* term,
                             uint32_t* ref);
void ZRK_DB_ChainFirst(Handle handle, const char16_t* chain, uint32_t* ref);
void ZRK_DB_ChainLast(Handle handle, const char16_t* chain, uint32_t* ref);
void ZRK_DB_ChainNext(Handle handle, uint32_t ref, uint32_t* next);
void ZRK_DB_ChainPrev(Handle handle, uint32_t ref, uint32_t* previous);
void ZRK_DB_ChainDelete(Handle handle, const char16_t* chain);
void ZRK_DB_RefTerm(TypeLibrary type, Handle handle, uint32_t ref, void** term);
void ZRK_DB_TermReplace(TypeLibrary type, Handle handle, uint32_t ref, void* term);
void ZRK_DB_TermDelete(Handle handle, const char16_t* chain, uint32_t ref);
void ZRK_DB_BtCreate5(Handle handle, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order);
void ZRK_DB_BtCreate6(Handle handle, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order,
                      uint32_t duplicates);
void ZRK_DB_BtOpen(Handle handle, const char16_t* name, uint32_t* selector);
void ZRK_DB_BtClose(Handle handle, uint32_t selector);
void ZRK_DB_BtCopySelector(Handle handle, uint32_t selector, uint32_t* copy);
void ZRK_DB_BtDelete(Handle handle, const char16_t* name);
void ZRK_DB_BtStatistics(Handle handle, uint32_t selector, uint32_t* keys, uint32_t* nodes, uint32_t* depth,
                         uint32_t* keyLength, uint32_t* order, uint32_t* nodeSize);
void ZRK_DB_KeyInsert(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB_KeyDelete(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB_KeySearch_i(Handle handle, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB_KeySearch_o(Handle handle, uint32_t selector, const char16_t* key, uint32_t* ref);
void ZRK_DB_KeyFirst(Handle handle, uint32_t selector, uint32_t* ref);
void ZRK_DB_KeyLast(Handle handle, uint32_t selector, uint32_t* ref);
void ZRK_DB_KeyNext(Handle handle, uint32_t selector, uint32_t* ref);
void ZRK_DB_KeyPrev(Handle handle, uint32_t selector, uint32_t* ref);
void ZRK_DB_KeyCurrent(Handle handle, uint32_t selector, char16_t** key, uint32_t* ref);

// Helpers of chainDB, for both interfaces.
char16_t* ConvertRef2Str(uint32_t ref);
uint32_t ConvertStr2Ref(const char16_t* text);
void DB_delete_dbaseref(FILEDESCR* db, uint32_t ref);
void DB_release_dbase(FILEDESCR* db, uint32_t position, uint32_t size);
void DB_seek_rdbin(FILEDESCR* db, uint32_t position, void* buffer, uint32_t n);
void HASH_DynDelKey(chainDB_Common::DYNSPACE* space, const char16_t* name);
int32_t HASH_DynLookup(const chainDB_Common::DYNSPACE* space, const char16_t* name);
void dbase_eraseref(FILEDESCR* db, const char16_t* chain, uint32_t ref);

// 8-bit.
void ZRK_DB8_Create(uint32_t id, const char16_t* name, uint32_t kind);
void ZRK_DB8_Open(uint32_t id, const char16_t* name, uint32_t kind);
void ZRK_DB8_OpenRead(uint32_t id, const char16_t* name, uint32_t kind);
void ZRK_DB8_OpenInvalid(uint32_t id, const char16_t* name, uint32_t kind);
void ZRK_DB8_OpenShare(uint32_t id, const char16_t* name, uint32_t kind, uint32_t access, uint32_t share);
void ZRK_DB8_Load(const char16_t* fileName, const char16_t* memoryName);
void ZRK_DB8_Copy(uint32_t id, const char16_t* name, uint32_t kind);
void ZRK_DB8_Close(uint32_t id);
void ZRK_DB8_Delete(const char16_t* name, uint32_t kind);
void ZRK_DB8_Flush(uint32_t id);
void ZRK_DB8_Updated(uint32_t id);
void ZRK_DB8_BtUpdated(uint32_t id, uint32_t selector);
void ZRK_DB8_SetRetry(uint32_t id, uint32_t delay, uint32_t retries);
void ZRK_DB8_Statistics(uint32_t id, uint32_t* terms, uint32_t* memoryBytes, uint32_t* bytesInUse,
                        uint32_t* freeDiskBytes);
void ZRK_DB8_GarbageCollect(uint32_t id);
void ZRK_DB8_ReUseRef(uint32_t id, uint32_t reuse);
void ZRK_DB8_BeginTransaction(uint32_t id, uint32_t mode);
void ZRK_DB8_EndTransaction(uint32_t id);
void ZRK_DB8_ChainInserta(TypeLibrary type, uint32_t id, const char16_t* chain, void* term, uint32_t* ref);
void ZRK_DB8_ChainInsertz(TypeLibrary type, uint32_t id, const char16_t* chain, void* term, uint32_t* ref);
void ZRK_DB8_ChainInsertAfter(TypeLibrary type, uint32_t id, const char16_t* chain, uint32_t after, void* term,
                              uint32_t* ref);
void ZRK_DB8_ChainFirst(uint32_t id, const char16_t* chain, uint32_t* ref);
void ZRK_DB8_ChainLast(uint32_t id, const char16_t* chain, uint32_t* ref);
void ZRK_DB8_ChainNext(uint32_t id, uint32_t ref, uint32_t* next);
void ZRK_DB8_ChainPrev(uint32_t id, uint32_t ref, uint32_t* previous);
void ZRK_DB8_ChainDelete(uint32_t id, const char16_t* chain);
void ZRK_DB8_RefTerm(TypeLibrary type, uint32_t id, uint32_t ref, void** term);
void ZRK_DB8_TermReplace(TypeLibrary type, uint32_t id, uint32_t ref, void* term);
void ZRK_DB8_TermDelete(uint32_t id, const char16_t* chain, uint32_t ref);
void ZRK_DB8_BtCreate5(uint32_t id, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order);
void ZRK_DB8_BtCreate6(uint32_t id, const char16_t* name, uint32_t* selector, uint32_t keyLength, uint32_t order,
                       uint32_t duplicates);
void ZRK_DB8_BtOpen(uint32_t id, const char16_t* name, uint32_t* selector);
void ZRK_DB8_BtClose(uint32_t id, uint32_t selector);
void ZRK_DB8_BtCopySelector(uint32_t id, uint32_t selector, uint32_t* copy);
void ZRK_DB8_BtDelete(uint32_t id, const char16_t* name);
void ZRK_DB8_BtStatistics(uint32_t id, uint32_t selector, uint32_t* keys, uint32_t* nodes, uint32_t* depth,
                          uint32_t* keyLength, uint32_t* order, uint32_t* nodeSize);
void ZRK_DB8_KeyInsert(uint32_t id, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB8_KeyDelete(uint32_t id, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB8_KeySearch_i(uint32_t id, uint32_t selector, const char16_t* key, uint32_t ref);
void ZRK_DB8_KeySearch_o(uint32_t id, uint32_t selector, const char16_t* key, uint32_t* ref);
void ZRK_DB8_KeyFirst(uint32_t id, uint32_t selector, uint32_t* ref);
void ZRK_DB8_KeyLast(uint32_t id, uint32_t selector, uint32_t* ref);
void ZRK_DB8_KeyNext(uint32_t id, uint32_t selector, uint32_t* ref);
void ZRK_DB8_KeyPrev(uint32_t id, uint32_t selector, uint32_t* ref);
void ZRK_DB8_KeyCurrent(uint32_t id, uint32_t selector, char16_t** key, uint32_t* ref);
void ZRK_DB8_SetCodePage(uint32_t codePage);
uint32_t ZRK_DB8_GetCodePage();

}  // namespace chainDB::exported

// The enumerations, assembly entries in the C convention:
//   ZRK_DB_Chains(handle, out name), ZRK_DB_BTrees(handle, out name),
//   ZRK_DB_ChainTerms(type library, handle, chain, out term, out ref),
// and the same of the 8-bit interface with an id (its trees: Btrees).
// Declared only so that their addresses can be taken.
extern "C" {
void zrkChainDB_ZRK_DB_Chains();
void zrkChainDB_ZRK_DB_BTrees();
void zrkChainDB_ZRK_DB_ChainTerms();
void zrkChainDB_ZRK_DB8_Chains();
void zrkChainDB_ZRK_DB8_Btrees();
void zrkChainDB_ZRK_DB8_ChainTerms();
}
