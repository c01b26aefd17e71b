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

  std::vector<Entry> entries(uint64_t offset) {
    std::vector<Entry> list;
    auto named = file.u16(root + offset + 12), ids = file.u16(root + offset + 14);
    if (!named || !ids) return list;
    for (uint32_t i = 0; i < uint32_t{*named} + *ids && visited < mostEntries; ++i, ++visited) {
      auto nameField = file.u32(root + offset + 16 + 8 * i), offsetField = file.u32(root + offset + 20 + 8 * i);
      if (!nameField || !offsetField) break;
      Entry entry{(*nameField & highBit) != 0, static_cast<uint16_t>(*nameField), {}, (*offsetField & highBit) != 0,
                  *offsetField & ~highBit};
      if (entry.named) entry.name = text(*nameField & ~highBit);
      list.push_back(std::move(entry));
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
    std::vector<Entry> languages = entries(name.offset);
    if (languages.empty() || languages.front().isDirectory) return;
    auto address = file.u32(root + languages.front().offset), size = file.u32(root + languages.front().offset + 4);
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
