// A library's exports: each link name with the routine it stands for.
//
// Link names are fixed by the system's callers (often MSVC-decorated names
// such as "?Stkb2@Kernel@ZRK@@YAXXZ") and carry characters an ELF symbol
// cannot. So each library keeps one table of them; the Windows export
// definitions and the loader's bindings are both made from it, and the
// library's one visible lookup routine answers findExport over it.
#pragma once

#include <cstring>
#include <span>

namespace zrk {

struct ExportEntry {
  const char* linkName;
  void* routine;
};

// The routine exported under linkName (compared exactly), or null.
inline void* findExport(std::span<const ExportEntry> table, const char* linkName) {
  if (linkName == nullptr) return nullptr;
  for (const auto& entry : table)
    if (std::strcmp(entry.linkName, linkName) == 0) return entry.routine;
  return nullptr;
}

}  // namespace zrk
