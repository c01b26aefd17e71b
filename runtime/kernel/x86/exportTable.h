// zrkKernel's export table in the x86 build (see foundation/exportTable.h):
// the execution model's routines under their link names. A loader of
// compiled modules binds their imports through zrkKernel_findExport.
#pragma once

#include <span>

#include "foundation/exportTable.h"

namespace ZRK::Kernel {

std::span<const zrk::ExportEntry> exportTable();

}  // namespace ZRK::Kernel

// The routine exported under linkName (compared exactly), or null.
extern "C" __attribute__((visibility("default"))) void* zrkKernel_findExport(const char* linkName);
