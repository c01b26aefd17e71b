#include "resources/dibHeader.h"

#include "platform/jui/byteCursor.h"

namespace ZrkResource {

std::optional<DibHeader> readDibHeader(std::span<const uint8_t> bytes) {
  ZRK_JUI::ByteCursor in(bytes);
  DibHeader h;
  h.size = in.u32();
  h.width = static_cast<int32_t>(in.u32());
  h.height = static_cast<int32_t>(in.u32());
  h.planes = in.u16();
  h.bitCount = in.u16();
  h.compression = in.u32();
  h.imageSize = in.u32();
  in.skip(8);  // resolution
  h.coloursUsed = in.u32();
  in.skip(4);  // colours important
  if (!in.ok() || h.size < dibHeaderSize) return std::nullopt;
  return h;
}

void writeDibHeader(ByteWriter& out, int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize) {
  out.dword(dibHeaderSize);
  out.dword(static_cast<uint32_t>(width));
  out.dword(static_cast<uint32_t>(height));
  out.word(1);
  out.word(bitCount);
  out.dword(0);  // no compression
  out.dword(imageSize);
  out.zeros(16);
}

uint32_t dibPaletteEntries(const DibHeader& header) {
  if (header.coloursUsed != 0) return header.coloursUsed;
  return header.bitCount <= 8 ? 1u << header.bitCount : 0;
}

}  // namespace ZrkResource
