#include "runtime/chainDB/x86/exportTable.h"

#include <array>

#include "runtime/chainDB/x86/exports.h"

namespace chainDB::exported {
namespace {

template <typename Routine>
void* routine(Routine* r) {
  return reinterpret_cast<void*>(r);
}

void* enumeration(void (*entry)()) { return reinterpret_cast<void*>(entry); }

// Link names are MSVC-decorated, C convention (YA). Texts are "G"
// (unsigned short) characters; a wide handle is a pointer to its handle
// cell, whose first word points to the descriptor (chainDB::FILEDESCR**);
// an 8-bit handle is the caller's unsigned id; type libraries are passed
// as in zrkRun's names.
const auto exports = std::to_array<zrk::ExportEntry>({
    // The wide interface.
    {"?ZRK_DB_BTrees@chainDB@@YAXPAPAUFILEDESCR@1@PAPBG@Z", enumeration(zrkChainDB_ZRK_DB_BTrees)},
    {"?ZRK_DB_BeginTransaction@chainDB@@YAXPAPAUFILEDESCR@1@I@Z", routine(ZRK_DB_BeginTransaction)},
    {"?ZRK_DB_BtClose@chainDB@@YAXPAPAUFILEDESCR@1@I@Z", routine(ZRK_DB_BtClose)},
    {"?ZRK_DB_BtCopySelector@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_BtCopySelector)},
    {"?ZRK_DB_BtCreate5@chainDB@@YAXPAPAUFILEDESCR@1@PBGPAIII@Z", routine(ZRK_DB_BtCreate5)},
    {"?ZRK_DB_BtCreate6@chainDB@@YAXPAPAUFILEDESCR@1@PBGPAIIII@Z", routine(ZRK_DB_BtCreate6)},
    {"?ZRK_DB_BtDelete@chainDB@@YAXPAPAUFILEDESCR@1@PBG@Z", routine(ZRK_DB_BtDelete)},
    {"?ZRK_DB_BtOpen@chainDB@@YAXPAPAUFILEDESCR@1@PBGPAI@Z", routine(ZRK_DB_BtOpen)},
    {"?ZRK_DB_BtStatistics@chainDB@@YAXPAPAUFILEDESCR@1@IPAI11111@Z", routine(ZRK_DB_BtStatistics)},
    {"?ZRK_DB_BtUpdated@chainDB@@YAXPAPAUFILEDESCR@1@I@Z", routine(ZRK_DB_BtUpdated)},
    {"?ZRK_DB_ChainDelete@chainDB@@YAXPAPAUFILEDESCR@1@PBG@Z", routine(ZRK_DB_ChainDelete)},
    {"?ZRK_DB_ChainFirst@chainDB@@YAXPAPAUFILEDESCR@1@PBGPAI@Z", routine(ZRK_DB_ChainFirst)},
    {"?ZRK_DB_ChainInsertAfter@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@PBGIPAXPAI@Z",
     routine(ZRK_DB_ChainInsertAfter)},
    {"?ZRK_DB_ChainInserta@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@PBGPAXPAI@Z",
     routine(ZRK_DB_ChainInserta)},
    {"?ZRK_DB_ChainInsertz@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@PBGPAXPAI@Z",
     routine(ZRK_DB_ChainInsertz)},
    {"?ZRK_DB_ChainLast@chainDB@@YAXPAPAUFILEDESCR@1@PBGPAI@Z", routine(ZRK_DB_ChainLast)},
    {"?ZRK_DB_ChainNext@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_ChainNext)},
    {"?ZRK_DB_ChainPrev@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_ChainPrev)},
    {"?ZRK_DB_ChainTerms@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@PBGPAPAXPAI@Z",
     enumeration(zrkChainDB_ZRK_DB_ChainTerms)},
    {"?ZRK_DB_Chains@chainDB@@YAXPAPAUFILEDESCR@1@PAPBG@Z", enumeration(zrkChainDB_ZRK_DB_Chains)},
    {"?ZRK_DB_Close@chainDB@@YAXPAPAUFILEDESCR@1@@Z", routine(ZRK_DB_Close)},
    {"?ZRK_DB_Copy@chainDB@@YAXPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_Copy)},
    {"?ZRK_DB_Create@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_Create)},
    {"?ZRK_DB_Delete@chainDB@@YAXPBGI@Z", routine(ZRK_DB_Delete)},
    {"?ZRK_DB_EndTransaction@chainDB@@YAXPAPAUFILEDESCR@1@@Z", routine(ZRK_DB_EndTransaction)},
    {"?ZRK_DB_Flush@chainDB@@YAXPAPAUFILEDESCR@1@@Z", routine(ZRK_DB_Flush)},
    {"?ZRK_DB_GarbageCollect@chainDB@@YAXPAPAUFILEDESCR@1@@Z", routine(ZRK_DB_GarbageCollect)},
    {"?ZRK_DB_KeyCurrent@chainDB@@YAXPAPAUFILEDESCR@1@IPAPBGPAI@Z", routine(ZRK_DB_KeyCurrent)},
    {"?ZRK_DB_KeyDelete@chainDB@@YAXPAPAUFILEDESCR@1@IPBGI@Z", routine(ZRK_DB_KeyDelete)},
    {"?ZRK_DB_KeyFirst@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_KeyFirst)},
    {"?ZRK_DB_KeyInsert@chainDB@@YAXPAPAUFILEDESCR@1@IPBGI@Z", routine(ZRK_DB_KeyInsert)},
    {"?ZRK_DB_KeyLast@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_KeyLast)},
    {"?ZRK_DB_KeyNext@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_KeyNext)},
    {"?ZRK_DB_KeyPrev@chainDB@@YAXPAPAUFILEDESCR@1@IPAI@Z", routine(ZRK_DB_KeyPrev)},
    {"?ZRK_DB_KeySearch_i@chainDB@@YAXPAPAUFILEDESCR@1@IPBGI@Z", routine(ZRK_DB_KeySearch_i)},
    {"?ZRK_DB_KeySearch_o@chainDB@@YAXPAPAUFILEDESCR@1@IPBGPAI@Z", routine(ZRK_DB_KeySearch_o)},
    {"?ZRK_DB_Load@chainDB@@YAXPBG0@Z", routine(ZRK_DB_Load)},
    {"?ZRK_DB_Open@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_Open)},
    {"?ZRK_DB_OpenInvalid@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_OpenInvalid)},
    {"?ZRK_DB_OpenRead@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_OpenRead)},
    {"?ZRK_DB_OpenShare@chainDB@@YAXPAPAPAUFILEDESCR@1@PBGIII@Z", routine(ZRK_DB_OpenShare)},
    {"?ZRK_DB_ReUseRef@chainDB@@YAXPAPAUFILEDESCR@1@I@Z", routine(ZRK_DB_ReUseRef)},
    {"?ZRK_DB_RefTerm@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@IPAPAX@Z", routine(ZRK_DB_RefTerm)},
    {"?ZRK_DB_SetRetry@chainDB@@YAXPAPAUFILEDESCR@1@II@Z", routine(ZRK_DB_SetRetry)},
    {"?ZRK_DB_Statistics@chainDB@@YAXPAPAUFILEDESCR@1@PAI111@Z", routine(ZRK_DB_Statistics)},
    {"?ZRK_DB_TermDelete@chainDB@@YAXPAPAUFILEDESCR@1@PBGI@Z", routine(ZRK_DB_TermDelete)},
    {"?ZRK_DB_TermReplace@chainDB@@YAXQBVtypeLibrary@RunTime@ZRK@@PAPAUFILEDESCR@1@IPAX@Z",
     routine(ZRK_DB_TermReplace)},
    {"?ZRK_DB_Updated@chainDB@@YAXPAPAUFILEDESCR@1@@Z", routine(ZRK_DB_Updated)},
    // The helpers of both interfaces.
    {"?ConvertRef2Str@chainDB@@YAPBGI@Z", routine(ConvertRef2Str)},
    {"?ConvertStr2Ref@chainDB@@YAIPBG@Z", routine(ConvertStr2Ref)},
    {"?DB_delete_dbaseref@chainDB@@YAXPAUFILEDESCR@1@I@Z", routine(DB_delete_dbaseref)},
    {"?DB_release_dbase@chainDB@@YAXPAUFILEDESCR@1@II@Z", routine(DB_release_dbase)},
    {"?DB_seek_rdbin@chainDB@@YAXPAUFILEDESCR@1@IPAXI@Z", routine(DB_seek_rdbin)},
    {"?HASH_DynDelKey@chainDB@@YAXPAUDYNSPACE@chainDB_Common@@PBG@Z", routine(HASH_DynDelKey)},
    {"?HASH_DynLookup@chainDB@@YAHPAUDYNSPACE@chainDB_Common@@PBG@Z", routine(HASH_DynLookup)},
    {"?dbase_eraseref@chainDB@@YAXPAUFILEDESCR@1@PBGI@Z", routine(dbase_eraseref)},
    // The 8-bit interface.
    {"?ZRK_DB8_BeginTransaction@chainDB8@@YAXII@Z", routine(ZRK_DB8_BeginTransaction)},
    {"?ZRK_DB8_BtClose@chainDB8@@YAXII@Z", routine(ZRK_DB8_BtClose)},
    {"?ZRK_DB8_BtCopySelector@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_BtCopySelector)},
    {"?ZRK_DB8_BtCreate5@chainDB8@@YAXIPBGPAIII@Z", routine(ZRK_DB8_BtCreate5)},
    {"?ZRK_DB8_BtCreate6@chainDB8@@YAXIPBGPAIIII@Z", routine(ZRK_DB8_BtCreate6)},
    {"?ZRK_DB8_BtDelete@chainDB8@@YAXIPBG@Z", routine(ZRK_DB8_BtDelete)},
    {"?ZRK_DB8_BtOpen@chainDB8@@YAXIPBGPAI@Z", routine(ZRK_DB8_BtOpen)},
    {"?ZRK_DB8_BtStatistics@chainDB8@@YAXIIPAI00000@Z", routine(ZRK_DB8_BtStatistics)},
    {"?ZRK_DB8_BtUpdated@chainDB8@@YAXII@Z", routine(ZRK_DB8_BtUpdated)},
    {"?ZRK_DB8_Btrees@chainDB8@@YAXIPAPBG@Z", enumeration(zrkChainDB_ZRK_DB8_Btrees)},
    {"?ZRK_DB8_ChainDelete@chainDB8@@YAXIPBG@Z", routine(ZRK_DB8_ChainDelete)},
    {"?ZRK_DB8_ChainFirst@chainDB8@@YAXIPBGPAI@Z", routine(ZRK_DB8_ChainFirst)},
    {"?ZRK_DB8_ChainInsertAfter@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IPBGIPAXPAI@Z",
     routine(ZRK_DB8_ChainInsertAfter)},
    {"?ZRK_DB8_ChainInserta@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IPBGPAXPAI@Z", routine(ZRK_DB8_ChainInserta)},
    {"?ZRK_DB8_ChainInsertz@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IPBGPAXPAI@Z", routine(ZRK_DB8_ChainInsertz)},
    {"?ZRK_DB8_ChainLast@chainDB8@@YAXIPBGPAI@Z", routine(ZRK_DB8_ChainLast)},
    {"?ZRK_DB8_ChainNext@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_ChainNext)},
    {"?ZRK_DB8_ChainPrev@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_ChainPrev)},
    {"?ZRK_DB8_ChainTerms@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IPBGPAPAXPAI@Z",
     enumeration(zrkChainDB_ZRK_DB8_ChainTerms)},
    {"?ZRK_DB8_Chains@chainDB8@@YAXIPAPBG@Z", enumeration(zrkChainDB_ZRK_DB8_Chains)},
    {"?ZRK_DB8_Close@chainDB8@@YAXI@Z", routine(ZRK_DB8_Close)},
    {"?ZRK_DB8_Copy@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_Copy)},
    {"?ZRK_DB8_Create@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_Create)},
    {"?ZRK_DB8_Delete@chainDB8@@YAXPBGI@Z", routine(ZRK_DB8_Delete)},
    {"?ZRK_DB8_EndTransaction@chainDB8@@YAXI@Z", routine(ZRK_DB8_EndTransaction)},
    {"?ZRK_DB8_Flush@chainDB8@@YAXI@Z", routine(ZRK_DB8_Flush)},
    {"?ZRK_DB8_GarbageCollect@chainDB8@@YAXI@Z", routine(ZRK_DB8_GarbageCollect)},
    {"?ZRK_DB8_GetCodePage@chainDB8@@YAIXZ", routine(ZRK_DB8_GetCodePage)},
    {"?ZRK_DB8_KeyCurrent@chainDB8@@YAXIIPAPBGPAI@Z", routine(ZRK_DB8_KeyCurrent)},
    {"?ZRK_DB8_KeyDelete@chainDB8@@YAXIIPBGI@Z", routine(ZRK_DB8_KeyDelete)},
    {"?ZRK_DB8_KeyFirst@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_KeyFirst)},
    {"?ZRK_DB8_KeyInsert@chainDB8@@YAXIIPBGI@Z", routine(ZRK_DB8_KeyInsert)},
    {"?ZRK_DB8_KeyLast@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_KeyLast)},
    {"?ZRK_DB8_KeyNext@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_KeyNext)},
    {"?ZRK_DB8_KeyPrev@chainDB8@@YAXIIPAI@Z", routine(ZRK_DB8_KeyPrev)},
    {"?ZRK_DB8_KeySearch_i@chainDB8@@YAXIIPBGI@Z", routine(ZRK_DB8_KeySearch_i)},
    {"?ZRK_DB8_KeySearch_o@chainDB8@@YAXIIPBGPAI@Z", routine(ZRK_DB8_KeySearch_o)},
    {"?ZRK_DB8_Load@chainDB8@@YAXPBG0@Z", routine(ZRK_DB8_Load)},
    {"?ZRK_DB8_Open@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_Open)},
    {"?ZRK_DB8_OpenInvalid@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_OpenInvalid)},
    {"?ZRK_DB8_OpenRead@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_OpenRead)},
    {"?ZRK_DB8_OpenShare@chainDB8@@YAXIPBGIII@Z", routine(ZRK_DB8_OpenShare)},
    {"?ZRK_DB8_ReUseRef@chainDB8@@YAXII@Z", routine(ZRK_DB8_ReUseRef)},
    {"?ZRK_DB8_RefTerm@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IIPAPAX@Z", routine(ZRK_DB8_RefTerm)},
    {"?ZRK_DB8_SetCodePage@chainDB8@@YAXI@Z", routine(ZRK_DB8_SetCodePage)},
    {"?ZRK_DB8_SetRetry@chainDB8@@YAXIII@Z", routine(ZRK_DB8_SetRetry)},
    {"?ZRK_DB8_Statistics@chainDB8@@YAXIPAI000@Z", routine(ZRK_DB8_Statistics)},
    {"?ZRK_DB8_TermDelete@chainDB8@@YAXIPBGI@Z", routine(ZRK_DB8_TermDelete)},
    {"?ZRK_DB8_TermReplace@chainDB8@@YAXQBVtypeLibrary@RunTime@ZRK@@IIPAX@Z", routine(ZRK_DB8_TermReplace)},
    {"?ZRK_DB8_Updated@chainDB8@@YAXI@Z", routine(ZRK_DB8_Updated)},
});

}  // namespace

std::span<const zrk::ExportEntry> exportTable() { return exports; }

}  // namespace chainDB::exported

void* zrkChainDB_findExport(const char* linkName) { return zrk::findExport(chainDB::exported::exportTable(), linkName); }
