#include "resources/peResources.h"

#include <algorithm>

namespace ZrkResource {

namespace {

constexpr uint32_t highBit = 0x80000000;
constexpr uint16_t pe32Magic = 0x10B;
constexpr uint16_t pe32PlusMagic = 0x20B;
constexpr uint32_t resourceDirectoryIndex = 2;
constexpr uint64_t sectionHeaderSize = 40;
constexpr size_t mostEntries = 65536;

struct Directory {
  const ByteSource& file;
  uint64_t root;
  uint64_t sectionAddress;
  uint64_t sectionOffset;
  size_t visited = 0;

  struct Entry {
    bool named;
    uint16_t id;
    std::u16string name;
    bool isDirectory;
    uint64_t offset;  // from the root
  };

  struct Counts {
    uint32_t named;
    uint32_t ids;
  };

  std::optional<Counts> counts(uint64_t offset) const {
    auto named = file.u16(root + offset + 12), ids = file.u16(root + offset + 14);
    if (!named || !ids) return std::nullopt;
    return Counts{*named, *ids};
  }

  // Entry i of the directory at offset; the name's text is read when asked.
  std::optional<Entry> entry(uint64_t offset, uint32_t i, bool withText) {
    auto nameField = file.u32(root + offset + 16 + 8 * i), offsetField = file.u32(root + offset + 20 + 8 * i);
    if (!nameField || !offsetField) return std::nullopt;
    Entry e{(*nameField & highBit) != 0, static_cast<uint16_t>(*nameField), {}, (*offsetField & highBit) != 0,
            *offsetField & ~highBit};
    if (e.named && withText) e.name = text(*nameField & ~highBit);
    return e;
  }

  std::vector<Entry> entries(uint64_t offset) {
    std::vector<Entry> list;
    auto count = counts(offset);
    if (!count) return list;
    for (uint32_t i = 0; i < count->named + count->ids && visited < mostEntries; ++i, ++visited) {
      auto e = entry(offset, i, true);
      if (!e) break;
      list.push_back(std::move(*e));
    }
    return list;
  }

  std::u16string text(uint64_t offset) {
    auto length = file.u16(root + offset);
    auto bytes = length ? file.bytes(root + offset + 2, 2ull * *length) : std::nullopt;
    std::u16string name;
    if (bytes)
      for (size_t k = 0; k + 1 < bytes->size(); k += 2) name.push_back(static_cast<char16_t>((*bytes)[k] | (*bytes)[k + 1] << 8));
    return name;
  }

  // The data of the first language entry under a name's directory.
  void readData(const Entry& name, PeResource& resource) {
    if (!name.isDirectory) return;
    auto count = counts(name.offset);
    auto language = count && count->named + count->ids > 0 ? entry(name.offset, 0, false) : std::nullopt;
    if (!language || language->isDirectory) return;
    auto address = file.u32(root + language->offset), size = file.u32(root + language->offset + 4);
    if (!address || !size || *address < sectionAddress) return;
    uint64_t offset = *address - sectionAddress + sectionOffset;
    if (!file.has(offset, *size)) return;
    resource.dataOffset = offset;
    resource.dataSize = *size;
  }
};

struct ResourceDirectoryPlace {
  uint64_t root;
  uint64_t sectionAddress;
  uint64_t sectionOffset;
};

std::optional<ResourceDirectoryPlace> findResourceDirectory(const ByteSource& file) {
  auto peOffset = file.u32(0x3C);
  if (!peOffset) return std::nullopt;
  auto signature = file.u32(*peOffset);
  if (!signature || *signature != 0x00004550) return std::nullopt;  // "PE\0\0"
  uint64_t fileHeader = uint64_t{*peOffset} + 4;
  auto sectionCount = file.u16(fileHeader + 2), optionalSize = file.u16(fileHeader + 16);
  uint64_t optional = fileHeader + 20;
  auto magic = file.u16(optional);
  if (!sectionCount || !optionalSize || !magic) return std::nullopt;
  uint64_t countAt, directoriesAt;
  if (*magic == pe32Magic) {
    countAt = 92, directoriesAt = 96;
  } else if (*magic == pe32PlusMagic) {
    countAt = 108, directoriesAt = 112;
  } else {
    return std::nullopt;
  }
  uint64_t resourceAt = directoriesAt + 8 * resourceDirectoryIndex;
  auto count = file.u32(optional + countAt);
  if (!count || *count <= resourceDirectoryIndex || resourceAt + 8 > *optionalSize) return std::nullopt;
  auto address = file.u32(optional + resourceAt);
  if (!address || *address == 0) return std::nullopt;
  uint64_t sections = optional + *optionalSize;
  for (uint32_t i = 0; i < *sectionCount; ++i) {
    uint64_t header = sections + sectionHeaderSize * i;
    auto virtualSize = file.u32(header + 8), virtualAddress = file.u32(header + 12);
    auto rawSize = file.u32(header + 16), rawOffset = file.u32(header + 20);
    if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) return std::nullopt;
    uint64_t extent = std::max(*virtualSize, *rawSize);
    if (*address >= *virtualAddress && *address < uint64_t{*virtualAddress} + extent)
      return ResourceDirectoryPlace{*address - uint64_t{*virtualAddress} + *rawOffset, *virtualAddress, *rawOffset};
  }
  return std::nullopt;
}

}  // namespace

