#include "runtime/kernel/lineTable.h"

#include <cstring>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/imageHeaders.h"
#include "runtime/kernel/memoryProfile.h"

namespace ZRK::Kernel {

namespace {

constexpr unsigned debugDirectoryIndex = 6;
constexpr uint32_t debugEntrySize = 28;
constexpr uint32_t codeViewType = 2;
constexpr uint32_t nb09Signature = 0x3930424E;  // "NB09"
constexpr uint32_t directoryHeader = 0x000C0010;
constexpr uint32_t directoryHeaderSize = 16;
constexpr uint32_t directoryEntrySize = 12;
constexpr uint16_t sourceModuleKind = 0x127;

// The CodeView data of the image at base: from the signature to the end of
// the debug data, all of it inside the image and readable.
std::optional<Bytes> codeViewData(const ImageMemory& memory) {
  std::optional<PeHeaders> headers = peHeaders(memory);
  if (!headers) return std::nullopt;
  const Bytes& header = headers->optionalHeader;
  const uint16_t magic = headers->magic;
  const uint64_t countAt = magic == pe32Magic ? 92 : 108;
  const uint64_t directoryAt = countAt + 4 + 8 * debugDirectoryIndex;
  if (!header.has(countAt, 4) || !header.has(directoryAt, 8) || header.u32(countAt) <= debugDirectoryIndex)
    return std::nullopt;
  Bytes image(nullptr, headers->sizeOfImage);  // bounds only
  uint64_t entryAt = header.u32(directoryAt);
  if (header.u32(directoryAt + 4) < debugEntrySize || !image.has(entryAt, debugEntrySize + 8)) return std::nullopt;
  const uint8_t* entryBytes = memory.readable(entryAt, debugEntrySize + 8);
  if (!entryBytes) return std::nullopt;
  Bytes entry(entryBytes, debugEntrySize + 8);
  uint32_t dataSize = entry.u32(16);
  if (entry.u32(12) != codeViewType || entry.u32(debugEntrySize) != nb09Signature || dataSize < 8 ||
      !image.has(entryAt + debugEntrySize, dataSize))
    return std::nullopt;
  const uint8_t* data = memory.readable(entryAt + debugEntrySize, dataSize);
  if (!data) return std::nullopt;
  return Bytes(data, dataSize);
}

// Walks every range of every source-module subsection in table order,
// telling visitor each file (file(name)) before its ranges (range(start,
// end, pairs, k): pairs holds k code offsets, then k lines). Fails at the
// first offset or count that points outside its data.
template <typename Visitor>
bool walkSourceModule(const Bytes& module, Visitor& visitor) {
  if (!module.has(0, 4)) return false;
  const uint32_t fileCount = module.u16(0);
  if (!module.has(4, 4ull * fileCount)) return false;
  for (uint32_t f = 0; f < fileCount; ++f) {
    const uint64_t fileAt = module.u32(4 + 4ull * f);
    if (!module.has(fileAt, 4)) return false;
    const uint32_t rangeCount = module.u16(fileAt);
    const uint64_t blocksAt = fileAt + 4, pairsAt = blocksAt + 4ull * rangeCount, nameAt = pairsAt + 8ull * rangeCount;
    if (!module.has(blocksAt, 12ull * rangeCount + 1)) return false;
    const uint8_t nameLength = module.u8(nameAt);
    if (!module.has(nameAt + 1, nameLength)) return false;
    visitor.file(module.text(nameAt + 1, nameLength));
    for (uint32_t r = 0; r < rangeCount; ++r) {
      const uint64_t blockAt = module.u32(blocksAt + 4ull * r);
      if (!module.has(blockAt, 4)) return false;
      const uint32_t k = module.u16(blockAt + 2);
      if (!module.has(blockAt + 4, 6ull * k)) return false;
      visitor.range(module.u32(pairsAt + 8ull * r), module.u32(pairsAt + 8ull * r + 4), module.sub(blockAt + 4, 6ull * k),
                    k);
    }
  }
  return true;
}

template <typename Visitor>
bool walkTable(const Bytes& data, Visitor& visitor) {
  const uint64_t directoryAt = data.u32(4);
  if (!data.has(directoryAt, directoryHeaderSize) || data.u32(directoryAt) != directoryHeader) return false;
  const uint32_t count = data.u32(directoryAt + 4);
  const uint64_t entriesAt = directoryAt + directoryHeaderSize;
  if (!data.has(entriesAt, uint64_t(directoryEntrySize) * count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = entriesAt + uint64_t(directoryEntrySize) * i;
    if (data.u16(entry) != sourceModuleKind) continue;
    const uint64_t at = data.u32(entry + 4), length = data.u32(entry + 8);
    if (!data.has(at, length) || !walkSourceModule(data.sub(at, length), visitor)) return false;
  }
  return true;
}

struct Counter {
  uint64_t ranges = 0, entries = 0, nameBytes = 0;
  void file(std::string_view name) { nameBytes += name.size() + 1; }
  void range(uint32_t, uint32_t, const Bytes&, uint32_t k) { ++ranges, entries += k; }
};

// Fills what the counter measured; the image is read a second time, so it
// also stops at the measured sizes.
struct Filler {
  const Counter& room;
  LineRange* ranges;
  LineEntry* entries;
  char* names;
  uint32_t rangeCount = 0, entryCount = 0, nameBytes = 0, currentName = 0;

  void file(std::string_view name) {
    if (nameBytes + name.size() + 1 > room.nameBytes) return;
    currentName = nameBytes;
    std::memcpy(names + nameBytes, name.data(), name.size());
    nameBytes += static_cast<uint32_t>(name.size());
    names[nameBytes++] = 0;
  }
  void range(uint32_t start, uint32_t end, const Bytes& pairs, uint32_t k) {
    if (rangeCount == room.ranges || entryCount + k > room.entries) return;
    ranges[rangeCount++] = {start, end, currentName, entryCount, k};
    for (uint32_t i = 0; i < k; ++i) entries[entryCount++] = {pairs.u32(4ull * i), pairs.u16(4ull * k + 2ull * i)};
  }
};

template <typename T>
T* allocateAtomic(uint64_t count) {
  return static_cast<T*>(
      AllocAtomicHeapWithContext(static_cast<size_t>(count * sizeof(T)), context::lineTables, 0));
}

}  // namespace

LineTable* loadLineTable(const void* base) {
  if (!base) return nullptr;
  std::optional<Bytes> data = codeViewData(ImageMemory(reinterpret_cast<uintptr_t>(base)));
  if (!data) return nullptr;
  Counter counter;
  if (!walkTable(*data, counter)) return nullptr;
  // The counts are bounded by the table's own size, which is readable
  // memory of this process; the allocation sizes cannot overflow.
  Filler filler{counter, allocateAtomic<LineRange>(counter.ranges), allocateAtomic<LineEntry>(counter.entries),
                allocateAtomic<char>(counter.nameBytes)};
  walkTable(*data, filler);
  auto* table = static_cast<LineTable*>(AllocHeapWithContext(sizeof(LineTable), context::lineTables, 0));
  *table = {filler.rangeCount, filler.ranges, filler.entries, filler.names};
  return table;
}

std::optional<SourceLine> findSourceLine(const LineTable& table, uint32_t offset) {
  for (uint32_t r = 0; r < table.rangeCount; ++r) {
    const LineRange& range = table.ranges[r];
    if (offset < range.start || offset > range.end) continue;
    unsigned line = 0;
    for (uint32_t i = 0; i < range.entryCount; ++i) {
      const LineEntry& entry = table.entries[range.firstEntry + i];
      if (entry.offset > offset) break;
      line = entry.line;
    }
    return SourceLine{line, table.names + range.name};
  }
  return std::nullopt;
}

}  // namespace ZRK::Kernel
