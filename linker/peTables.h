// The export (.edata) and base-relocation (.reloc) tables of a PE image,
// built in memory: the export directory's fixed layout, one relocation block
// per page run. The import tables are contributions (importTables.h).
#pragma once

#include <cstdint>

#include "linker/byteView.h"
#include "linker/layout.h"

namespace zrk::link {

// .edata at address for the exports in name order; 2536 when the function
// table would pass 32768 bytes.
ByteBuffer buildExportData(LinkContext& link, uint32_t address);

// .reloc: one block per run of addresses on one page, section by section,
// then (PE32) the operands of the import thunks, then the final 8-byte block.
ByteBuffer buildBaseRelocations(const LinkContext& link, const ImageLayout& layout, uint32_t thunksAddress,
                                uint32_t thunkCount);

}  // namespace zrk::link
