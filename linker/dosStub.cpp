#include "linker/dosStub.h"

#include "linker/coffFormat.h"

namespace zrk::link {

void putDosStub(ByteBuffer& out) {
  size_t start = out.size();
  out.putText("MZ");
  for (uint16_t word : {0x50, 2, 0, 4, 0x0F, 0xFFFF, 0, 0xB8, 0, 0, 0, 0x40, 0}) out.put16(word);
  out.zeros(pe::newHeaderPointer - (out.size() - start));
  out.put32(pe::dosHeaderSize);
  for (uint8_t byte : {0xBA, 0x0E, 0x00, 0x0E, 0x1F, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21}) out.put8(byte);
  out.putText("This program cannot be run in a DOS session.\r\n$");
  out.zeros(pe::dosHeaderSize - (out.size() - start));
}

}  // namespace zrk::link
