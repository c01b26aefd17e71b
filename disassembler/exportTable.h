// The library's exports: each link name with the routine it stands for.
//
// Link names are fixed by the debugger that binds the library and carry
// characters an ELF symbol cannot; so the one table below is the library's
// export list, the Windows export definitions are made from it, and a
// loader binds a link name through opcodeLens_findExport.
#pragma once

#include <span>

namespace zrk::opcodeLens {

struct ExportEntry {
  const char* linkName;
  void* routine;
};

std::span<const ExportEntry> exportTable();

}  // namespace zrk::opcodeLens

// The routine exported under `linkName` (compared exactly), or null.
extern "C" __attribute__((visibility("default"))) void* opcodeLens_findExport(const char* linkName);
