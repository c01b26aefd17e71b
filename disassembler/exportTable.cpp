#include "disassembler/exportTable.h"

#include <array>

#include "disassembler/opcodeLens.h"

namespace zrk::opcodeLens {

namespace {

const std::array<ExportEntry, 1> exports{{
    {getAssemblerCommandLinkName, reinterpret_cast<void*>(&debug_GetAssemblerCommand)},
}};

}  // namespace

std::span<const ExportEntry> exportTable() { return exports; }

}  // namespace zrk::opcodeLens

void* opcodeLens_findExport(const char* linkName) { return zrk::findExport(zrk::opcodeLens::exportTable(), linkName); }
