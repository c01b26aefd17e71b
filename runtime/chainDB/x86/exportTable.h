// zrkChainDB's export table in the x86 build (see foundation/exportTable.h):
// the wide interface (chainDB::ZRK_DB_...), the helpers of chainDB and the
// 8-bit interface (chainDB8::ZRK_DB8_...), by their decorated link names. A
// loader of compiled modules binds their imports through
// zrkChainDB_findExport.
#pragma once

#include <span>

#include "foundation/exportTable.h"

namespace chainDB::exported {

std::span<const zrk::ExportEntry> exportTable();

}  // namespace chainDB::exported

// The routine exported under linkName (compared exactly), or null.
extern "C" __attribute__((visibility("default"))) void* zrkChainDB_findExport(const char* linkName);