std::optional<PeResource> findPeResource(const ByteSource& file, uint16_t type, int32_t id) {
  auto place = findResourceDirectory(file);
  if (!place) return std::nullopt;
  Directory directory{file, place->root, place->sectionAddress, place->sectionOffset};
  auto types = directory.counts(0);
  if (!types) return std::nullopt;
  int32_t namedBefore = 0;
  for (uint32_t t = 0; t < types->named + types->ids && t < mostEntries; ++t) {
    auto typeEntry = directory.entry(0, t, false);
    if (!typeEntry) return std::nullopt;
    auto resources = typeEntry->isDirectory ? directory.counts(typeEntry->offset) : std::nullopt;
    if (!resources) continue;
    if (typeEntry->named || typeEntry->id != type) {
      namedBefore += static_cast<int32_t>(resources->named);
      continue;
    }
    // Named entries come first: the sequence number picks one of them, an
    // id any of the others.
    bool byName = id > namedBefore && id <= namedBefore + static_cast<int32_t>(resources->named);
    uint32_t first = byName ? static_cast<uint32_t>(id - namedBefore - 1) : resources->named;
    uint32_t last = byName ? first + 1 : resources->named + resources->ids;
    for (uint32_t i = first; i < last && i < mostEntries; ++i) {
      auto nameEntry = directory.entry(typeEntry->offset, i, false);
      if (!nameEntry) return std::nullopt;
      if (!byName && nameEntry->id != id) continue;
      PeResource resource{nameEntry->named, nameEntry->id, {}, std::nullopt, 0};
      directory.readData(*nameEntry, resource);
      return resource;
    }
    namedBefore += static_cast<int32_t>(resources->named);
  }
  return std::nullopt;
}

std::vector<PeResourceType> readPeResources(const ByteSource& file) {
  std::vector<PeResourceType> types;
  auto place = findResourceDirectory(file);
  if (!place) return types;
  Directory directory{file, place->root, place->sectionAddress, place->sectionOffset};
  for (const Directory::Entry& typeEntry : directory.entries(0)) {
    PeResourceType type{typeEntry.named, typeEntry.id, {}};
    if (typeEntry.isDirectory) {
      for (const Directory::Entry& nameEntry : directory.entries(typeEntry.offset)) {
        PeResource resource{nameEntry.named, nameEntry.id, nameEntry.name, std::nullopt, 0};
        directory.readData(nameEntry, resource);
        type.resources.push_back(std::move(resource));
      }
    }
    types.push_back(std::move(type));
  }
  return types;
}

}  // namespace ZrkResource
