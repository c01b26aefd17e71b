#include "linker/symbolMap.h"

#include "linker/layout.h"

namespace zrk::link {
namespace {

bool listed(const Symbol* symbol) {
  return symbol->kind == SymbolKind::publicSymbol && symbol->segment && symbol->segment->section &&
         symbol->name->text().substr(0, 1) != "$";
}

}  // namespace

ByteBuffer buildSymbolMap(const LinkModel& model) {
  constexpr uint32_t headerSize = 16;
  uint32_t count = 0, nameBytes = 0;
  for (const Symbol* symbol : model.symbols())
    if (listed(symbol)) ++count, nameBytes += static_cast<uint32_t>(symbol->name->text().size()) + 1;

  ByteBuffer out;
  out.put32(count);
  out.put32(nameBytes);
  out.put32(headerSize);
  out.put32(headerSize + 8 * count);
  uint32_t nameOffset = 0;
  for (const Symbol* symbol : model.symbols()) {
    if (!listed(symbol)) continue;
    out.put32(static_cast<uint32_t>(symbol->segment->section->address + symbol->offset));
    out.put32(nameOffset);
    nameOffset += static_cast<uint32_t>(symbol->name->text().size()) + 1;
  }
  for (const Symbol* symbol : model.symbols()) {
    if (!listed(symbol)) continue;
    out.putText(symbol->name->text());
    out.put8(0);
  }
  return out;
}

}  // namespace zrk::link
