#include "linker/omfImportLibrary.h"

#include "linker/byteView.h"
#include "linker/omfRecords.h"

namespace zrk::link {
namespace {

constexpr uint32_t pageSize = 16;
constexpr size_t blockSize = 512;
constexpr size_t bucketCount = 37;
constexpr size_t firstEntry = 38;  // behind the buckets and the free-space byte

// One record with its length and checksum.
void putRecord(ByteBuffer& out, uint8_t type, const ByteBuffer& data) {
  const size_t start = out.size();
  out.put8(type);
  out.put16(static_cast<uint16_t>(data.size() + 1));
  out.put(data.bytes);
  uint8_t sum = 0;
  for (size_t i = start; i < out.size(); ++i) sum = static_cast<uint8_t>(sum + out.bytes[i]);
  out.put8(static_cast<uint8_t>(-sum));
}

void putCounted(ByteBuffer& data, std::string_view text) {
  text = text.substr(0, 255);
  data.put8(static_cast<uint8_t>(text.size()));
  data.putText(text);
}

// The dictionary blocks of (name, page) entries.
std::vector<uint8_t> dictionary(const std::vector<std::pair<std::string_view, uint16_t>>& entries) {
  std::vector<uint8_t> blocks;
  size_t block = 0, used = 0, count = 0;
  auto open = [&] {
    block = blocks.size();
    blocks.resize(block + blockSize, 0);
    used = firstEntry;
    count = 0;
  };
  for (const auto& [name, page] : entries) {
    const size_t length = std::min<size_t>(name.size(), 255);
    if (blocks.empty() || count == bucketCount || used + 1 + length + 2 > blockSize) open();
    blocks[block + count++] = static_cast<uint8_t>(used / 2);
    blocks[block + used] = static_cast<uint8_t>(length);
    std::copy_n(name.data(), length, blocks.begin() + static_cast<ptrdiff_t>(block + used + 1));
    blocks[block + used + 1 + length] = static_cast<uint8_t>(page & 0xFF);
    blocks[block + used + 2 + length] = static_cast<uint8_t>(page >> 8);
    used = alignUp(used + 3 + length, 2);
    blocks[block + bucketCount] = used < blockSize ? static_cast<uint8_t>(used / 2) : 0xFF;
  }
  return blocks;
}

}  // namespace

std::vector<uint8_t> buildOmfImportLibrary(LinkContext& link) {
  const std::vector<ExportRecord*>& exports = link.importsExports.exportsByOrdinal();
  if (exports.empty()) return {};
  const std::string_view module = link.settings.moduleName;
  ByteBuffer out;
  ByteBuffer header;
  header.zeros(pageSize - 4);
  putRecord(out, omfRecord::libraryHeader, header);
  std::vector<std::pair<std::string_view, uint16_t>> entries;
  for (const ExportRecord* record : exports) {
    link.reporter.pollInterrupt();
    out.padTo(pageSize);
    const std::string_view name = record->name->text();
    entries.emplace_back(name, static_cast<uint16_t>(out.size() / pageSize));
    ByteBuffer data;
    putCounted(data, name);
    putRecord(out, omfRecord::theadr, data);
    data.bytes.clear();
    for (uint8_t byte : {0x00, 0xA0, 0x01, 0x01}) data.put8(byte);  // import definition by ordinal
    putCounted(data, name);
    putCounted(data, module);
    data.put16(static_cast<uint16_t>(record->ordinal));
    putRecord(out, omfRecord::coment, data);
    data.bytes.assign(1, 0);
    putRecord(out, omfRecord::modend, data);
  }
  ByteBuffer end;
  end.zeros((blockSize - (out.size() + 4) % blockSize) % blockSize);
  putRecord(out, omfRecord::libraryEnd, end);
  const uint32_t dictionaryOffset = static_cast<uint32_t>(out.size());
  std::vector<uint8_t> blocks = dictionary(entries);
  out.put(blocks);
  out.set32(3, dictionaryOffset);
  out.set16(7, static_cast<uint16_t>(blocks.size() / blockSize));
  return std::move(out.bytes);
}

}  // namespace zrk::link
