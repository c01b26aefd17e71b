// zrkRun's export table in the x86 build (see foundation/exportTable.h):
// the run-time support routines compiled code binds by link name. A loader
// of compiled modules binds their imports through zrkRun_findExport.
#pragma once

#include <span>

#include "foundation/exportTable.h"

namespace ZRK::RunTime {

std::span<const zrk::ExportEntry> exportTable();

}  // namespace ZRK::RunTime

// The routine exported under linkName (compared exactly), or null.
extern "C" __attribute__((visibility("default"))) void* zrkRun_findExport(const char* linkName);
