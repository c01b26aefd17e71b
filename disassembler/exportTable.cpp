#include "disassembler/exportTable.h"

#include <array>
#include <cstring>

#include "disassembler/opcodeLens.h"

namespace zrk::opcodeLens {

namespace {

const std::array<ExportEntry, 1> exports{{
    {getAssemblerCommandLinkName, reinterpret_cast<void*>(&debug_GetAssemblerCommand)},
}};

}  // namespace

std::span<const ExportEntry> exportTable() { return exports; }

}  // namespace zrk::opcodeLens

void* opcodeLens_findExport(const char* linkName) {
  if (linkName == nullptr) return nullptr;
  for (const auto& entry : zrk::opcodeLens::exportTable())
    if (std::strcmp(entry.linkName, linkName) == 0) return entry.routine;
  return nullptr;
}
