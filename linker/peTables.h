// The import (.idata), export (.edata) and base-relocation (.reloc) tables
// of a PE image, built in memory. Every table is laid out exactly as its
// offsets were promised: the import offsets of ImportsExports, the export
// directory's fixed layout, one relocation block per page run.
#pragma once

#include <cstdint>

#include "linker/byteView.h"
#include "linker/layout.h"

namespace zrk::link {

// .idata at address: descriptors, address tables, module names, hint/name
// entries. Empty without used imports.
ByteBuffer buildImportData(const LinkContext& link, uint32_t address);

// .edata at address for the exports in name order; 2536 when the function
// table would pass 32768 bytes.
ByteBuffer buildExportData(LinkContext& link, uint32_t address);

// .reloc: one block per run of addresses on one page, section by section,
// then (PE32) the operands of the import thunks, then the final 8-byte block.
ByteBuffer buildBaseRelocations(const LinkContext& link, const ImageLayout& layout, uint32_t thunksAddress,
                                uint32_t thunkCount);

}  // namespace zrk::link
