// The library's export table (see foundation/exportTable.h); a loader binds
// a link name through opcodeLens_findExport.
#pragma once

#include <span>

#include "foundation/exportTable.h"

namespace zrk::opcodeLens {

std::span<const ExportEntry> exportTable();

}  // namespace zrk::opcodeLens

// The routine exported under `linkName` (compared exactly), or null.
extern "C" __attribute__((visibility("default"))) void* opcodeLens_findExport(const char* linkName);
