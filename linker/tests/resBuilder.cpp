#include "linker/tests/resBuilder.h"

namespace zrk::link::testing {

std::string bytesOf(const ByteBuffer& buffer) { return {buffer.bytes.begin(), buffer.bytes.end()}; }

// The 32-bit empty entry that opens a 32-bit file.
std::string wideFileStart() {
  ByteBuffer b;
  for (uint32_t word : {0u, 32u, 0xFFFFu, 0xFFFFu, 0u, 0u, 0u, 0u}) b.put32(word);
  return bytesOf(b);
}

// One 32-bit entry, padded to a multiple of 4 behind its data.
std::string wideEntry(const Id& type, const Id& name, const std::string& data, uint16_t language) {
  ByteBuffer b;
  b.put32(static_cast<uint32_t>(data.size()));
  b.put32(0);  // the header size, patched below
  for (const Id* id : {&type, &name}) {
    if (id->named) {
      for (char16_t c : id->name) b.put16(c);
      b.put16(0);
    } else {
      b.put16(0xFFFF);
      b.put16(id->number);
    }
  }
  b.padTo(4);
  b.put32(0);       // data version
  b.put16(0x1030);  // memory flags
  b.put16(language);
  b.put32(0);  // version
  b.put32(0);  // characteristics
  b.set32(4, static_cast<uint32_t>(b.size()));
  b.putText(data);
  b.padTo(4);
  return bytesOf(b);
}

// One 16-bit entry: 8-bit names, the data right behind the header.
std::string narrowEntry(const Id& type, const Id& name, const std::string& data) {
  ByteBuffer b;
  for (const Id* id : {&type, &name}) {
    if (id->named) {
      for (char16_t c : id->name) b.put8(static_cast<uint8_t>(c));
      b.put8(0);
    } else {
      b.put8(0xFF);
      b.put16(id->number);
    }
  }
  b.put16(0x30);
  b.put32(static_cast<uint32_t>(data.size()));
  b.putText(data);
  return bytesOf(b);
}

}  // namespace zrk::link::testing
